#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/analysis/OddsTypes.h"

// The questions about a fixed amount of gold and the shape of their answers,
// shared by the terminal tool and the analysis window.
namespace reinforce::analysis {

// What a budget solve may hold in memory by default: a few gigabytes at most.
inline constexpr int64_t kMaxBudgetSteps = 200'000'000;

// Reaching +range.toLevel from the current state with the gold at hand. An
// attempt is made only if its whole cost fits in what is left.
struct BudgetRequest {
    // From the current level as the page holds it; its choice is the page's
    // setting, compared with the max-chance plan, and `special` is for the
    // fixed plans.
    RangeRequest range;
    // Gold per step of the grid the max-chance plan is solved on; 0 lets the
    // solve pick the finest it can afford.
    int64_t goldGrid = 0;
    // The largest budget the plan will be asked about; none for every budget.
    // The less gold, the smaller and finer the solve.
    std::optional<int64_t> maxBudget;
    // The work the solve may spend on its grid where it picks it, times the
    // default: more for finer grids and a narrower bracket.
    double effort = 1.0;
    // The work the figures' own finer solve may spend, times what one
    // rounding of the plan takes (MaxChancePlan): above 1, the low figure is
    // solved there too, apart from the plan, for a narrower bracket.
    double figureEffort = 1.0;
    // The most steps of gold one level's solve may hold, for its values and
    // choices: a grid that needs more is too fine to solve.
    int64_t mostSteps = kMaxBudgetSteps;
    bool operator==(const BudgetRequest&) const = default;
};

// The gold grid a max-chance answer was solved on: the gold per step at each
// level from the first, and whether the figures are exact (both roundings
// agree); each figure's own, finer where the answer is not exact (the low
// figure's only where more work was asked for it). No widths where the answer
// needed no solve.
struct SolveGrid {
    std::vector<int64_t> widths;
    bool exact = true;
    std::vector<int64_t> highWidths;
    std::vector<int64_t> lowWidths;
    bool operator==(const SolveGrid&) const = default;
};

// What a long solve reports and how it is stopped: `progress` hears the
// share done, from 0 to 1; `cancelled` is asked between the levels' solves
// and, once it says yes, the solve ends with SolveCancelled.
struct SolveHooks {
    std::function<void(double)> progress;
    std::function<bool()> cancelled;
};

struct SolveCancelled : std::runtime_error {
    SolveCancelled() : std::runtime_error("the solve was cancelled") {}
};

// A chance known to lie within [low, high] (a bracket); exact when the two
// are equal.
struct ChanceBound {
    double low = 0.0;
    double high = 0.0;
    bool operator==(const ChanceBound&) const = default;
};

// A fixed plan's odds from the request's start.
struct FixedPlanOdds {
    MaterialChoice choice;
    RangeOdds odds;
};

// What the max-chance plan does from a state with some gold left: the attempt
// it makes there.
struct PlanStep {
    ChanceBound chance;    // of reaching the target from here
    bool attempt = false;  // false when no attempt can reach the target any more
    SolarCounts counts;    // for the attempt
    bool special = false;  // the special material as the attempt uses it
    // Set when this fixed plan (or the least-expected-gold policy) is surely
    // likelier within the gold than the grid's plan, which rounding left short:
    // the step is then that plan's (see BetterStep).
    std::optional<MaterialChoice> fixedPlan;
};

}  // namespace reinforce::analysis
