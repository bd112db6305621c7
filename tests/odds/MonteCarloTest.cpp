// The exact odds against the model itself: levels played out with the page's
// rules and its draw, many times over, from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "OddsFixtures.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"
#include "reinforce/odds/BestPolicy.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {
namespace {

constexpr int kRuns = 20000;
// Standard errors allowed: a seeded run either passes or not, and at five a
// sound analysis fails one check in a few million seeds.
constexpr double kZ = 5.0;

struct Played {
    int attempts = 0;
    int64_t gold = 0;
};

// One level as the page plays it: charge, draw against the chance, and on a
// failure feed the energy and the base rate.
Played PlayLevel(Mt19937& engine, int gear, const LevelState& start, const Prices& prices,
                 const std::function<SolarCounts(int, int64_t)>& choose) {
    Played played;
    int64_t baseRate = start.baseRate;
    int64_t energy = start.artisanEnergy;
    for (;;) {
        const SolarCounts counts = choose(played.attempts, energy);
        const int64_t chance = SuccessChance(energy, baseRate, SolarBonus(start.level, counts));
        played.gold += AttemptCost(gear, start.level, prices, counts, start.special);
        ++played.attempts;
        if (DrawUniform(engine, 0, 9999) < chance) return played;
        energy = EnergyAfterFailure(energy, chance);
        baseRate = BaseRateAfterFailure(baseRate, start.level);
    }
}

double Variance(const LevelOdds& odds, bool gold) {
    double mean = gold ? odds.expectedGold : odds.expectedAttempts;
    double sum = 0.0;
    for (const AttemptRow& row : odds.attempts) {
        const double x = gold ? static_cast<double>(row.goldSpent) : row.attempt;
        sum += row.successHere * (x - mean) * (x - mean);
    }
    return sum;
}

void ExpectProportion(int hits, double p, const char* what) {
    p = std::clamp(p, 0.0, 1.0);
    const double observed = static_cast<double>(hits) / kRuns;
    const double tolerance = kZ * std::sqrt(p * (1.0 - p) / kRuns) + 1.0 / kRuns;
    EXPECT_NEAR(observed, p, tolerance) << what;
}

struct Case {
    const char* name;
    LevelRequest request;
};

TEST(MonteCarlo, ExactOddsAgreeWithPlayedLevels) {
    LevelRequest midway = FixedRequest(12, {10, 5, 1});
    midway.state.baseRate = 1800;
    midway.state.artisanEnergy = 4100;
    LevelRequest armour = FreshRequest(17, SolarPlan::Max, MarketPrices(), kArmour);
    const Case cases[] = {
        {"+6 none", FreshRequest(6, SolarPlan::None)},
        {"+8 max, special", FreshRequest(8, SolarPlan::Max, MarketPrices(), kWeapon, true)},
        {"+12 fixed from midway", midway},
        {"+14 best", FreshRequest(14, SolarPlan::Best)},
        {"+17 armour max", armour},
        {"+21 best", FreshRequest(21, SolarPlan::Best)},
        {"+23 none", FreshRequest(23, SolarPlan::None)},
    };
    Mt19937 engine(20261215u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelOdds odds = AnalyseLevel(c.request);
        LevelState start = c.request.state;
        const int level = start.level;
        std::function<SolarCounts(int, int64_t)> choose;
        std::optional<BestPolicy> policy;
        switch (c.request.choice.plan) {
            case SolarPlan::None:
                choose = [](int, int64_t) { return SolarCounts{}; };
                break;
            case SolarPlan::Max:
                choose = [level](int, int64_t energy) {
                    return energy >= kFullScale ? SolarCounts{} : SolarMaxima(level);
                };
                break;
            case SolarPlan::Fixed:
                choose = [&](int, int64_t) { return c.request.choice.counts; };
                break;
            case SolarPlan::Best:
                if (odds.special != start.special) {
                    start.special = odds.special;
                    start.baseRate = BaseRateAfterSpecialToggle(start.baseRate, start.special);
                }
                policy.emplace(c.request.gearSelection, start, c.request.prices);
                choose = [&](int failures, int64_t energy) {
                    return *policy->ChoiceAt(failures, energy);
                };
                break;
        }

        double attempts = 0.0;
        double gold = 0.0;
        int firstTime = 0;
        int lastNeeded = 0;
        int withinNinety = 0;
        for (int run = 0; run < kRuns; ++run) {
            const Played played =
                PlayLevel(engine, c.request.gearSelection, start, c.request.prices, choose);
            ASSERT_LE(played.attempts, odds.lastAttempt);
            attempts += played.attempts;
            gold += static_cast<double>(played.gold);
            firstTime += played.attempts == 1;
            lastNeeded += played.attempts == odds.lastAttempt;
            withinNinety += played.gold <= odds.goldFor[1];
        }
        EXPECT_NEAR(attempts / kRuns, odds.expectedAttempts,
                    kZ * std::sqrt(Variance(odds, false) / kRuns));
        EXPECT_NEAR(gold / kRuns, odds.expectedGold, kZ * std::sqrt(Variance(odds, true) / kRuns));
        ExpectProportion(firstTime, odds.attempts[0].successHere, "first attempt");
        ExpectProportion(lastNeeded, odds.lastAttemptProbability, "last attempt");
        // The 90 % budget is the least that reaches 90 %, so the share within it is at least that.
        double within = 0.0;
        for (const AttemptRow& row : odds.attempts)
            if (row.goldSpent <= odds.goldFor[1]) within += row.successHere;
        EXPECT_GE(within, 0.9 - 1e-12);
        ExpectProportion(withinNinety, within, "within the 90 % budget");
    }
}

}  // namespace
}  // namespace reinforce::analysis
