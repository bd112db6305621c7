// Stocks at 0 and at the 64-bit limit, prices past what can be counted, the
// requests refused, and the sampler's reproducibility.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "SetOracle.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {
namespace {

using namespace oracle;
using analysis::SolarPlan;

constexpr int64_t kMost = std::numeric_limits<int64_t>::max();

SetRequest SmallSet() {
    SetRequest request;
    for (const auto& [gear, from, to] : {std::tuple{kWeapon, 14, 16}, {kArmour, 12, 14}}) {
        SetPiece piece;
        piece.gearSelection = gear;
        piece.state = analysis::FreshLevelState(from, false);
        piece.target = to;
        request.pieces.push_back(piece);
    }
    request.prices = MarketPrices();
    request.choice.plan = SolarPlan::Max;
    request.precision = 0.01;
    request.threads = 2;
    return request;
}

// The table gold the set is expected to take, from its pieces' attempts alone.
double ExpectedTableGold(const SetRequest& request) {
    SetRequest free = request;
    free.prices = Prices{};
    free.stock = {};
    return AnalyseSet(free).expectedGold;
}

TEST(SetExtremes, EverythingOwnedLeavesTheTableGoldAlone) {
    SetRequest request = SmallSet();
    request.stock.owned.fill(kMost);
    for (const auto& [gold, chance] :
         {std::pair{int64_t{0}, 0.0}, std::pair{kMost, 1.0}, std::pair{int64_t{1320}, 0.0}}) {
        request.stock.gold = gold;
        const SetAnswer answer = AnalyseSet(request);
        for (const MaterialFigures& figures : answer.materials) {
            EXPECT_EQ(figures.probabilityEnough, 1.0);
            EXPECT_EQ(figures.expectedShortfall, 0.0);
            EXPECT_EQ(figures.shortfallFor, (std::array<int64_t, 3>{0, 0, 0}));
        }
        EXPECT_NEAR(answer.expectedGold, ExpectedTableGold(request), 1e-9);
        ASSERT_TRUE(answer.probability);
        EXPECT_EQ(answer.probability->low, chance) << gold;
        EXPECT_EQ(answer.probability->high, chance) << gold;
    }
}

TEST(SetExtremes, OwningNothingIsWorkedOutWithoutSampling) {
    SetRequest request = SmallSet();
    request.stock.gold = 100000;
    const SetAnswer none = AnalyseSet(request);
    EXPECT_EQ(none.samples, 0);
    At(request.stock.owned, Material::Grace) = 1;
    const SetAnswer one = AnalyseSet(request);
    EXPECT_GT(one.samples, 0);
    EXPECT_LE(one.probability->high - one.probability->low, request.precision);
    EXPECT_LE(none.expectedGold - one.expectedGold, MarketPrices().grace + 1e-9);
    EXPECT_GE(none.expectedGold - one.expectedGold, 0.0);
}

TEST(SetExtremes, GoldPastTheLimitIsRefusedNotWrapped) {
    SetRequest request = SmallSet();
    request.prices.protection = kMost / 2;
    request.stock.gold = kMost;
    EXPECT_THROW(AnalyseSet(request), std::invalid_argument);
    // Each piece's gold is its range's, everything bought: owning the
    // protections does not make that countable.
    At(request.stock.owned, Material::Protection) = kMost;
    EXPECT_THROW(AnalyseSet(request), std::invalid_argument);
    // A price the plan never pays is no obstacle.
    request.choice.plan = SolarPlan::None;
    const SetAnswer answer = AnalyseSet(request);
    EXPECT_EQ(answer.probability->low, 1.0);
    EXPECT_LT(answer.expectedGold, 1e6);
    request.prices.oreha = kMost / 100;
    EXPECT_THROW(AnalyseSet(request), std::invalid_argument);
}

TEST(SetExtremes, UnsoundRequestsAreRefusedByName) {
    struct Refusal {
        const char* name;
        void (*spoil)(SetRequest&);
        const char* says;
    };
    const Refusal refusals[] = {
        {"no piece", [](SetRequest& r) { r.pieces.clear(); }, "no piece"},
        {"at the target", [](SetRequest& r) { r.pieces[1].target = 12; }, "piece 2"},
        {"past the top", [](SetRequest& r) { r.pieces[0].target = 26; }, "piece 1"},
        {"a base rate past 100 %", [](SetRequest& r) { r.pieces[0].state.baseRate = 10001; },
         "base rate"},
        {"a negative count", [](SetRequest& r) { At(r.stock.owned, Material::Oreha) = -1; },
         "negative"},
        {"negative gold", [](SetRequest& r) { r.stock.gold = -5; }, "gold"},
        {"no precision", [](SetRequest& r) { r.precision = 0.0; }, "precision"},
    };
    for (const Refusal& refusal : refusals) {
        SetRequest request = SmallSet();
        refusal.spoil(request);
        EXPECT_NE(CheckSetRequest(request).find(refusal.says), std::string::npos)
            << refusal.name << ": " << CheckSetRequest(request);
        EXPECT_THROW(AnalyseSet(request), std::invalid_argument) << refusal.name;
    }
}

TEST(SetExtremes, TheSameSeedGivesTheSameFiguresOnAnyThreads) {
    SetRequest request = SmallSet();
    At(request.stock.owned, Material::DestructionStone) = 20000;
    At(request.stock.owned, Material::Grace) = 300;
    request.stock.gold = 60000;
    request.threads = 1;
    const SetAnswer one = AnalyseSet(request);
    request.threads = 3;
    const SetAnswer three = AnalyseSet(request);
    EXPECT_EQ(one.samples, three.samples);
    EXPECT_EQ(one.probability->low, three.probability->low);
    for (std::size_t c = 0; c < kCertainties.size(); ++c)
        EXPECT_EQ(one.goldFor[c].low, three.goldFor[c].low);
    request.seed = 2;
    EXPECT_NE(AnalyseSet(request).probability->low, one.probability->low);
}

}  // namespace
}  // namespace reinforce::set
