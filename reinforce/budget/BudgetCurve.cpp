#include "reinforce/budget/BudgetCurve.h"

#include <algorithm>
#include <utility>

#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {

namespace {

constexpr double kCurveCertainty = 0.999;

}  // namespace

std::vector<int64_t> BudgetRow(const std::vector<FixedPlanOdds>& plans, int points, int64_t reach) {
    int64_t first = kInt64Max;
    int64_t last = 0;
    for (const FixedPlanOdds& plan : plans) {
        first = std::min(first, plan.odds.levels.front().attempts.front().cost);
        if (plan.choice.plan == SolarPlan::Best)
            last = GoldReaching(plan.odds, kCurveCertainty).high;
    }
    last = std::max({last, first, reach});
    std::vector<int64_t> row;
    const int64_t steps = std::max(points - 1, 1);
    // In whole gold, split so that nothing passes 64 bits: first + span * i / steps.
    const int64_t span = last - first;
    for (int64_t i = 0; i <= steps; ++i) {
        const int64_t budget = first + span / steps * i + span % steps * i / steps;
        if (row.empty() || row.back() != budget) row.push_back(budget);
    }
    return row;
}

BudgetCurve CurveOf(const MaxChancePlan& plan, std::vector<int64_t> budgets) {
    BudgetCurve curve;
    curve.maxChance = plan.Curve(budgets);
    for (const FixedPlanOdds& fixed : plan.FixedPlans()) {
        curve.choices.push_back(fixed.choice);
        std::vector<ChanceBound>& row = curve.plans.emplace_back();
        for (const int64_t budget : budgets) row.push_back(ChanceWithin(fixed.odds, budget));
    }
    curve.budgets = std::move(budgets);
    curve.grid = plan.Grid();
    return curve;
}

}  // namespace reinforce::analysis
