#include <gtest/gtest.h>

#include <random>

#include "OddsFixtures.h"
#include "reinforce/odds/BestPolicy.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {
namespace {

constexpr int kLevels[] = {6, 7, 9, 11, 14, 15, 16, 17, 19, 21, 23, 24};

double Relative(double a, double b) {
    return std::abs(a - b) / std::max(1.0, std::abs(b));
}

double ExpectedGold(const LevelRequest& request) {
    return AnalyseLevel(request).expectedGold;
}

// Whatever else the page could do, for the whole level: no solar material, the
// most, assorted fixed counts, each with and without the special material.
TEST(BestPolicy, NeverWorseThanAnyPlanThePageOffers) {
    std::mt19937 pick(20261215);
    for (int level : kLevels)
        for (int gear : {kWeapon, kArmour}) {
            SCOPED_TRACE(testing::Message() << "+" << level << " gear " << gear);
            const double best =
                ExpectedGold(FreshRequest(level, SolarPlan::Best, MarketPrices(), gear));
            const SolarCounts most = SolarMaxima(level);
            for (bool special : {false, true}) {
                if (special && level > kSpecialMaterialMaxLevel) continue;
                EXPECT_LE(best, ExpectedGold(FreshRequest(level, SolarPlan::None, MarketPrices(),
                                                          gear, special)) +
                                    1e-9);
                EXPECT_LE(best, ExpectedGold(FreshRequest(level, SolarPlan::Max, MarketPrices(),
                                                          gear, special)) +
                                    1e-9);
                for (int sample = 0; sample < 6; ++sample) {
                    LevelRequest fixed =
                        FixedRequest(level,
                                     {std::uniform_int_distribution<int>(0, most.grace)(pick),
                                      std::uniform_int_distribution<int>(0, most.blessing)(pick),
                                      std::uniform_int_distribution<int>(0, most.protection)(pick)},
                                     special);
                    fixed.gearSelection = gear;
                    EXPECT_LE(best, ExpectedGold(fixed) + 1e-9);
                }
            }
        }
}

// The values solved backwards and the chain walked forwards are two sums of the same thing.
TEST(BestPolicy, SolvedValueMatchesTheDistributionOfItsChoices) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        LevelState mid = FreshLevelState(level, false);
        mid.artisanEnergy = 3333;
        mid.baseRate = BaseRateAfterFailure(mid.baseRate, level);
        for (const LevelState& given : {FreshLevelState(level, false), mid}) {
            LevelRequest request = FreshRequest(level, SolarPlan::Best);
            request.state = given;
            const LevelOdds odds = AnalyseLevel(request);
            LevelState start = given;
            if (odds.special != given.special) {
                start.special = odds.special;
                start.baseRate = BaseRateAfterSpecialToggle(given.baseRate, odds.special);
                EXPECT_LE(odds.expectedGold,
                          BestPolicy(kWeapon, given, MarketPrices()).ExpectedGold());
            }
            const BestPolicy policy(kWeapon, start, MarketPrices());
            EXPECT_LT(Relative(policy.ExpectedGold(), odds.expectedGold), 1e-12);
            // Every state on the way is one the policy can answer for, with the counts used.
            for (const AttemptRow& row : odds.attempts) {
                const std::optional<SolarCounts> choice =
                    policy.ChoiceAt(row.attempt - 1, row.artisanEnergy);
                ASSERT_TRUE(choice.has_value());
                EXPECT_EQ(SolarBonus(level, *choice), SolarBonus(level, row.counts));
            }
        }
    }
}

TEST(BestPolicy, FreeSolarMaterialsAreAllBought) {
    Prices prices = MarketPrices();
    prices.grace = prices.blessing = prices.protection = 0;
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        const LevelOdds best = AnalyseLevel(FreshRequest(level, SolarPlan::Best, prices));
        const LevelOdds max =
            AnalyseLevel(FreshRequest(level, SolarPlan::Max, prices, kWeapon, best.special));
        EXPECT_LT(Relative(best.expectedGold, max.expectedGold), 1e-12);
        ASSERT_EQ(best.attempts.size(), max.attempts.size());
        for (std::size_t i = 0; i < best.attempts.size(); ++i)
            EXPECT_EQ(best.attempts[i].chance, max.attempts[i].chance);
    }
}

TEST(BestPolicy, DearMaterialsAreNotBought) {
    Prices prices = MarketPrices();
    prices.grace = prices.blessing = prices.protection = 1'000'000'000;
    prices.metallurgy = prices.tailoring = 1'000'000'000;
    for (int level : kLevels)
        for (int gear : {kWeapon, kArmour}) {
            SCOPED_TRACE(level);
            const LevelOdds best = AnalyseLevel(FreshRequest(level, SolarPlan::Best, prices, gear));
            const LevelOdds none = AnalyseLevel(FreshRequest(level, SolarPlan::None, prices, gear));
            EXPECT_FALSE(best.special);
            EXPECT_LT(Relative(best.expectedGold, none.expectedGold), 1e-12);
            for (const AttemptRow& row : best.attempts) {
                EXPECT_EQ(row.counts.grace + row.counts.blessing + row.counts.protection, 0);
            }
        }
}

TEST(BestPolicy, TakesTheSpecialMaterialWhenItPays) {
    Prices prices = MarketPrices();
    prices.metallurgy = 0;
    for (int level = 6; level <= 15; ++level)
        EXPECT_TRUE(AnalyseLevel(FreshRequest(level, SolarPlan::Best, prices)).special) << level;
    EXPECT_FALSE(AnalyseLevel(FreshRequest(16, SolarPlan::Best, prices)).special);
}

TEST(BestPolicy, AnswersOnlyForReachableStates) {
    const BestPolicy policy(kWeapon, FreshLevelState(21, false), MarketPrices());
    EXPECT_TRUE(policy.ChoiceAt(0, 0).has_value());
    EXPECT_FALSE(policy.ChoiceAt(0, 1).has_value());  // no energy yet on the first attempt
    EXPECT_FALSE(policy.ChoiceAt(-1, 0).has_value());
    EXPECT_TRUE(policy.ChoiceAt(40, 5000).has_value());  // after the base rate has settled
    const std::optional<SolarCounts> full = policy.ChoiceAt(3, kFullScale);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->grace + full->blessing + full->protection, 0);
    EXPECT_EQ(policy.ExpectedGoldFrom(3, kFullScale),
              AttemptCost(kWeapon, 21, MarketPrices(), {}, false));
}

}  // namespace
}  // namespace reinforce::analysis
