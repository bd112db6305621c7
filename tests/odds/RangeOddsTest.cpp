#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "OddsFixtures.h"
#include "reinforce/odds/Certainty.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {
namespace {

// Every combination of the levels' outcomes, summed: exact, for a few levels.
std::map<std::pair<int, int64_t>, double> Enumerate(const RangeOdds& odds) {
    std::map<std::pair<int, int64_t>, double> sums{{{0, 0}, 1.0}};
    for (const LevelOdds& level : odds.levels) {
        std::map<std::pair<int, int64_t>, double> next;
        for (const auto& [sum, p] : sums)
            for (const AttemptRow& row : level.attempts)
                next[{sum.first + row.attempt, sum.second + row.goldSpent}] += p * row.successHere;
        sums = std::move(next);
    }
    return sums;
}

void ExpectMatchesEnumeration(const RangeOdds& odds) {
    const auto sums = Enumerate(odds);
    std::vector<std::pair<int64_t, double>> attempts;
    std::vector<std::pair<int64_t, double>> gold;
    double expectedAttempts = 0.0;
    double expectedGold = 0.0;
    for (const auto& [sum, p] : sums) {
        attempts.emplace_back(sum.first, p);
        gold.emplace_back(sum.second, p);
        expectedAttempts += sum.first * p;
        expectedGold += static_cast<double>(sum.second) * p;
    }
    EXPECT_NEAR(odds.expectedAttempts, expectedAttempts, 1e-9 * expectedAttempts);
    EXPECT_NEAR(odds.expectedGold, expectedGold, 1e-9 * expectedGold);
    double total = 0.0;
    for (std::size_t n = 0; n < odds.attemptsDistribution.size(); ++n) {
        double p = 0.0;
        for (const auto& [value, q] : attempts)
            if (value == static_cast<int64_t>(n)) p += q;
        EXPECT_NEAR(odds.attemptsDistribution[n], p, 1e-12) << n;
        total += odds.attemptsDistribution[n];
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        EXPECT_EQ(odds.attemptsFor[i], LeastValueReaching(attempts, kCertainties[i]));
        const int64_t exact = LeastValueReaching(gold, kCertainties[i]);
        EXPECT_LE(odds.goldFor[i].low, exact);
        EXPECT_GE(odds.goldFor[i].high, exact);
        EXPECT_EQ(odds.goldFor[i].high - odds.goldFor[i].low,
                  static_cast<int64_t>(odds.levels.size()) * (odds.goldBinWidth - 1));
    }
}

TEST(RangeOdds, CombinesLevelsExactly) {
    // Small gold: one gold per bin, so the budgets are exact.
    const RangeOdds exact = AnalyseRange(FreshRange(6, 9, SolarPlan::None));
    EXPECT_EQ(exact.goldBinWidth, 1);
    ASSERT_EQ(exact.levels.size(), 3u);
    ExpectMatchesEnumeration(exact);

    // Gold in the hundreds of millions: wide bins, and the budgets bracketed.
    Prices dear = MarketPrices();
    dear.oreha = 10'000'000;
    const RangeOdds binned = AnalyseRange(FreshRange(10, 13, SolarPlan::Best, dear));
    EXPECT_GT(binned.goldBinWidth, 1);
    EXPECT_LE(static_cast<int64_t>(binned.goldDistribution.size()), kMaxGoldBins + 3);
    ExpectMatchesEnumeration(binned);
}

TEST(RangeOdds, LaterLevelsStartFresh) {
    RangeRequest request = FreshRange(14, 17, SolarPlan::Max);
    request.first.state.artisanEnergy = 9500;
    request.special = true;
    const RangeOdds odds = AnalyseRange(request);
    ASSERT_EQ(odds.levels.size(), 3u);
    EXPECT_EQ(odds.levels[0].attempts[0].artisanEnergy, 9500);
    EXPECT_FALSE(odds.levels[0].special);
    EXPECT_EQ(odds.levels[1].attempts[0].artisanEnergy, 0);
    EXPECT_TRUE(odds.levels[1].special);
    EXPECT_EQ(odds.levels[1].attempts[0].baseRate, 2000);
    EXPECT_FALSE(odds.levels[2].special);  // above +15 the page does not allow it
    EXPECT_EQ(odds.levels[2].attempts[0].baseRate, 1000);
}

TEST(RangeOdds, WholeRangeSumsItsLevels) {
    const RangeOdds odds = AnalyseRange(FreshRange(6, 25, SolarPlan::Best));
    ASSERT_EQ(odds.levels.size(), 19u);
    double attempts = 0.0;
    double gold = 0.0;
    for (const LevelOdds& level : odds.levels) {
        attempts += level.expectedAttempts;
        gold += level.expectedGold;
    }
    EXPECT_DOUBLE_EQ(odds.expectedAttempts, attempts);
    EXPECT_DOUBLE_EQ(odds.expectedGold, gold);
    double mean = 0.0;
    for (std::size_t n = 0; n < odds.attemptsDistribution.size(); ++n)
        mean += static_cast<double>(n) * odds.attemptsDistribution[n];
    EXPECT_NEAR(mean, attempts, 1e-9 * attempts);
    double binnedMean = 0.0;
    for (std::size_t i = 0; i < odds.goldDistribution.size(); ++i)
        binnedMean +=
            static_cast<double>(odds.goldOrigin + static_cast<int64_t>(i) * odds.goldBinWidth) *
            odds.goldDistribution[i];
    // Rounding down to bins loses less than a bin per level.
    EXPECT_LE(binnedMean, gold);
    EXPECT_GT(binnedMean, gold - 19.0 * static_cast<double>(odds.goldBinWidth));
    EXPECT_LT(odds.goldFor[0].high, odds.goldFor[1].low);
}

TEST(RangeOdds, RefusesUnsoundRanges) {
    RangeRequest special = FreshRange(16, 18, SolarPlan::None);
    special.first.state.special = true;
    RangeRequest badStart = FreshRange(6, 9, SolarPlan::None);
    badStart.first.state.artisanEnergy = 10001;
    RangeRequest tooMany = FreshRange(6, 12, SolarPlan::Fixed);
    tooMany.first.choice.counts = {13, 0, 0};  // +6 allows 12 graces
    for (const RangeRequest& bad :
         {FreshRange(9, 9, SolarPlan::None), FreshRange(9, 6, SolarPlan::None),
          FreshRange(-1, 6, SolarPlan::None), FreshRange(24, 26, SolarPlan::None), special,
          badStart, tooMany}) {
        EXPECT_FALSE(CheckRangeRequest(bad).empty());
        EXPECT_THROW(AnalyseRange(bad), std::invalid_argument);
    }
    EXPECT_EQ(AnalyseRange(FreshRange(24, 25, SolarPlan::None)).levels.size(), 1u);
}

}  // namespace
}  // namespace reinforce::analysis
