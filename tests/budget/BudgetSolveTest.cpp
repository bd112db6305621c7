// The one call that answers a budget question: the answer, the curve, and
// the budgets it settles without a solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BudgetBruteForce.h"
#include "BudgetFixtures.h"
#include "reinforce/Saturating.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/budget/FixedPlans.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {
namespace {

BudgetAnswer AnswerFor(const BudgetRequest& request, int64_t budget, int curvePoints = 0) {
    BudgetQuestion question;
    question.request = request;
    question.budget = budget;
    question.curvePoints = curvePoints;
    return *SolveBudget(question).answer;
}

// The gold of the least-expected-gold policy's dearest path.
int64_t PolicyWorstGold(const BudgetRequest& request) {
    const RangeOdds policy = AnalyseRange(FixedPlanRange(request, {SolarPlan::Best, {}}));
    int64_t worst = 0;
    for (const LevelOdds& level : policy.levels) worst += level.attempts.back().goldSpent;
    return worst;
}

// A curve drawn beside the answer reaches far beyond the budget, and its own
// solve coarser steps; the answer for the budget is the same without it.
TEST(BudgetSolve, TheAnswerDoesNotDependOnTheCurve) {
    const struct {
        const char* name;
        BudgetRequest request;
        int64_t budget;
    } cases[] = {
        {"+15 to +17", Budget(FreshLevelState(15, false), 17), 15000},
        {"+18", Budget(FreshLevelState(18, false), 19), 30000},
        {"+8 to +10 armour", Budget(FreshLevelState(8, false), 10, MarketPrices(), kArmour), 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BudgetAnswer alone = AnswerFor(c.request, c.budget);
        BudgetQuestion question;
        question.request = c.request;
        question.budget = c.budget;
        question.curvePoints = 101;
        const BudgetSolution both = SolveBudget(question);
        ASSERT_TRUE(both.answer && both.curve);
        ASSERT_GT(both.curve->budgets.back(), c.budget);
        const BudgetAnswer& drawn = *both.answer;
        EXPECT_EQ(drawn.maxChance.chance, alone.maxChance.chance);
        EXPECT_EQ(drawn.maxChance.counts, alone.maxChance.counts);
        EXPECT_EQ(drawn.maxChance.special, alone.maxChance.special);
        EXPECT_EQ(drawn.expectedGold, alone.expectedGold);
        EXPECT_EQ(drawn.grid, alone.grid);
        EXPECT_FALSE(alone.grid.widths.empty());
    }
}

// The levels below +6 cost nothing and always succeed, so a range through
// them is the range from +6: its brackets, the max chance's and each fixed
// plan's, overlap that one's. Their grids are as coarse as the plan's: there
// is no gold to count.
TEST(BudgetSolve, FreeLevelsBeforeTheRangeChangeNothing) {
    const struct {
        const char* name;
        int from;
        int to;
        Prices prices;
        int64_t budget;
    } cases[] = {
        {"+3 to +13", 3, 13, MarketPrices(), 60000},
        {"+0 to +11", 0, 11, MarketPrices(), 45000},
        {"+3 to +13, dense prices", 3, 13, DensePrices(), 50000},
        {"+5 to +12, dear solar", 5, 12, DearSolarPrices(), 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetRequest fromFree = Budget(FreshLevelState(c.from, false), c.to, c.prices);
        BudgetRequest fromPaid = Budget(FreshLevelState(6, false), c.to, c.prices);
        const BudgetAnswer free = AnswerFor(fromFree, c.budget);
        const BudgetAnswer paid = AnswerFor(fromPaid, c.budget);
        EXPECT_FALSE(free.grid.exact);
        EXPECT_LE(free.maxChance.chance.low, paid.maxChance.chance.high);
        EXPECT_LE(paid.maxChance.chance.low, free.maxChance.chance.high);
        ASSERT_EQ(free.plans.size(), paid.plans.size());
        for (std::size_t i = 0; i < free.plans.size(); ++i) {
            EXPECT_LE(free.plans[i].chance.low, paid.plans[i].chance.high + 1e-12);
            EXPECT_LE(paid.plans[i].chance.low, free.plans[i].chance.high + 1e-12);
        }
    }
}

// Below one plain attempt at each level nothing reaches the target; from the
// policy's dearest path on the policy is certain and spends the least on
// average, so it is the answer: both without a solve.
TEST(BudgetSolve, SettlesHopelessAndCertainBudgetsAtOnce) {
    const struct {
        const char* name;
        BudgetRequest request;
    } cases[] = {
        {"+6 to +25", Budget(FreshLevelState(6, false), 25)},
        {"+15", Budget(FreshLevelState(15, false), 16)},
        {"+12 to +14 armour midway", Budget(Midway(12, 3, 4100), 14, MarketPrices(), kArmour)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t least = 0;
        for (int level = c.request.range.first.state.level; level < c.request.range.toLevel;
             ++level)
            least += AttemptCost(c.request.range.first.gearSelection, level,
                                 c.request.range.first.prices, {}, false);
        for (const int64_t budget : {int64_t{0}, int64_t{1000}, least - 1}) {
            const BudgetAnswer broke = AnswerFor(c.request, budget);
            EXPECT_EQ(broke.maxChance.chance, ChanceBound{}) << budget;
            EXPECT_FALSE(broke.maxChance.attempt) << budget;
            EXPECT_EQ(broke.expectedGold, std::nullopt) << budget;  // nothing is spent
            EXPECT_TRUE(broke.grid.widths.empty()) << budget;
        }
        const RangeOdds policy = AnalyseRange(FixedPlanRange(c.request, {SolarPlan::Best, {}}));
        for (const int64_t budget : {PolicyWorstGold(c.request), kInt64Max}) {
            const BudgetAnswer sure = AnswerFor(c.request, budget);
            EXPECT_EQ(sure.maxChance.chance, (ChanceBound{1.0, 1.0})) << budget;
            EXPECT_TRUE(sure.maxChance.attempt);
            EXPECT_EQ(sure.maxChance.counts, policy.levels.front().attempts.front().counts);
            EXPECT_EQ(sure.expectedGold, policy.expectedGold);
            EXPECT_TRUE(sure.grid.widths.empty());
        }
        // One gold short of it, the plan is solved, unless what the policy then
        // misses is below what a double holds (+6 to +25: far below).
        const int64_t short1 = PolicyWorstGold(c.request) - 1;
        if (ChanceWithin(policy, short1).low < 1.0) {
            EXPECT_FALSE(AnswerFor(c.request, short1).grid.widths.empty());
        }
    }
}

// With more gold than any path spends, every plan that never stops is certain;
// the one to follow is the one of least expected gold, the policy's first
// attempt at +15 buying 24/12/4 for 25489.2 gold on average.
TEST(BudgetSolve, CertaintyTiesGoToTheLeastExpectedGold) {
    const BudgetRequest fifteen = Budget(FreshLevelState(15, false), 16);
    const BudgetAnswer answer = AnswerFor(fifteen, 10'000'000);
    EXPECT_EQ(answer.maxChance.counts, (SolarCounts{24, 12, 4}));
    ASSERT_TRUE(answer.expectedGold.has_value());
    EXPECT_NEAR(*answer.expectedGold, 25489.2, 0.05);
}

// A precision finer than a solve may hold in memory: the answer keeps the
// last solve that fit and says why it is wider; a grid the request fixes is
// not refined at all. The limit is lowered so that the finer solves do not
// fit, or only some of them.
TEST(BudgetSolve, PrecisionBeyondWhatFitsKeepsTheCoarserAnswer) {
    BudgetQuestion question;
    question.request = Budget(FreshLevelState(15, false), 16);
    question.request.mostSteps = 200'000;
    question.budget = 30'000;
    const BudgetAnswer coarse = *SolveBudget(question).answer;
    ASSERT_FALSE(coarse.grid.exact);
    EXPECT_EQ(coarse.shortfall, PrecisionShortfall::None);
    question.precision = 1e-9;
    const BudgetAnswer kept = *SolveBudget(question).answer;
    EXPECT_EQ(kept.shortfall, PrecisionShortfall::TooFine);
    EXPECT_EQ(kept.grid, coarse.grid);
    EXPECT_EQ(kept.maxChance.chance, coarse.maxChance.chance);
    EXPECT_EQ(kept.maxChance.counts, coarse.maxChance.counts);
    EXPECT_EQ(kept.expectedGold, coarse.expectedGold);
    // Room for finer figures but not the finest: narrower, and still short.
    question.request.mostSteps = 1'000'000;
    const BudgetAnswer finer = *SolveBudget(question).answer;
    EXPECT_EQ(finer.shortfall, PrecisionShortfall::TooFine);
    EXPECT_LT(finer.grid.highWidths.front(), coarse.grid.highWidths.front());
    EXPECT_GE(finer.maxChance.chance.low, coarse.maxChance.chance.low);
    EXPECT_LE(finer.maxChance.chance.high, coarse.maxChance.chance.high);
    EXPECT_LT(finer.maxChance.chance.high - finer.maxChance.chance.low,
              coarse.maxChance.chance.high - coarse.maxChance.chance.low);
    // Not even the first solve fits: a refusal, no answer.
    question.request.mostSteps = 100'000;
    const BudgetSolution refused = SolveBudget(question);
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->check, BudgetRefusal::Check::TooFine);
    EXPECT_GT(refused.refusal->grid, 0);
    EXPECT_FALSE(refused.answer.has_value());
    // The request's own steps: no finer solve is tried.
    question.request.mostSteps = kMaxBudgetSteps;
    question.request.goldGrid = 7;
    const BudgetAnswer fixed = *SolveBudget(question).answer;
    EXPECT_EQ(fixed.shortfall, PrecisionShortfall::FixedGrid);
    EXPECT_EQ(fixed.grid.widths, std::vector<int64_t>{7});
}

// Small budgets, one and two levels, both gear: the whole-gold search lies in
// the default bracket, the precise bracket lies within the default one, and
// an exact precise answer is the search's figure. The budgets lie a little
// over one plain attempt at each level, or past two; only those where a
// chance is neither 0 nor 1, or where nothing reaches the target.
TEST(BudgetSolve, PreciseAnswersNarrowTheDefaultBracketAroundTheTruth) {
    const struct {
        const char* name;
        BudgetRequest request;
        std::vector<int64_t> budgets;
    } cases[] = {
        {"+6 weapon", Budget(FreshLevelState(6, false), 7), {3363}},
        {"+7 armour, special on",
         Budget(FreshLevelState(7, true), 8, MarketPrices(), kArmour),
         {1880}},
        {"+11 dense prices", Budget(FreshLevelState(11, false), 12, DensePrices()), {4127, 4901}},
        {"+6 to +8", Budget(FreshLevelState(6, false), 8), {6589, 7363}},
        {"+8 to +10 armour midway",
         Budget(Midway(8, 1, 1395, true), 10, MarketPrices(), kArmour),
         {3623, 4397}},
        // The high figure on finer steps of its own at +13.
        {"+12 to +14 armour",
         Budget(FreshLevelState(12, false), 14, MarketPrices(), kArmour),
         {2943, 3717, 5671}},
        // Solar material free (every frontier is its cap alone) or dearer
        // than the attempt it is added to.
        {"+9 to +11, free solar",
         Budget(FreshLevelState(9, false), 11, FreeSolarPrices()),
         {7917, 15619}},
        {"+14 to +16, dear solar",
         Budget(FreshLevelState(14, false), 16, DearSolarPrices()),
         {9273, 10047, 18331}},
    };
    int exact = 0;       // precise answers on grids that divide every cost
    int ownSteps = 0;    // default answers whose figures have finer steps of their own
    int finerFirst = 0;  // precise answers whose step is the finer steps' plan's
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BruteForce brute(c.request);
        for (const int64_t budget : c.budgets) {
            SCOPED_TRACE(budget);
            const double truth = brute.Chance(budget);
            BudgetQuestion question;
            question.request = c.request;
            question.budget = budget;
            const BudgetAnswer answer = *SolveBudget(question).answer;
            const ChanceBound fast = answer.maxChance.chance;
            ownSteps += answer.grid.highWidths != answer.grid.widths;
            question.precision = 1e-9;
            const BudgetAnswer precise = *SolveBudget(question).answer;
            const ChanceBound tight = precise.maxChance.chance;
            EXPECT_LE(fast.low, truth + 1e-12);
            EXPECT_GE(fast.high, truth - 1e-12);
            EXPECT_GE(tight.low, fast.low);
            EXPECT_LE(tight.high, fast.high);
            EXPECT_LE(tight.low, truth + 1e-12);
            EXPECT_GE(tight.high, truth - 1e-12);
            // The step advised, then the best play, reaches the low figure;
            // no step only where nothing reaches the target.
            if (precise.maxChance.attempt)
                EXPECT_GE(
                    brute.ChanceAfter(precise.maxChance.counts, precise.maxChance.special, budget),
                    tight.low - 1e-12);
            else
                EXPECT_EQ(truth, 0.0);
            finerFirst += !precise.expectedGold && !precise.maxChance.fixedPlan;
            if (precise.grid.exact) {
                ++exact;
                EXPECT_NEAR(tight.low, truth, 1e-12);
                EXPECT_EQ(tight.low, tight.high);
            }
        }
    }
    EXPECT_GT(exact, 0);
    EXPECT_GT(ownSteps, 0);
    EXPECT_GT(finerFirst, 0);
}

// The least budget for a chance: the search over whole gold's lies within the
// max-chance plan's bracket, and the policy's own least gold within its.
TEST(BudgetSolve, SureBudgetsBracketTheLeastGoldForAChance) {
    const struct {
        const char* name;
        BudgetRequest request;
        double chance;
    } cases[] = {
        {"+6 weapon, 90 %", Budget(FreshLevelState(6, false), 7), 0.9},
        {"+7 armour, special on, 50 %",
         Budget(FreshLevelState(7, true), 8, MarketPrices(), kArmour), 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetQuestion question;
        question.request = c.request;
        question.sure = c.chance;
        const SureBudgets sure = *SolveBudget(question).sure;
        BruteForce brute(c.request);
        int64_t from = 0;
        int64_t to = sure.policy.high;
        while (from < to) {
            const int64_t middle = from + (to - from) / 2;
            if (brute.Chance(middle) >= c.chance)
                to = middle;
            else
                from = middle + 1;
        }
        EXPECT_LE(sure.maxChance.low, to);
        EXPECT_GE(sure.maxChance.high, to);
        EXPECT_GE(brute.Chance(sure.maxChance.high), c.chance);
        const RangeOdds policy = AnalyseRange(FixedPlanRange(c.request, {SolarPlan::Best, {}}));
        // The policy's chance within a budget, summed over its paths' gold.
        int64_t least = sure.policy.high;
        if (policy.levels.size() == 1)
            for (const AttemptRow& row : policy.levels.front().attempts)
                if (row.cumulative >= c.chance) {
                    least = row.goldSpent;
                    break;
                }
        EXPECT_LE(sure.policy.low, least);
        EXPECT_GE(sure.policy.high, least);
        EXPECT_LE(sure.maxChance.high, sure.policy.high);
    }
    BudgetQuestion none;
    none.request = cases[0].request;
    none.sure = 0.0;
    EXPECT_EQ(SolveBudget(none).refusal, BudgetRefusal{.check = BudgetRefusal::Check::SureChance});
}

// However many solves a question takes (the answer again on finer steps, the
// least gold for a chance, a curve past the budget), the progress told rises
// over the whole answer and ends at 1: it never starts again with each solve,
// nor claims the end while solves remain.
TEST(BudgetSolve, ProgressRisesOnceOverTheWholeQuestion) {
    const struct {
        const char* name;
        BudgetRequest request;
        // The budget as gold above one plain attempt at each level.
        std::optional<int64_t> above;
        std::optional<double> precision;
        std::optional<double> sure;
        int curvePoints;
    } cases[] = {
        {"+15 to +17, the answer alone", Budget(FreshLevelState(15, false), 17), 4000, {}, {}, 0},
        {"+6 to +8, precise, sure and a curve past the budget",
         Budget(FreshLevelState(6, false), 8), 911, 1e-9, 0.9, 21},
        {"+11 dense prices, precise",
         Budget(FreshLevelState(11, false), 12, DensePrices()),
         911,
         1e-9,
         {},
         0},
        {"+18, a curve alone", Budget(FreshLevelState(18, false), 19), {}, {}, {}, 21},
        {"+6 to +25, a hopeless budget and a curve",
         Budget(FreshLevelState(6, false), 25),
         -1,
         {},
         {},
         21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetQuestion question;
        question.request = c.request;
        if (c.above) {
            const LevelRequest& first = c.request.range.first;
            int64_t plain = 0;
            for (int level = first.state.level; level < c.request.range.toLevel; ++level)
                plain += AttemptCost(first.gearSelection, level, first.prices, {}, false);
            question.budget = plain + *c.above;
        }
        question.precision = c.precision;
        question.sure = c.sure;
        question.curvePoints = c.curvePoints;
        std::vector<double> told;
        SolveHooks hooks;
        hooks.progress = [&told](double fraction) { told.push_back(fraction); };
        SolveBudget(question, hooks);
        ASSERT_FALSE(told.empty());
        EXPECT_GE(told.front(), 0.0);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_NEAR(told.back(), 1.0, 1e-12);
        EXPECT_LE(told.back(), 1.0);
        const auto ends = std::count_if(told.begin(), told.end(),
                                        [](double fraction) { return fraction > 1.0 - 1e-12; });
        EXPECT_LE(ends, 2);
    }
    // Cancelled once it has begun, the solve ends with SolveCancelled.
    BudgetQuestion question;
    question.request = cases[0].request;
    question.budget = 15000;
    bool begun = false;
    SolveHooks hooks;
    hooks.progress = [&begun](double) { begun = true; };
    hooks.cancelled = [&begun] { return begun; };
    EXPECT_THROW(SolveBudget(question, hooks), SolveCancelled);
}

}  // namespace
}  // namespace reinforce::analysis
