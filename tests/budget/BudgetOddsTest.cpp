#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "BudgetFixtures.h"
#include "reinforce/budget/BudgetOdds.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {
namespace {

// The exact chance that the levels' gold adds up to no more than the budget.
double EnumeratedWithin(const RangeOdds& odds, int64_t budget) {
    std::vector<std::pair<int64_t, double>> sums{{0, 1.0}};
    for (const LevelOdds& level : odds.levels) {
        std::vector<std::pair<int64_t, double>> next;
        for (const auto& [gold, p] : sums)
            for (const AttemptRow& row : level.attempts)
                next.emplace_back(gold + row.goldSpent, p * row.successHere);
        sums = std::move(next);
    }
    double within = 0.0;
    for (const auto& [gold, p] : sums)
        if (gold <= budget) within += p;
    return within;
}

TEST(BudgetOdds, FixedPlansWithinABudget) {
    // One level: its own rows, exactly.
    const RangeOdds six = AnalyseRange(
        FixedPlanRange(Budget(FreshLevelState(6, false), 7, Prices{}), {SolarPlan::None, {}}));
    EXPECT_EQ(ChanceWithin(six, 639), (ChanceBound{0.0, 0.0}));
    EXPECT_EQ(ChanceWithin(six, 640), (ChanceBound{0.6, 0.6}));
    EXPECT_NEAR(ChanceWithin(six, 1919).low, 0.6 + 0.4 * 0.66, 1e-15);
    // Gold for every outcome is certainty, not a sum that misses 1 by a rounding.
    EXPECT_EQ(ChanceWithin(six, six.levels.front().attempts.back().goldSpent),
              (ChanceBound{1.0, 1.0}));

    // Three levels on one-gold bins: exact; in the hundreds of millions: bracketed.
    Prices dear = MarketPrices();
    dear.oreha = 10'000'000;
    const struct {
        RangeOdds odds;
        bool exact;
    } ranges[] = {
        {AnalyseRange(FixedPlanRange(Budget(FreshLevelState(6, false), 9), {SolarPlan::Max, {}})),
         true},
        {AnalyseRange(
             FixedPlanRange(Budget(FreshLevelState(10, false), 13, dear), {SolarPlan::Best, {}})),
         false},
    };
    for (const auto& range : ranges) {
        ASSERT_EQ(range.odds.goldBinWidth == 1, range.exact);
        const int64_t median = range.odds.goldFor[0].low;
        for (int64_t budget : {median / 2, median, median + median / 10, 2 * median}) {
            const double exact = EnumeratedWithin(range.odds, budget);
            const ChanceBound chance = ChanceWithin(range.odds, budget);
            EXPECT_LE(chance.low, exact + 1e-12) << budget;
            EXPECT_GE(chance.high, exact - 1e-12) << budget;
            if (range.exact) {
                EXPECT_EQ(chance.low, chance.high) << budget;
            }
        }
        EXPECT_EQ(ChanceWithin(range.odds, std::numeric_limits<int64_t>::max()),
                  (ChanceBound{1.0, 1.0}));
    }
    EXPECT_THROW(ChanceWithin(six, -1), std::invalid_argument);
}

TEST(BudgetOdds, AnswerGathersEveryPlanAndTheMaxChancePlan) {
    BudgetRequest request = Budget(FreshLevelState(7, false), 8);
    request.range.first.choice = {SolarPlan::Fixed, {4, 2, 0}};
    const MaxChancePlan plan(request);
    const int64_t budget = plan.SureBudget() / 3;
    const BudgetAnswer answer = AnswerBudget(plan, budget);
    ASSERT_EQ(answer.plans.size(), 4u);
    const SolarPlan order[] = {SolarPlan::None, SolarPlan::Max, SolarPlan::Fixed, SolarPlan::Best};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(answer.plans[i].choice.plan, order[i]);
        const RangeOdds odds = AnalyseRange(FixedPlanRange(request, answer.plans[i].choice));
        EXPECT_EQ(answer.plans[i].chance, ChanceWithin(odds, budget));
        EXPECT_LE(answer.plans[i].chance.high, answer.maxChance.chance.high + 1e-12);
    }
    EXPECT_EQ(answer.plans[2].choice.counts, (SolarCounts{4, 2, 0}));
    ASSERT_TRUE(plan.Exact());  // so nothing beats the grid's plan
    EXPECT_FALSE(answer.maxChance.fixedPlan.has_value());
    EXPECT_EQ(answer.maxChance.chance, plan.Chance(budget));
    EXPECT_EQ(answer.maxChance.counts, plan.FirstStep(budget).counts);
    // Short of one attempt's cost nothing is spent, and no expected gold is given.
    EXPECT_EQ(answer.expectedGold,
              answer.maxChance.attempt ? plan.ExpectedGold(budget) : std::nullopt);
    EXPECT_EQ(answer.grid, plan.Grid());
    request.range.first.choice = {SolarPlan::Max, {}};
    EXPECT_EQ(AnswerBudget(MaxChancePlan(request), budget).plans.size(), 3u);
}

