#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/budget/Budget.h"
#include "reinforce/budget/FixedPlans.h"
#include "reinforce/budget/MaxChancePlan.h"

namespace reinforce::analysis {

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
