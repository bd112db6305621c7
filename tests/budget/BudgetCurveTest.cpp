#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "BudgetFixtures.h"
#include "reinforce/budget/BudgetCurve.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {
namespace {

TEST(BudgetCurve, RowRunsFromTheFirstAttemptToTheNearlyCertainGold) {
    const BudgetRequest request = Budget(FreshLevelState(6, false), 8);
    const std::vector<FixedPlanOdds> plans = FixedPlansFrom(request);
    const std::vector<int64_t> row = BudgetRow(plans, 40);
    ASSERT_EQ(row.size(), 40u);
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
    int64_t cheapest = INT64_MAX;
    for (const FixedPlanOdds& plan : plans)
        cheapest = std::min(cheapest, plan.odds.levels.front().attempts.front().cost);
    EXPECT_EQ(row.front(), cheapest);
    EXPECT_EQ(row.back(), GoldReaching(plans.back().odds, 0.999).high);

    // Reaching to the largest budget there is: rising still, and ending there.
    const std::vector<int64_t> widest = BudgetRow(plans, 40, INT64_MAX);
    ASSERT_EQ(widest.size(), 40u);
    EXPECT_TRUE(std::is_sorted(widest.begin(), widest.end()));
    EXPECT_EQ(widest.front(), cheapest);
    EXPECT_EQ(widest.back(), INT64_MAX);
}

// Every plan's curve rises with the budget, and the max-chance plan's is never
// below any fixed plan's, on exact and on rounded grids alike.
TEST(BudgetCurve, MaxChanceIsAboveEveryPlanAndEveryCurveRises) {
    for (const BudgetRequest& request :
         {Budget(FreshLevelState(6, false), 8), Budget(Midway(15, 3, 2000), 16)}) {
        const std::vector<FixedPlanOdds> plans = FixedPlansFrom(request);
        const BudgetCurve curve = CurveOf(MaxChancePlan(request), BudgetRow(plans, 30));
        ASSERT_EQ(curve.plans.size(), plans.size());
        for (std::size_t i = 0; i < curve.budgets.size(); ++i) {
            const ChanceBound best = curve.maxChance[i];
            EXPECT_LE(best.low, best.high);
            for (const std::vector<ChanceBound>& plan : curve.plans) {
                EXPECT_GE(best.low, plan[i].low - 1e-12) << curve.budgets[i];
                if (i > 0) {
                    EXPECT_GE(plan[i].low, plan[i - 1].low - 1e-12);
                }
            }
            if (i > 0) {
                EXPECT_GE(best.low, curve.maxChance[i - 1].low - 1e-12);
            }
        }
        EXPECT_NEAR(curve.maxChance.back().high, 1.0, 1e-3);
    }
}

}  // namespace
}  // namespace reinforce::analysis
