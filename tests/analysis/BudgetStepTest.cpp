// The attempt the budget answer recommends, against a search over whole gold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BudgetBruteForce.h"
#include "BudgetFixtures.h"
#include "reinforce/analysis/BudgetOdds.h"
#include "reinforce/analysis/MaxChancePlan.h"
#include "reinforce/analysis/SolarFrontier.h"

namespace reinforce::analysis {
namespace {

int64_t PlainCost(const BudgetRequest& request) {
    return AttemptCost(request.range.first.gearSelection, request.range.first.state.level,
                       request.range.first.prices, {}, request.range.first.state.special);
}

// With gold for one attempt and no second, the answer is the best single
// attempt there is, however coarse the grid the plan is solved on: the
// attempt's own cost is known to the gold, not rounded.
TEST(BudgetStep, WithGoldForOneAttemptTakesTheBestOne) {
    const struct {
        const char* name;
        BudgetRequest request;
        std::vector<int64_t> extras;  // gold beyond the plain attempt
    } cases[] = {
        {"+15, one grace fits", Budget(FreshLevelState(15, false), 16), {0, 19, 20, 28, 170, 900}},
        {"+18", Budget(FreshLevelState(18, false), 19), {7, 45, 333, 1500}},
        {"+12 armour midway",
         Budget(Midway(12, 2, 1800), 13, MarketPrices(), kArmour),
         {1, 21, 95, 640}},
        {"+20 dense prices",
         Budget(FreshLevelState(20, false), 21, DensePrices()),
         {3, 14, 37, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BruteForce brute(c.request);
        for (const int64_t extra : c.extras) {
            const int64_t budget = PlainCost(c.request) + extra;
            SCOPED_TRACE(budget);
            ASSERT_LT(budget, 2 * PlainCost(c.request));
            BudgetRequest request = c.request;
            request.maxBudget = budget;
            const BudgetAnswer answer = AnswerBudget(MaxChancePlan(request), budget);
            const double best = brute.Chance(budget);
            ASSERT_TRUE(answer.maxChance.attempt);
            EXPECT_NEAR(answer.maxChance.chance.low, best, 1e-12);
            EXPECT_NEAR(
                brute.ChanceAfter(answer.maxChance.counts, answer.maxChance.special, budget), best,
                1e-12);
        }
    }
}

// Prices that make a frontier of hundreds of options (+17: 476), on a grid of
// one gold: the attempt recommended, and the one after a failure, are as good
// as any, whichever place on the frontier they hold.
TEST(BudgetStep, DenseFrontiersRecommendTheAttemptSolved) {
    const BudgetRequest start = Budget(FreshLevelState(17, false), 18, DensePrices());
    ASSERT_GT(SolarFrontier(17, DensePrices()).size(), 400u);
    const int64_t plain = PlainCost(start);
    BudgetRequest request = start;
    request.goldGrid = 1;
    request.maxBudget = 2 * plain + 700;
    MaxChancePlan plan(request);
    ASSERT_TRUE(plan.Exact());
    BruteForce brute(start);
    int dearer = 0;  // recommendations beyond the frontier's 255th option
    const std::vector<SolarOption> frontier = SolarFrontier(17, DensePrices());
    for (int64_t budget = 2 * plain; budget <= 2 * plain + 700; budget += 35) {
        SCOPED_TRACE(budget);
        const PlanStep step = plan.FirstStep(budget);
        const double best = brute.Chance(budget);
        EXPECT_NEAR(step.chance.low, best, 1e-12);
        EXPECT_NEAR(brute.ChanceAfter(step.counts, step.special, budget), best, 1e-12);
        // After a failure of that attempt, from the state it leaves.
        BudgetRequest after = start;
        const int64_t chance =
            SuccessChance(0, start.range.first.state.baseRate, SolarBonus(17, step.counts));
        after.range.first.state.artisanEnergy = EnergyAfterFailure(0, chance);
        after.range.first.state.baseRate =
            BaseRateAfterFailure(start.range.first.state.baseRate, 17);
        const int64_t left = budget - AttemptCost(kWeapon, 17, DensePrices(), step.counts, false);
        const PlanStep next = plan.StepFrom(after.range.first.state, left);
        BruteForce fromThere(after);
        EXPECT_NEAR(next.chance.low, fromThere.Chance(left), 1e-12);
        for (std::size_t i = 255; i < frontier.size(); ++i)
            if (frontier[i].counts == step.counts || frontier[i].counts == next.counts) ++dearer;
        if (next.attempt) {
            EXPECT_NEAR(fromThere.ChanceAfter(next.counts, next.special, left),
                        fromThere.Chance(left), 1e-12);
        }
    }
    EXPECT_GT(dearer, 0);
}

// Two attempts at a settled base rate have the same chance in either order,
// so where the gold holds two the solve meets ties: the plan takes the order
// of least expected gold, as the whole-gold search does.
TEST(BudgetStep, TiesGoToTheAttemptOfLeastExpectedGold) {
    const struct {
        const char* name;
        BudgetRequest request;
    } cases[] = {
        {"+18 settled", Budget(Midway(18, 10, 0), 19)},
        {"+20 settled, dense prices", Budget(Midway(20, 10, 0), 21, DensePrices())},
        {"+12 armour settled", Budget(Midway(12, 10, 0), 13, MarketPrices(), kArmour)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t plain = PlainCost(c.request);
        BudgetRequest request = c.request;
        request.goldGrid = 1;
        request.maxBudget = 2 * plain + 900;
        const MaxChancePlan plan(request);
        ASSERT_TRUE(plan.Exact());
        BruteForce brute(c.request);
        for (int64_t budget = 2 * plain; budget <= 2 * plain + 900; budget += 150) {
            SCOPED_TRACE(budget);
            const BruteForce::Plan best = brute.LeastGold(budget);
            EXPECT_NEAR(plan.Chance(budget).low, best.chance, 1e-12);
            EXPECT_NEAR(plan.ExpectedGold(budget), best.gold, 1e-6 * best.gold);
        }
    }
}

}  // namespace
}  // namespace reinforce::analysis
