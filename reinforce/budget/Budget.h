#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/OddsTypes.h"

// The budget solve's face: the question about a fixed amount of gold, the
// shape of its answer and how a long solve is followed and stopped. The tool
// and the window include nothing else of the solve.
namespace reinforce::analysis {

// What a budget solve may hold in memory by default: a few gigabytes at most.
inline constexpr int64_t kMaxBudgetSteps = 200'000'000;

// Reaching +range.toLevel from the current state with the gold at hand. An
// attempt is made only if its whole cost fits in what is left.
struct BudgetRequest {
    // From the current level as the page holds it; its choice is the page's
    // setting, compared with the max-chance plan. Its `special` binds every
    // plan, the least-expected-gold policy's and the max-chance plan's too:
    // none of them switches the special material (RangeRequest::special).
    RangeRequest range;
    // Gold per step of the grid the max-chance plan is solved on; 0 lets the
    // solve pick the finest it can afford.
    int64_t goldGrid = 0;
    // The largest budget the plan will be asked about; none for every budget.
    // The less gold, the smaller and finer the solve.
    std::optional<int64_t> maxBudget;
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
    // Of the plan the step follows: none when no attempt is made, or when that
    // plan spans several levels or is the low figure's own finer one.
    std::optional<double> expectedGold;
    SolveGrid grid;  // no widths when the answer was settled without a solve
    PrecisionShortfall shortfall = PrecisionShortfall::None;
};

// The chance of reaching the target against the budget, for a row of budgets:
// the max-chance plan's and each fixed plan's, in the order of the plans given.
struct BudgetCurve {
    std::vector<int64_t> budgets;
    std::vector<ChanceBound> maxChance;
    std::vector<MaterialChoice> choices;
    std::vector<std::vector<ChanceBound>> plans;  // one row per choice, one entry per budget
    SolveGrid grid;                               // of the max-chance plan's solve
};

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

// Which check a budget question fails, with the figures it fails by, for
// each front end to word in its own language.
struct BudgetRefusal {
    enum class Check {
        Level,           // the start or a later level is unsound: `levelProblem` says how
        Target,          // the target is not from +(`from` + 1) to +25
        NegativePrice,   // a price below 0
        NegativeGrid,    // a gold grid below 0
        NoSteps,         // a solve allowed less than one step of gold
        NegativeBudget,  // a budget below 0
        SureChance,      // the chance to be sure of is not above 0 and at most 1
        GoldPastLimit,   // a plan's gold can pass kInt64Max, where it is no longer exact
        TooFine,         // a grid of `grid` gold per step would not fit in memory
    };
    Check check = Check::Level;
    int from = 0;
    int64_t grid = 0;
    // The odds' own words (CheckRangeRequest), for Check::Level.
    std::string levelProblem = {};
    bool operator==(const BudgetRefusal&) const = default;
};

struct BudgetSolution {
    std::optional<BudgetRefusal> refusal;  // set, the rest is empty
    std::optional<BudgetAnswer> answer;
    std::optional<BudgetCurve> curve;
    std::optional<SureBudgets> sure;
};

// What the solve throws where it refuses a question it was handed unchecked.
struct BudgetRefused : std::invalid_argument {
    explicit BudgetRefused(BudgetRefusal why)
        : std::invalid_argument("the budget question is refused"), refusal(std::move(why)) {}
    BudgetRefusal refusal;
};

// None where the request is sound: the start state as CheckLevelRequest wants
// it, the target from the start's level + 1 to +25, the fixed counts within
// every level's maxima, no negative price, grid, steps or largest budget.
std::optional<BudgetRefusal> RefuseBudgetRequest(const BudgetRequest& request);

// None for a budget from 0.
std::optional<BudgetRefusal> RefuseBudget(int64_t budget);

// Answers the question from one pass over the fixed plans, or says why it
// does not (BudgetSolution::refusal): an unsound request or budget, a chance
// to be sure of outside (0, 1], prices at which a fixed plan's gold is no
// longer exact (GoldIsExact), or a grid that would not fit in memory. The
// answer for the gold at hand is solved for that gold alone, so a curve asked
// beside it does not change it; where the answer needs no solve
// (SettledAnswer) it comes at once, and a curve that ends within the budget
// is read from the answer's solve. Throws SolveCancelled when the hooks cancel
// it. The progress the hooks are told rises from 0 to 1 once over all the
// solves the question takes.
BudgetSolution SolveBudget(const BudgetQuestion& question, const SolveHooks& hooks = {});

// Whether the figures of the max chance are one: the steps divide every cost,
// or both roundings gave the same chance.
bool FiguresExact(const BudgetAnswer& answer);

// Why the max-chance step follows its fixed plan (PlanStep::fixedPlan): that
// plan's chance is surely the higher, or both are certain and it spends the
// least gold on average.
enum class FollowedFor { HigherChance, LeastGold };
FollowedFor WhyFollowed(const PlanStep& step);

}  // namespace reinforce::analysis
