#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/analysis/BudgetTypes.h"
#include "reinforce/analysis/FixedPlans.h"
#include "reinforce/analysis/MaxChancePlan.h"

namespace reinforce::analysis {

struct PlanChance {
    MaterialChoice choice;
    ChanceBound chance;
};

// Why the max chance's figures lie further apart than the precision asked
// for: the finest solve it allows took the most work there is
// (kMostEffort), the request fixed the grid, or a finer grid would not fit
// in memory (BudgetRequest::mostSteps). The figures are then the last
// solve's that fit.
enum class PrecisionShortfall { None, MostWork, FixedGrid, TooFine };

// Everything a budget answers.
struct BudgetAnswer {
    int64_t budget = 0;
    std::vector<PlanChance> plans;  // in the order of FixedPlansFrom
    PlanStep maxChance;             // the better step and its chance
    // Of the plan the step follows: none when that is a fixed plan over several levels.
    std::optional<double> expectedGold;
    SolveGrid grid;  // no widths when the answer was settled without a solve
    PrecisionShortfall shortfall = PrecisionShortfall::None;
};

// The answer where no solve is needed: below the least gold nothing reaches
// the target; where the least-expected-gold policy is certain, every plan
// that is certain too can only spend more on average, so the policy is the
// answer. None in between.
std::optional<BudgetAnswer> SettledAnswer(const BudgetRequest& request,
                                          const std::vector<FixedPlanOdds>& fixed, int64_t budget);

// The plans are the max-chance plan's own fixed plans (MaxChancePlan::FixedPlans).
BudgetAnswer AnswerBudget(const MaxChancePlan& plan, int64_t budget);

}  // namespace reinforce::analysis
