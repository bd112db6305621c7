// The attempt the budget answer recommends, against a search over whole gold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BudgetBruteForce.h"
#include "BudgetFixtures.h"
#include "reinforce/budget/BudgetOdds.h"
#include "reinforce/budget/MaxChancePlan.h"
#include "reinforce/odds/SolarFrontier.h"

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
// one gold: the attempt recommended, and the one recommended again after a
// failure of it, are as good as any, whichever place on the frontier they hold.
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
    // Every third budget of gold 35 apart: the later ones' attempts after a
    // failure lie past the frontier's 255th option.
    for (int64_t budget = 2 * plain; budget <= 2 * plain + 700; budget += 105) {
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
        after.goldGrid = 1;
        after.maxBudget = left;
        const PlanStep next = MaxChancePlan(after).FirstStep(left);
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
        // Each budget meets ties (a plan that breaks them the wrong way fails at every one).
        for (const int64_t budget : {2 * plain, 2 * plain + 450, 2 * plain + 900}) {
            SCOPED_TRACE(budget);
            const BruteForce::Plan best = brute.LeastGold(budget);
            EXPECT_NEAR(plan.Chance(budget).low, best.chance, 1e-12);
            EXPECT_NEAR(plan.ExpectedGold(budget).value(), best.gold, 1e-6 * best.gold);
        }
    }
}

// The tool's prices but for the solar materials: the default ones.
Prices DefaultWithSolar(int64_t grace, int64_t blessing, int64_t protection) {
    Prices prices;
    prices.grace = grace;
    prices.blessing = blessing;
    prices.protection = protection;
    return prices;
}

// Past the gold that makes the target certain, more gold lets the plan make
// attempts that spend less on average and still fit on every path: of the
// certain plans, the one of least expected gold, as the whole-gold search
// finds it, on a grid of one gold.
TEST(BudgetStep, PastCertaintyTheCertainPlanOfLeastExpectedGold) {
    const struct {
        const char* name;
        BudgetRequest request;
        int64_t beyond;  // gold past the least certain budget
    } cases[] = {
        {"+7", Budget(FreshLevelState(7, true), 8, DefaultWithSolar(20, 50, 150)), 2000},
        {"+7 dense prices", Budget(FreshLevelState(7, false), 8, DefaultWithSolar(5, 9, 28)), 2000},
        {"+7 market prices", Budget(FreshLevelState(7, false), 8), 1500},
        {"+7 armour special", Budget(FreshLevelState(7, true), 8, MarketPrices(), kArmour), 1200},
        {"+6..+8", Budget(FreshLevelState(6, true), 8, DefaultWithSolar(20, 50, 150)), 2000},
        {"+6..+8 round prices", Budget(FreshLevelState(6, false), 8, RoundPrices()), 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BruteForce brute(c.request);
        // One gold a step, and the exact grid the solve picks itself.
        for (const int64_t grid : {1, 0}) {
            SCOPED_TRACE(grid);
            BudgetRequest request = c.request;
            request.goldGrid = grid;
            const int64_t sure = MaxChancePlan(request).SureBudget();
            // At certainty, and well past it, where the certain plans differ
            // (a plan that breaks their ties the wrong way fails at each).
            for (const int64_t budget : {sure, sure + c.beyond / 2, sure + c.beyond}) {
                SCOPED_TRACE(budget);
                // Solved for this budget alone, as the tool asks.
                request.maxBudget = budget;
                const MaxChancePlan plan(request);
                ASSERT_TRUE(plan.Exact());
                const BruteForce::Plan best = brute.LeastGold(budget);
                ASSERT_NEAR(best.chance, 1.0, 1e-12);
                EXPECT_EQ(plan.Chance(budget).low, 1.0);
                EXPECT_NEAR(plan.ExpectedGold(budget).value(), best.gold, 1e-9 * best.gold);
            }
        }
    }
}

}  // namespace
}  // namespace reinforce::analysis
