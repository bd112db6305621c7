// The chart's curve of the chance of finishing against the gold owned, held
// against every combination of attempts of small sets.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "SetOracle.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/FinishingCurve.h"
#include "reinforce/set/SetOdds.h"

namespace {

using namespace reinforce;
using namespace reinforce::set;
using namespace reinforce::set::oracle;

struct Piece {
    int gear;
    int from;
    int to;
};

struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<std::pair<Material, int64_t>> owned;
};

const Case kCases[] = {
    {"nothing owned", {{kWeapon, 6, 8}, {kArmour, 7, 9}}, {}},
    {"stones owned",
     {{kWeapon, 6, 8}, {kArmour, 7, 9}},
     {{Material::DestructionStone, 900}, {Material::GuardianStone, 700}}},
    {"break stones and oreha owned",
     {{kArmour, 9, 11}, {kWeapon, 10, 11}},
     {{Material::GreatBreakStone, 40}, {Material::Oreha, 30}}},
};

// The chance that the gold needed is at most each amount, from every
// combination of the levels' attempts.
std::map<int64_t, double> GoldNeeded(const Case& c, const std::array<int64_t, 9>& owned) {
    std::vector<Outcomes> levels;
    for (const Piece& p : c.pieces)
        for (int level = p.from; level < p.to; ++level)
            levels.push_back(
                Walk({p.gear, level, kBaseRate[static_cast<std::size_t>(level)], 0, false},
                     MarketPrices(), [](int, int64_t) { return SolarCounts{}; }));
    std::map<int64_t, double> gold;
    std::function<void(std::size_t, double, const Bill&)> walk = [&](std::size_t at, double chance,
                                                                     const Bill& used) {
        if (at == levels.size()) {
            gold[GoldFor(used, owned, MarketPrices())] += chance;
            return;
        }
        for (std::size_t n = 0; n < levels[at].chance.size(); ++n) {
            Bill next = used;
            for (std::size_t i = 0; i < next.size(); ++i) next[i] += levels[at].bills[n][i];
            walk(at + 1, chance * levels[at].chance[n], next);
        }
    };
    walk(0, 1.0, Bill{});
    return gold;
}

TEST(FinishingCurve, EachPointHoldsTheChanceOfEveryCombination) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetRequest request;
        request.prices = MarketPrices();
        request.choice.plan = analysis::SolarPlan::None;
        for (const Piece& p : c.pieces)
            request.pieces.push_back({p.gear, analysis::FreshLevelState(p.from, false), p.to});
        std::array<int64_t, 9> owned{};
        for (const auto& [material, count] : c.owned) {
            At(request.stock.owned, material) = count;
            owned[static_cast<std::size_t>(material)] = count;
        }
        const std::map<int64_t, double> exact = GoldNeeded(c, owned);
        const int64_t reach = exact.rbegin()->first;
        constexpr int kPoints = 12;
        const std::vector<CurvePoint> curve =
            FinishingCurve(request, request.prices, reach, kPoints);
        ASSERT_EQ(curve.size(), std::size_t{kPoints});
        EXPECT_EQ(curve.front().gold, 0);
        EXPECT_EQ(curve.back().gold, reach);
        double width = 0.0;
        int between = 0;
        for (const CurvePoint& point : curve) {
            double chance = 0.0;
            for (const auto& [gold, p] : exact)
                if (gold <= point.gold) chance += p;
            EXPECT_LE(point.chance.low, chance + 1e-12) << point.gold;
            EXPECT_GE(point.chance.high, chance - 1e-12) << point.gold;
            width = std::max(width, point.chance.high - point.chance.low);
            between += chance > 0.02 && chance < 0.98;
        }
        // The curve is tried where it rises, not only at its ends.
        EXPECT_GE(between, 3);
        // Narrow enough to draw: about a point wide where sampled.
        EXPECT_LT(width, 0.015);
    }
}

TEST(FinishingCurve, ACancelStopsIt) {
    SetRequest request;
    request.prices = MarketPrices();
    request.pieces.push_back({kWeapon, analysis::FreshLevelState(15, false), 20});
    At(request.stock.owned, Material::Oreha) = 100;
    SetHooks hooks;
    hooks.cancelled = [] { return true; };
    EXPECT_THROW(FinishingCurve(request, request.prices, 100000, 10, hooks), SetCancelled);
}

}  // namespace
