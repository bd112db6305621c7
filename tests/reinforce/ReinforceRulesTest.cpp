/*
 * Tests the pure arithmetic of the rules without a model or a page: chances, energy, base rates,
 * costs and the saturating helpers under them. Rates are whole hundredths of a percent, with 10000
 * as full, and divisions cut toward zero, so many expected values sit just below the exact result.
 * Two chains matter most. A failure feeds its chance into the energy and raises the base rate for
 * the next attempt, and prices run through products and sums that stop at the 64-bit limits
 * instead of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "reinforce/ReinforceRules.h"
#include "reinforce/Saturating.h"

using namespace reinforce;

namespace {

// Fifteen significant digits with trailing zeros dropped, so 1.0 becomes "1".
std::string FormatRatio(double ratio) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", ratio);
    return text;
}

// Failures from a fresh level with no materials until the energy is full.
int FailuresUntilFullEnergy(int level) {
    // The level must be 6 to 24 here: outside the tables the rate is 0, the energy would not grow
    // and the loop would not end.
    int64_t baseRate = TableRate(level);
    int64_t energy = 0;
    int failures = 0;
    while (energy < kFullScale) {
        // The chance comes from the rate before it grows; the attempt is played at the old rate.
        // At +6 the chances 6000, 6600, 7200 and 7800 fill the energy in four failures.
        const int64_t chance = SuccessChance(energy, baseRate, 0);
        energy = EnergyAfterFailure(energy, chance);
        baseRate = BaseRateAfterFailure(baseRate, level);
        ++failures;
    }
    return failures;
}

}  // namespace

TEST(FormatBasisPoints, WholePercentPointTwoDigits) {
    EXPECT_EQ(FormatBasisPoints(6005), "60.05%");
    EXPECT_EQ(FormatBasisPoints(6000), "60.00%");
    EXPECT_EQ(FormatBasisPoints(2790), "27.90%");
    EXPECT_EQ(FormatBasisPoints(50), "0.50%");
    EXPECT_EQ(FormatBasisPoints(10000), "100.00%");
    EXPECT_EQ(FormatBasisPoints(0), "0.00%");
    // The whole part is 0 and cannot carry the minus, so the sign has to be written separately.
    EXPECT_EQ(FormatBasisPoints(-5), "-0.05%");
    // The lowest value has no positive counterpart in 64 bits, so simply negating it before
    // formatting would overflow.
    EXPECT_EQ(FormatBasisPoints(kInt64Min), "-92233720368547758.08%");
}

TEST(SpecialMaterialAllowed, UpToPlusFifteenAndAtLevelsBelowTheTables) {
    const std::pair<int, bool> cases[] = {
        {INT_MIN, true}, {-1, true},  {0, true},   {6, true},        {15, true},
        {16, false},     {24, false}, {25, false}, {INT_MAX, false},
    };
    for (const auto& [level, allowed] : cases)
        EXPECT_EQ(SpecialMaterialAllowed(level), allowed) << level;
}

// Full energy is tested first and wins even over a negative sum, 50 - 9000. At 9999 the sum
// counts: 9000 + 4500 is held at 10000, and 100 - 200 at 0. Sums beyond 64 bits end at the same
// bounds.
TEST(SuccessChance, FullEnergyIsCertainOtherwiseClamped) {
    EXPECT_EQ(SuccessChance(10000, 0, 0), 10000);
    EXPECT_EQ(SuccessChance(10000, 50, -9000), 10000);
    EXPECT_EQ(SuccessChance(9999, 6000, 0), 6000);
    EXPECT_EQ(SuccessChance(0, 9000, 4500), 10000);
    EXPECT_EQ(SuccessChance(0, 100, -200), 0);
    EXPECT_EQ(SuccessChance(0, kInt64Max, kInt64Max), 10000);
    EXPECT_EQ(SuccessChance(0, kInt64Min, -1), 0);
}

TEST(SolarBonus, FullAllowanceIsCappedExceptAtPlusSeven) {
    for (int level = 6; level <= 24; ++level) {
        const SolarCounts maxima = SolarMaxima(level);
        EXPECT_EQ(maxima.blessing * 2, maxima.grace) << level;
        EXPECT_EQ(maxima.protection * 6, maxima.grace) << level;
        const SolarUnitBonus unit = SolarUnitBonuses(level);
        // The sum of all pieces before any cap, to be compared with what SolarBonus grants.
        const int64_t raw = maxima.grace * unit.grace + maxima.blessing * unit.blessing +
                            maxima.protection * unit.protection;
        // At +7 the pieces add up to exactly 4500, so nothing is cut off and the strict comparison
        // would fail.
        if (level == 7)
            EXPECT_EQ(raw, 4500);
        else
            EXPECT_GT(raw, SolarBonus(level, maxima)) << level;
    }
    EXPECT_EQ(SolarBonus(6, {12, 6, 2}), 4000);
    EXPECT_EQ(SolarBonus(7, {12, 6, 2}), 4500);
    EXPECT_EQ(SolarBonus(21, {48, 24, 8}), 100);
    EXPECT_EQ(SolarBonus(6, {0, 1, 0}), 333);
}

// The gain is 46.5% of the chance, cut to a whole number: 50 gives 23.25, so 23, and a chance of 1
// gives nothing. The last case, 9207 + 3627, is held at 10000.
TEST(EnergyAfterFailure, GainsTruncatedShareHeldAtFull) {
    EXPECT_EQ(EnergyAfterFailure(0, 6000), 2790);
    EXPECT_EQ(EnergyAfterFailure(2790, 6600), 5859);
    EXPECT_EQ(EnergyAfterFailure(0, 50), 23);
    EXPECT_EQ(EnergyAfterFailure(0, 1), 0);
    EXPECT_EQ(EnergyAfterFailure(0, 10000), 4650);
    EXPECT_EQ(EnergyAfterFailure(9207, 7800), 10000);
}

TEST(FullEnergy, FailuresUntilFullByLevel) {
    // Indexed by level; the first six entries are fillers, since the loop starts at +6. For +7 the
    // gains are 2092, 2301, 2511 and 2720, together 9624, so a fifth failure is needed.
    const int expected[25] = {0,  0,  0,  0,  0,  0,  4,  5,  6,   6,   6,   10, 10,
                              10, 14, 14, 14, 25, 25, 39, 39, 111, 111, 221, 221};
    for (int level = 6; level <= 24; ++level)
        EXPECT_EQ(FailuresUntilFullEnergy(level), expected[level]) << "at +" << level;
}

TEST(BaseRateAfterFailure, GrowsByATenthUpToTwiceTheTableAndFull) {
    int64_t rate = TableRate(21);
    for (int failure = 1; failure <= 12; ++failure) {
        rate = BaseRateAfterFailure(rate, 21);
        // The table gives 100 at +21, so a failure adds 10 and the tenth reaches the cap of 200.
        EXPECT_EQ(rate, std::min<int64_t>(100 + 10 * failure, 200)) << failure;
    }

    rate = TableRate(7);
    for (int i = 0; i < 30; ++i) rate = BaseRateAfterFailure(rate, 7);
    // Twice 4500 is the limit here; at +6 below, twice 6000 would be 12000, so full scale stops
    // the rate first.
    EXPECT_EQ(rate, 9000);

    rate = TableRate(6);
    for (int i = 0; i < 30; ++i) rate = BaseRateAfterFailure(rate, 6);
    EXPECT_EQ(rate, 10000);

    // Special material from the start of +11.
    rate = BaseRateAfterSpecialToggle(TableRate(11), true);
    EXPECT_EQ(rate, 2500);
    // The step is a tenth of the table's 1500, not of the raised 2500. From 2950 a whole step
    // would give 3100, which is cut to 3000.
    for (const int64_t expected : {2650, 2800, 2950, 3000, 3000}) {
        rate = BaseRateAfterFailure(rate, 11);
        EXPECT_EQ(rate, expected);
    }

    // A rate above twice the table falls on failure.
    rate = TableRate(14);
    for (int i = 0; i < 10; ++i) rate = BaseRateAfterFailure(rate, 14);
    EXPECT_EQ(rate, 2000);
    rate = BaseRateAfterSpecialToggle(rate, true);
    EXPECT_EQ(rate, 3000);
    EXPECT_EQ(BaseRateAfterFailure(rate, 14), 2000);
}

// Because of the clamping, switching on and off again need not return the old rate: 9500 goes to
// 10000 and then to 9000.
TEST(BaseRateAfterSpecialToggle, HeldWithinZeroAndFull) {
    EXPECT_EQ(BaseRateAfterSpecialToggle(6000, true), 7000);
    EXPECT_EQ(BaseRateAfterSpecialToggle(7000, false), 6000);
    EXPECT_EQ(BaseRateAfterSpecialToggle(9500, true), 10000);
    EXPECT_EQ(BaseRateAfterSpecialToggle(10000, false), 9000);
    EXPECT_EQ(BaseRateAfterSpecialToggle(500, false), 0);
}

TEST(AttemptCost, WeaponExampleRatioAndCostsPerPercent) {
    Prices prices;
    prices.destructionCrystal = 13;
    prices.oreha = 20;
    prices.greatBreakStone = 45;
    prices.grace = 100;
    prices.blessing = 200;
    prices.protection = 600;
    prices.guardianCrystal = 999;  // armour only
    prices.tailoring = 999;        // armour only
    prices.shardPouch = 1000000;   // every shard entry is 0
    const SolarCounts counts{12, 6, 2};

    const int64_t cost = AttemptCost(0, 6, prices, counts, false);
    // Solar materials make up 12 * 100 + 6 * 200 + 2 * 600 = 3600 of it, leaving 2173 for the
    // attempt itself. The armour prices of 999 and the shard price must leave no trace.
    EXPECT_EQ(cost, 5773);
    EXPECT_EQ(SolarCost(prices, counts), 3600);
    const double ratio = NoBreathRatio(cost, SolarCost(prices, counts));
    EXPECT_DOUBLE_EQ(ratio, 5773.0 / 2173.0);
    EXPECT_EQ(FormatRatio(ratio), "2.65669581224114");

    const SolarCostsPerPercent perPercent = CostsPerPercent(6, prices);
    EXPECT_EQ(perPercent.grace, 59);
    EXPECT_EQ(perPercent.blessing, 60);
    EXPECT_EQ(perPercent.protection, 60);

    prices.metallurgy = 7;
    EXPECT_EQ(AttemptCost(0, 6, prices, counts, true), 5780);
}

TEST(AttemptCost, NothingChosenIsPricedAsArmour) {
    Prices prices;
    // Gear -1 takes the same path as armour (1); a weapon is 0.
    EXPECT_EQ(AttemptCost(-1, 6, prices, {}, false), 330);
    EXPECT_EQ(AttemptCost(1, 6, prices, {}, false), 330);
    EXPECT_EQ(AttemptCost(0, 6, prices, {}, false), 640);
    EXPECT_EQ(NoBreathRatio(330, 0), 1.0);
    EXPECT_EQ(FormatRatio(NoBreathRatio(330, 0)), "1");

    prices.guardianCrystal = 15;
    prices.metallurgy = 100;
    prices.tailoring = 3;
    // 404 * 15 / 10 = 606, truncated per term; only the armour's special material.
    EXPECT_EQ(AttemptCost(1, 6, prices, {}, true), 606 + 330 + 3);
}

TEST(CostPerPercent, QuotientThenProductTruncates) {
    // The factor per percent, 100 / 167, is rounded as a double before it is multiplied by the
    // price. The product ends just under 100 and is cut to 99; multiplying first would give 100.
    EXPECT_EQ(CostPerPercent(167, 167), 99);
    EXPECT_EQ(CostPerPercent(167, 100), 59);
    EXPECT_EQ(CostPerPercent(1, 5), 500);
    // A material without a bonus has no cost per percent, and 0 avoids the division by zero.
    EXPECT_EQ(CostPerPercent(0, 5), 0);
    EXPECT_EQ(CostPerPercent(1, kInt64Max), kInt64Max);
    EXPECT_EQ(CostPerPercent(1, kInt64Min), kInt64Min);
    EXPECT_EQ(CostPerPercent(3, -301), -10033);
}

TEST(Saturating, StopsAtTheLimits) {
    EXPECT_EQ(SatAdd(kInt64Max, 1), kInt64Max);
    EXPECT_EQ(SatAdd(kInt64Min, -1), kInt64Min);
    EXPECT_EQ(SatSub(kInt64Min, 1), kInt64Min);
    // The exact result, 2^63, is one above the highest value.
    EXPECT_EQ(SatSub(0, kInt64Min), kInt64Max);
    EXPECT_EQ(SatMul(kInt64Max, 2), kInt64Max);
    EXPECT_EQ(SatMul(kInt64Min, -1), kInt64Max);
    EXPECT_EQ(SatMul(kInt64Min, 2), kInt64Min);
    EXPECT_EQ(SatMul(-3, 4), -12);
    EXPECT_EQ(SatTruncate(std::nan("")), 0);
    EXPECT_EQ(SatTruncate(std::numeric_limits<double>::infinity()), kInt64Max);
    EXPECT_EQ(SatTruncate(-std::numeric_limits<double>::infinity()), kInt64Min);
    // As a double this is 2^63, one too high for the type, and C++ leaves such a conversion
    // undefined, so the limit has to be tested before the cast. The negative one on the next line
    // fits exactly.
    EXPECT_EQ(SatTruncate(9223372036854775808.0), kInt64Max);
    EXPECT_EQ(SatTruncate(-9223372036854775808.0), kInt64Min);
    EXPECT_EQ(SatTruncate(-2.9), -2);
}

TEST(AttemptCost, ExtremePricesSaturate) {
    Prices high;
    high.guardianCrystal = high.destructionCrystal = high.grace = high.blessing = high.protection =
        high.metallurgy = high.tailoring = high.greatBreakStone = high.oreha = high.shardPouch =
            kInt64Max;
    Prices low;
    low.guardianCrystal = low.destructionCrystal = low.grace = low.blessing = low.protection =
        low.metallurgy = low.tailoring = low.greatBreakStone = low.oreha = low.shardPouch =
            kInt64Min;
    const SolarCounts counts{48, 24, 8};
    for (const int gear : {-1, 0, 1}) {
        EXPECT_EQ(AttemptCost(gear, 24, high, counts, true), kInt64Max);
        EXPECT_EQ(AttemptCost(gear, 24, low, counts, true), kInt64Min);
    }
    EXPECT_EQ(SolarCost(high, counts), kInt64Max);
    EXPECT_EQ(SolarCost(low, counts), kInt64Min);
    // The divisor saturates too, so the ratio stays a plain division.
    EXPECT_EQ(NoBreathRatio(kInt64Max, kInt64Min), 1.0);
    EXPECT_EQ(CostsPerPercent(24, high).protection, kInt64Max);

    // Stones priced by the ten: exact while the cost fits, though the price
    // times the stones does not (672 stones at +6).
    Prices stones;
    stones.destructionCrystal = 14'000'000'000'000'000;
    // 672 times this price is about 9.4e18, above the 64-bit limit of about 9.2e18, but a tenth of
    // it fits. The last 640 is the rest of the attempt's cost.
    EXPECT_EQ(AttemptCost(0, 6, stones, {}, false), 940'800'000'000'000'640);
    stones.destructionCrystal = -14'000'000'000'000'007;
    // The stones come to -940800000000000470.4, cut toward zero to ...470; adding 640 gives the
    // value expected here.
    EXPECT_EQ(AttemptCost(0, 6, stones, {}, false), -940'799'999'999'999'830);
}

TEST(Levels, NeutralBelowSixAndNothingOutsideTheTables) {
    EXPECT_EQ(TableRate(5), 10000);
    EXPECT_EQ(AttemptCost(0, 5, Prices{.destructionCrystal = 9}, {}, false), 0);
    EXPECT_EQ(SolarMaxima(5).grace, 0);

    Prices prices;
    prices.grace = prices.blessing = prices.protection = 10;
    prices.oreha = prices.destructionCrystal = prices.guardianCrystal = 10;
    prices.metallurgy = 7;
    // Includes both neighbours of the tables, -1 and 25, and the limits of int, where an index or
    // a sum built on the level would go wrong.
    for (const int level : {INT_MIN, -1000, -1, 25, 26, 27, 28, 1000, INT_MAX}) {
        EXPECT_FALSE(HasTableEntry(level));
        EXPECT_EQ(TableRate(level), 0) << level;
        EXPECT_EQ(SolarMaxima(level).grace, 0) << level;
        EXPECT_EQ(SolarBonus(level, {48, 24, 8}), 0) << level;
        // What remains is the special material's price, which does not depend on the level.
        EXPECT_EQ(AttemptCost(0, level, prices, {}, true), 7) << level;
        EXPECT_EQ(CostsPerPercent(level, prices).grace, 0) << level;
        // Twice a table rate of 0 is 0, so the cap removes any rate carried along.
        EXPECT_EQ(BaseRateAfterFailure(500, level), 0) << level;
    }
}

// The ratio is cost / (cost - solar cost) as a plain double division: 0 / 0 is not a number, 30 /
// 0 is infinite, and -30 / 0 is infinite with a minus sign. Whoever shows the ratio must expect
// these values.
TEST(NoBreathRatio, ZeroDivisorGivesTheIeeeQuotient) {
    // At +0 to +5 an attempt without solar materials costs nothing.
    EXPECT_TRUE(std::isnan(NoBreathRatio(0, 0)));
    EXPECT_EQ(NoBreathRatio(30, 30), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NoBreathRatio(-30, -30), -std::numeric_limits<double>::infinity());
}
