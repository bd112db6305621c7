// A full set played attempt by attempt through the attempt rule and the
// page's draw, many times over from a fixed seed, against the set's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FreshPiece.h"
#include "SetOracle.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {
namespace {

using namespace oracle;

constexpr int kRuns = 20000;
// Standard errors allowed: a seeded run passes or not, and at five a sound
// answer fails one check in a few million seeds.
constexpr double kZ = 5.0;

// One level as the page plays it, the most solar material until the energy is full.
Bill PlayLevel(Mt19937& engine, int gear, int level) {
    Bill used{};
    int64_t base = TableRate(level);
    int64_t energy = 0;
    for (;;) {
        const SolarCounts counts = energy >= kFullScale ? SolarCounts{} : SolarMaxima(level);
        const int64_t chance = SuccessChance(energy, base, SolarBonus(level, counts));
        const Bill bill = BillOf(gear, level, counts, false);
        for (std::size_t i = 0; i < used.size(); ++i) used[i] += bill[i];
        if (DrawUniform(engine, 0, 9999) < chance) return used;
        energy = EnergyAfterFailure(energy, chance);
        base = BaseRateAfterFailure(base, level);
    }
}

SetRequest FullSet() {
    SetRequest request;
    for (int gear : {kWeapon, kArmour, kArmour, kArmour, kArmour, kArmour}) {
        request.pieces.push_back(FreshPiece(gear, 15, 20));
    }
    request.prices = MarketPrices();
    request.choice.plan = analysis::SolarPlan::Max;
    At(request.stock.owned, Material::DestructionStone) = 15000;
    At(request.stock.owned, Material::GuardianStone) = 100000;
    At(request.stock.owned, Material::Grace) = 1500;
    At(request.stock.owned, Material::GreatBreakStone) = 3000;
    request.threads = 2;
    return request;
}

void ExpectShare(int hits, ChanceInterval interval, const char* what) {
    const double observed = static_cast<double>(hits) / kRuns;
    const double p = std::clamp(observed, interval.low, interval.high);
    EXPECT_NEAR(observed, p, kZ * std::sqrt(p * (1.0 - p) / kRuns) + 1.0 / kRuns) << what;
}

TEST(SetMonteCarlo, AFullSetPlayedOutAgreesWithItsFigures) {
    SetRequest request = FullSet();
    // The gold it needs at even odds, so that the chance within it tells most.
    request.stock.gold = AnalyseSet(request).goldFor[0].low;
    const SetAnswer answer = AnalyseSet(request);
    ASSERT_TRUE(answer.probability);
    EXPECT_GT(answer.probability->low, 0.05);
    EXPECT_LT(answer.probability->high, 0.95);

    std::array<int64_t, 9> owned{};
    for (std::size_t m = 0; m < 9; ++m) owned[m] = request.stock.owned[m];
    Mt19937 engine(20270104u);
    int within = 0;
    int withinNinety = 0;
    std::array<int, 9> enough{};
    std::array<double, 9> used{};
    double gold = 0.0;
    double goldSquares = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        Bill total{};
        for (const SetPiece& piece : request.pieces)
            for (int level = piece.state.level; level < piece.target; ++level) {
                const Bill bill = PlayLevel(engine, piece.gearSelection, level);
                for (std::size_t i = 0; i < total.size(); ++i) total[i] += bill[i];
            }
        const int64_t needed = GoldFor(total, owned, request.prices);
        within += needed <= *request.stock.gold;
        withinNinety += needed <= answer.goldFor[1].high;
        gold += static_cast<double>(needed);
        goldSquares += static_cast<double>(needed) * static_cast<double>(needed);
        for (std::size_t m = 0; m < 9; ++m) {
            enough[m] += total[m] <= owned[m];
            used[m] += static_cast<double>(total[m]);
        }
    }
    ExpectShare(within, *answer.probability, "within the stock and the gold");
    EXPECT_GE(withinNinety, 0.9 * kRuns - kZ * std::sqrt(0.09 * kRuns));
    const double mean = gold / kRuns;
    const double deviation = std::sqrt(goldSquares / kRuns - mean * mean);
    EXPECT_NEAR(mean, answer.expectedGold, kZ * deviation / std::sqrt(kRuns));
    for (const MaterialFigures& figures : answer.materials) {
        const auto m = static_cast<std::size_t>(figures.material);
        ExpectShare(enough[m], {figures.probabilityEnough, figures.probabilityEnough}, "enough");
        EXPECT_NEAR(used[m] / kRuns, figures.expectedUsed, 0.02 * figures.expectedUsed) << m;
    }
}

}  // namespace
}  // namespace reinforce::set
