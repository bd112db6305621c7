#pragma once

#include <cstdint>
#include <optional>

#include "reinforce/analysis/BudgetCurve.h"
#include "reinforce/analysis/BudgetOdds.h"
#include "reinforce/analysis/BudgetTypes.h"

namespace reinforce::analysis {

// A budget question as the tool and the window ask it: the answer for the
// gold at hand, the curve over a row of budgets, or both.
struct BudgetQuestion {
    BudgetRequest request;          // its maxBudget is the solve's to set
    std::optional<int64_t> budget;  // the gold at hand
    int curvePoints = 0;            // budgets on the curve (BudgetRow); no curve for 0
    // The curve reaches this gold too, unless it lies more than twice as far
    // as the curve's own end (BudgetRow).
    int64_t curveReach = 0;
    // The widest bracket wanted for the answer's max chance (0.005: half a
    // percentage point): the answer is solved again with more of the
    // figures' effort (BudgetRequest::figureEffort), as much as the width
    // says is needed, while it is wider, up to kMostEffort or until their
    // steps would be too fine to hold, each solve narrowing the bracket of
    // those before;
    // where it stays wider the answer says why (PrecisionShortfall). None:
    // the default effort.
    std::optional<double> precision;
    // The chance (0.9: 90 %) whose least budget is asked for (SureBudgets).
    std::optional<double> sure;
};

// The least budget at which a plan reaches a chance, known to lie in [low,
// high]: from `high` on its chance is surely at least that, below `low` surely
// not. For the max-chance plan from its low figure (reached for real) and its
// high one (no plan passes it); for the least-expected-gold policy from its
// bracket.
struct SureBudgets {
    double chance = 0.0;
    GoldBound maxChance;
    GoldBound policy;
};

inline constexpr double kMostEffort = 256.0;

struct BudgetSolution {
    std::optional<BudgetAnswer> answer;
    std::optional<BudgetCurve> curve;
    std::optional<SureBudgets> sure;
};

// Answers the question from one pass over the fixed plans. The answer for
// the gold at hand is solved for that gold alone, so a curve asked beside it
// does not change it; where the answer needs no solve (SettledAnswer) it
// comes at once, and a curve that ends within the budget is read from the
// answer's solve. Throws std::invalid_argument for an unsound request or a
// negative budget, or where a grid would not fit in memory, and
// SolveCancelled when the hooks cancel it. The progress the hooks are told
// rises from 0 to 1 once over all the solves the question takes.
BudgetSolution SolveBudget(const BudgetQuestion& question, const SolveHooks& hooks = {});

}  // namespace reinforce::analysis