// On a coarse grid the plan's guaranteed chance can fall short of the
// least-expected-gold policy's exact one; the answer then follows the policy,
// and the max chance is at least the policy's.
TEST(BudgetOdds, FollowsAFixedPlanThatIsSurelyLikelier) {
    BudgetRequest request = Budget(FreshLevelState(23, false), 24);
    request.goldGrid = 2000;
    const MaxChancePlan plan(request);
    const RangeOdds best = AnalyseRange(FixedPlanRange(request, {SolarPlan::Best, {}}));
    int64_t budget = 0;
    while (budget < best.goldFor[1].low &&
           plan.FirstStep(budget).chance.low >= ChanceWithin(best, budget).low)
        budget += 5000;
    ASSERT_LT(plan.FirstStep(budget).chance.low, ChanceWithin(best, budget).low);
    const BudgetAnswer answer = AnswerBudget(plan, budget);
    ASSERT_TRUE(answer.maxChance.fixedPlan.has_value());
    EXPECT_EQ(answer.maxChance.fixedPlan->plan, SolarPlan::Best);
    EXPECT_EQ(answer.maxChance.chance.low, ChanceWithin(best, budget).low);
    EXPECT_EQ(answer.maxChance.chance.high, plan.FirstStep(budget).chance.high);
    EXPECT_EQ(answer.maxChance.chance, plan.Chance(budget));
    EXPECT_TRUE(answer.maxChance.attempt);
    EXPECT_EQ(answer.maxChance.counts, best.levels[0].attempts[0].counts);
    EXPECT_EQ(answer.expectedGold, ExpectedGoldWithin(best, budget));
}

// The least gold is one plain attempt at each level; from there on a way
// reaches the target, however the plan's grid rounds its costs, and short of
// it none does. With a little more, still only first attempts succeed in time.
// The long range on coarse steps of its own, which round every cost.
TEST(BudgetOdds, TheCheapestPathIsAnAttemptNotNoWay) {
    const struct {
        const char* name;
        BudgetRequest request;
        int64_t extra;     // beyond the least gold
        int64_t goldGrid;  // 0: the solve's own
    } cases[] = {
        {"+15 to +17", Budget(FreshLevelState(15, false), 17), 0, 0},
        {"+6 to +25", Budget(FreshLevelState(6, false), 25), 188, 1000},
        {"+10 to +13 armour", Budget(FreshLevelState(10, false), 13, MarketPrices(), kArmour), 3,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t least = 0;
        double firstTimes = 1.0;  // every level's first attempt succeeding
        for (int level = c.request.range.first.state.level; level < c.request.range.toLevel;
             ++level) {
            const int64_t cost = AttemptCost(c.request.range.first.gearSelection, level,
                                             c.request.range.first.prices, {}, false);
            least += cost;
            firstTimes *=
                static_cast<double>(SuccessChance(0, FreshLevelState(level, false).baseRate, 0)) /
                10000.0;
        }
        for (const int64_t budget : {least - 1, least + c.extra}) {
            SCOPED_TRACE(budget);
            BudgetRequest request = c.request;
            request.maxBudget = budget;
            request.goldGrid = c.goldGrid;
            const BudgetAnswer answer = AnswerBudget(MaxChancePlan(request), budget);
            const bool payable = budget >= least;
            EXPECT_EQ(answer.maxChance.attempt, payable);
            EXPECT_EQ(answer.maxChance.chance.low > 0.0, payable);
            if (payable) {
                EXPECT_GE(answer.maxChance.chance.low, firstTimes * (1 - 1e-12));
                // No solar material fits in what is over.
                if (budget - least < c.request.range.first.prices.grace) {
                    EXPECT_EQ(answer.maxChance.counts, SolarCounts{});
                }
            } else {
                EXPECT_EQ(answer.maxChance.chance, ChanceBound{});
            }
        }
    }
}

TEST(BudgetOdds, ExpectedGoldOfAFixedPlanThatStopsWhenBroke) {
    const RangeOdds six = AnalyseRange(
        FixedPlanRange(Budget(FreshLevelState(6, false), 7, Prices{}), {SolarPlan::None, {}}));
    EXPECT_EQ(ExpectedGoldWithin(six, 639), 0.0);
    EXPECT_EQ(ExpectedGoldWithin(six, 1279), 640.0);  // one attempt, whatever comes of it
    EXPECT_NEAR(*ExpectedGoldWithin(six, 1280), 0.6 * 640 + 0.4 * 1280, 1e-9);
    EXPECT_NEAR(*ExpectedGoldWithin(six, 1e9), six.expectedGold, 1e-9);
    const RangeOdds two = AnalyseRange(
        FixedPlanRange(Budget(FreshLevelState(6, false), 8, Prices{}), {SolarPlan::None, {}}));
    EXPECT_FALSE(ExpectedGoldWithin(two, 5000).has_value());
}

}  // namespace
}  // namespace reinforce::analysis
