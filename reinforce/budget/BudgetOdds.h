#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/budget/Budget.h"
#include "reinforce/budget/FixedPlans.h"
#include "reinforce/budget/MaxChancePlan.h"

namespace reinforce::analysis {

// The answer where no solve is needed: below the least gold nothing reaches
// the target; where the least-expected-gold policy is certain, every plan
// that is certain too can only spend more on average, so the policy is the
// answer. None in between.
std::optional<BudgetAnswer> SettledAnswer(const BudgetRequest& request,
                                          const std::vector<FixedPlanOdds>& fixed, int64_t budget);

// The plans are the max-chance plan's own fixed plans (MaxChancePlan::FixedPlans).
BudgetAnswer AnswerBudget(const MaxChancePlan& plan, int64_t budget);

}  // namespace reinforce::analysis
