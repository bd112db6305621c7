#include <gtest/gtest.h>

#include <stdexcept>

#include "OddsFixtures.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {
namespace {

// +6 with nothing bought, every attempt failing until the energy makes one certain.
TEST(LevelOdds, FollowsTheFailuresOfAFreshLevel) {
    const LevelOdds odds = AnalyseLevel(FreshRequest(6, SolarPlan::None, Prices{}));
    ASSERT_EQ(odds.attempts.size(), 5u);
    const int64_t energies[] = {0, 2790, 5859, 9207, 10000};
    const int64_t chances[] = {6000, 6600, 7200, 7800, 10000};
    double stillFailing = 1.0;
    for (std::size_t i = 0; i < 5; ++i) {
        const AttemptRow& row = odds.attempts[i];
        EXPECT_EQ(row.artisanEnergy, energies[i]);
        EXPECT_EQ(row.chance, chances[i]);
        EXPECT_EQ(row.cost, 640);
        EXPECT_EQ(row.goldSpent, 640 * static_cast<int64_t>(i + 1));
        EXPECT_DOUBLE_EQ(row.successHere, stillFailing * chances[i] / 10000.0);
        stillFailing *= 1.0 - chances[i] / 10000.0;
        EXPECT_NEAR(row.cumulative, 1.0 - stillFailing, 1e-15);
    }
    EXPECT_EQ(odds.lastAttempt, 5);
    EXPECT_DOUBLE_EQ(odds.lastAttemptProbability, 0.4 * 0.34 * 0.28 * 0.22);
    EXPECT_EQ(odds.attemptsFor, (std::array<int, 3>{1, 3, 4}));
    EXPECT_EQ(odds.goldFor, (std::array<int64_t, 3>{640, 1920, 2560}));
    double expected = 0.0;
    for (const AttemptRow& row : odds.attempts) expected += row.attempt * row.successHere;
    EXPECT_DOUBLE_EQ(odds.expectedAttempts, expected);
    EXPECT_DOUBLE_EQ(odds.expectedGold, 640 * expected);
}

// The energy fills on the failure the page counts, so the attempt after it is the certain one.
TEST(LevelOdds, CertainAttemptComesRightAfterTheEnergyFills) {
    const struct {
        int level;
        int failuresToFull;
    } cases[] = {{6, 4},   {7, 5},    {8, 6},    {9, 6},    {10, 6},  {11, 10}, {12, 10},
                 {13, 10}, {14, 14},  {15, 14},  {16, 14},  {17, 25}, {18, 25}, {19, 39},
                 {20, 39}, {21, 111}, {22, 111}, {23, 221}, {24, 221}};
    for (const auto& c : cases)
        for (int gear : {kWeapon, kArmour}) {
            SCOPED_TRACE(testing::Message() << "+" << c.level << " gear " << gear);
            const LevelOdds odds =
                AnalyseLevel(FreshRequest(c.level, SolarPlan::None, MarketPrices(), gear));
            EXPECT_EQ(odds.lastAttempt, c.failuresToFull + 1);
            EXPECT_LT(odds.attempts[c.failuresToFull - 1].artisanEnergy, kFullScale);
            EXPECT_EQ(odds.attempts.back().artisanEnergy, kFullScale);
            double stillFailing = 1.0;
            for (int i = 0; i < c.failuresToFull; ++i)
                stillFailing *= 1.0 - odds.attempts[i].chance / 10000.0;
            EXPECT_NEAR(odds.lastAttemptProbability, stillFailing, 1e-12);
            EXPECT_NEAR(odds.attempts.back().cumulative, 1.0, 1e-12);
        }
}

TEST(LevelOdds, CertainChanceTakesOneAttempt) {
    // +6 with the special material (7000) and the solar cap (4000) is past 100 %.
    LevelRequest capped = FreshRequest(6, SolarPlan::Max, MarketPrices(), kWeapon, true);
    // Levels below +6 are certain by their table.
    LevelRequest neutral = FreshRequest(3, SolarPlan::Best);
    // A full energy: the page drops the maximum, fixed counts are still paid for.
    LevelRequest fullMax = FreshRequest(20, SolarPlan::Max);
    fullMax.state.artisanEnergy = kFullScale;
    LevelRequest fullFixed = FixedRequest(20, {3, 2, 1});
    fullFixed.state.artisanEnergy = kFullScale;
    const Prices prices = MarketPrices();
    const int64_t plainCost = AttemptCost(kWeapon, 20, prices, {}, false);
    const struct {
        LevelRequest request;
        int64_t cost;
    } cases[] = {
        {capped, AttemptCost(kWeapon, 6, prices, SolarMaxima(6), true)},
        {neutral, 0},
        {fullMax, plainCost},
        {fullFixed, plainCost + 3 * prices.grace + 2 * prices.blessing + prices.protection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "+" << c.request.state.level);
        const LevelOdds odds = AnalyseLevel(c.request);
        ASSERT_EQ(odds.attempts.size(), 1u);
        EXPECT_EQ(odds.attempts[0].chance, kFullScale);
        EXPECT_EQ(odds.lastAttempt, 1);
        EXPECT_EQ(odds.lastAttemptProbability, 1.0);
        EXPECT_EQ(odds.expectedAttempts, 1.0);
        EXPECT_EQ(odds.expectedGold, static_cast<double>(c.cost));
        EXPECT_EQ(odds.goldFor, (std::array<int64_t, 3>{c.cost, c.cost, c.cost}));
    }
}

TEST(LevelOdds, GivenStateIsTakenAsItStands) {
    // Mid-level at +14 with the special material already on: its price is in every attempt.
    LevelRequest request = FreshRequest(14, SolarPlan::None, MarketPrices(), kArmour, true);
    request.state.baseRate = 2600;
    request.state.artisanEnergy = 9000;
    const LevelOdds odds = AnalyseLevel(request);
    ASSERT_EQ(odds.attempts.size(), 2u);
    EXPECT_EQ(odds.attempts[0].chance, 2600);
    EXPECT_EQ(odds.attempts[1].artisanEnergy, kFullScale);  // 9000 + 1209
    EXPECT_EQ(odds.attempts[1].baseRate, 2000);             // above 2T it falls to 2T
    EXPECT_EQ(odds.attempts[0].cost, AttemptCost(kArmour, 14, MarketPrices(), {}, true));
    EXPECT_TRUE(odds.special);
}

TEST(LevelOdds, RefusesStatesThePageCannotBeIn) {
    LevelRequest top = FreshRequest(6, SolarPlan::None);
    top.state.level = 25;
    LevelRequest negative = top;
    negative.state.level = -1;
    LevelRequest base = FreshRequest(6, SolarPlan::None);
    base.state.baseRate = 10001;
    LevelRequest energy = FreshRequest(6, SolarPlan::None);
    energy.state.artisanEnergy = -1;
    LevelRequest special = FreshRequest(16, SolarPlan::None);
    special.state.special = true;
    const LevelRequest tooMany[] = {FixedRequest(6, {13, 0, 0}), FixedRequest(6, {0, 7, 0}),
                                    FixedRequest(6, {0, 0, 3}), FixedRequest(21, {-1, 0, 0})};
    for (const LevelRequest& bad :
         {top, negative, base, energy, special, tooMany[0], tooMany[1], tooMany[2], tooMany[3]}) {
        EXPECT_FALSE(CheckLevelRequest(bad).empty());
        EXPECT_THROW(AnalyseLevel(bad), std::invalid_argument);
    }
    EXPECT_EQ(CheckLevelRequest(FixedRequest(21, {48, 24, 8})), "");
}

}  // namespace
}  // namespace reinforce::analysis
