#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/analysis/BudgetTypes.h"
#include "reinforce/analysis/FixedPlans.h"
#include "reinforce/analysis/MaxChancePlan.h"

namespace reinforce::analysis {

// The chance of reaching the target against the budget, for a row of budgets:
// the max-chance plan's and each fixed plan's, in the order of the plans given.
struct BudgetCurve {
    std::vector<int64_t> budgets;
    std::vector<ChanceBound> maxChance;
    std::vector<MaterialChoice> choices;
    std::vector<std::vector<ChanceBound>> plans;  // one row per choice, one entry per budget
    SolveGrid grid;                               // of the max-chance plan's solve
};

// `points` budgets evenly spread from the cheapest first attempt of the plans
// to the gold with which the least-expected-gold policy reaches the target
// with 99.9 % (the high end of its bracket), or to `reach` if that is more;
// never fewer than two unless the two ends meet.
std::vector<int64_t> BudgetRow(const std::vector<FixedPlanOdds>& plans, int points,
                               int64_t reach = 0);

// The curve for the budgets, all from one solve: the max chance and the
// plan's fixed plans (MaxChancePlan::FixedPlans).
BudgetCurve CurveOf(const MaxChancePlan& plan, std::vector<int64_t> budgets);

}  // namespace reinforce::analysis
