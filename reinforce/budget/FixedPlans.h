#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reinforce/budget/Budget.h"
#include "reinforce/odds/OddsTypes.h"

// The plans of fixed materials a budget answer compares, and what they reach
// within a budget: below the max-chance plan, which takes them as its floor.
namespace reinforce::analysis {

// One cheapest attempt at each level, the special material switched off where
// the page allows it, unless the request keeps it: no budget below it reaches
// the target.
int64_t LeastGold(const BudgetRequest& request);

// The levels of the request played with one fixed choice (or the
// least-expected-gold policy, SolarPlan::Best), for AnalyseRange.
RangeRequest FixedPlanRange(const BudgetRequest& request, const MaterialChoice& choice);

// The chance that the gold of a fixed plan stays within the budget: exact for one
// level, near the least and the most the levels can take and for bins one gold
// wide, else bracketed by the bins' rounding.
ChanceBound ChanceWithin(const RangeOdds& odds, int64_t budget);

// No solar material, the most, the request's own fixed counts when it has
// them, then the least-expected-gold policy.
std::vector<FixedPlanOdds> FixedPlansFrom(const BudgetRequest& request);

// The max-chance step with `gold` left: the grid plan's, or the first attempt
// of a fixed plan whose chance is surely higher (see PlanStep::fixedPlan), with
// that chance as the low figure. Taking the better one at every step is itself
// a plan, and at least as likely as either.
PlanStep BetterStep(const PlanStep& grid, const std::vector<FixedPlanOdds>& fixed, int64_t gold);

// The gold a fixed plan spends on average when it stops at the first attempt
// the gold cannot pay: exact for one level; none for several, whose bins do
// not tell it.
std::optional<double> ExpectedGoldWithin(const RangeOdds& odds, int64_t gold);

}  // namespace reinforce::analysis
