#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reinforce/analysis/BudgetTypes.h"
#include "reinforce/analysis/MaxChancePlan.h"
#include "reinforce/analysis/OddsTypes.h"

namespace reinforce::analysis {

// The message, or empty when the request is sound: the start state as
// CheckLevelRequest wants it, the target from the next level to +25, the
// fixed counts within every level's maxima, no negative price and no negative grid.
std::string CheckBudgetRequest(const BudgetRequest& request);

// The message for a negative budget, or empty.
std::string CheckBudget(int64_t budget);

// The levels of the request played with one fixed choice (or the
// least-expected-gold policy, SolarPlan::Best), for AnalyseRange.
RangeRequest FixedPlanRange(const BudgetRequest& request, const MaterialChoice& choice);

// The chance that the gold of a fixed plan stays within the budget: exact for one
// level and for bins one gold wide, else bracketed by the bins' rounding.
ChanceBound ChanceWithin(const RangeOdds& odds, int64_t budget);

struct PlanChance {
    MaterialChoice choice;
    ChanceBound chance;
};

// Everything a budget answers, from one solve of the max-chance plan.
struct BudgetAnswer {
    int64_t budget = 0;
    // No solar material, the most, the request's own fixed counts when it has
    // them, then the least-expected-gold policy.
    std::vector<PlanChance> plans;
    PlanStep maxChance;  // its chance and its first attempt
    double expectedGold = 0.0;
    int64_t gridWidth = 1;
    bool exact = true;
};
BudgetAnswer AnswerBudget(const BudgetRequest& request, const MaxChancePlan& plan, int64_t budget);

}  // namespace reinforce::analysis
