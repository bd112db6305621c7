#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "reinforce/Saturating.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/budget/BudgetCurve.h"
#include "reinforce/budget/BudgetOdds.h"
#include "reinforce/budget/MaxChancePlan.h"
#include "reinforce/budget/ProgressShares.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {

namespace {

// The least budget in [from, to] whose chance (rising with the budget) is at
// least `wanted`; `to` when none is below it.
int64_t LeastReaching(int64_t from, int64_t to, double wanted,
                      const std::function<double(int64_t)>& chance) {
    while (from < to) {
        const int64_t middle = from + (to - from) / 2;
        if (chance(middle) >= wanted)
            to = middle;
        else
            from = middle + 1;
    }
    return to;
}

SureBudgets SureOf(const BudgetRequest& asked, const std::vector<FixedPlanOdds>& fixed,
                   double wanted, const SolveHooks& hooks) {
    SureBudgets sure;
    sure.chance = wanted;
    const FixedPlanOdds* policy = nullptr;
    for (const FixedPlanOdds& plan : fixed)
        if (plan.choice.plan == SolarPlan::Best) policy = &plan;
    int64_t worst = 0;
    for (const LevelOdds& level : policy->odds.levels)
        worst = SatAdd(worst, level.attempts.back().goldSpent);
    const auto within = [&](int64_t budget) { return ChanceWithin(policy->odds, budget); };
    sure.policy.low = LeastReaching(0, worst, wanted, [&](int64_t b) { return within(b).high; });
    sure.policy.high = LeastReaching(0, worst, wanted, [&](int64_t b) { return within(b).low; });
    BudgetRequest request = asked;
    request.maxBudget = sure.policy.high;
    const MaxChancePlan plan(request, {}, fixed, hooks);
    const int64_t least = std::min(LeastGold(request), sure.policy.high);
    sure.maxChance.low = LeastReaching(least, sure.policy.high, wanted,
                                       [&](int64_t b) { return plan.Chance(b).high; });
    sure.maxChance.high = LeastReaching(least, sure.policy.high, wanted,
                                        [&](int64_t b) { return plan.Chance(b).low; });
    return sure;
}

// A round's figures' effort, at least twice and at most sixteen times the
// last's (NextEffort), up to the most.
constexpr double kLeastEffortStep = 2.0;
constexpr double kMostEffortStep = 16.0;
// The figures' width falls about as this power of their work (measured on
// the budget table's ranges).
constexpr double kWidthPower = 0.6;

// The figures' effort of the round after one at `effort` that left them
// `width` apart: enough to come within the precision asked, with a margin
// for the "about".
double NextEffort(double effort, double width, double precision) {
    const double step = 1.2 * std::pow(width / precision, 1.0 / kWidthPower);
    return std::min(kMostEffort, effort * std::clamp(step, kLeastEffortStep, kMostEffortStep));
}

// The most work the answer's solves may take, in solves of the default
// effort: every round at the least step up to the most effort.
double AnswerWork(const BudgetQuestion& question) {
    double effort = question.request.figureEffort;
    double work = effort;
    if (question.precision)
        while (effort < kMostEffort) {
            effort = std::min(kMostEffort, effort * kLeastEffortStep);
            work += effort;
        }
    return work;
}

// Whether either of a solve's figures is on a finer grid than another's at
// some level: the low one may be solved apart only from the second round on,
// on the grid the high one already had.
bool Finer(const SolveGrid& grid, const SolveGrid& than) {
    for (std::size_t i = 0; i < grid.highWidths.size(); ++i)
        if (grid.highWidths[i] < than.highWidths[i] || grid.lowWidths[i] < than.lowWidths[i])
            return true;
    return false;
}

// Each solve's figures bracket the same chance: the higher low figure with
// its step, and the lower high figure.
void Narrow(BudgetSolution& solution, BudgetAnswer answer) {
    if (solution.answer) {
        const BudgetAnswer& before = *solution.answer;
        const bool highBefore = before.maxChance.chance.high < answer.maxChance.chance.high;
        const double high =
            highBefore ? before.maxChance.chance.high : answer.maxChance.chance.high;
        std::vector<int64_t> highWidths =
            highBefore ? before.grid.highWidths : answer.grid.highWidths;
        if (answer.maxChance.chance.low < before.maxChance.chance.low) answer = before;
        answer.maxChance.chance.high = high;
        answer.grid.highWidths = std::move(highWidths);
    }
    solution.answer = std::move(answer);
}

// Before any work: the request, the budget and the chance to be sure of.
std::optional<BudgetRefusal> RefuseQuestion(const BudgetQuestion& question) {
    if (std::optional<BudgetRefusal> refusal = RefuseBudgetRequest(question.request))
        return refusal;
    if (question.budget)
        if (std::optional<BudgetRefusal> refusal = RefuseBudget(*question.budget)) return refusal;
    if (question.sure && !(*question.sure > 0.0 && *question.sure <= 1.0))
        return BudgetRefusal{.check = BudgetRefusal::Check::SureChance};
    return std::nullopt;
}

// Each fixed plan's gold counted exactly, or its chances within a budget are not.
std::optional<BudgetRefusal> RefuseGold(const std::vector<FixedPlanOdds>& fixed) {
    for (const FixedPlanOdds& plan : fixed)
        if (!GoldIsExact(plan.odds))
            return BudgetRefusal{.check = BudgetRefusal::Check::GoldPastLimit};
    return std::nullopt;
}

std::vector<int64_t> CurveBudgets(const BudgetQuestion& question,
                                  const std::vector<FixedPlanOdds>& fixed) {
    if (question.curvePoints <= 0) return {};
    std::vector<int64_t> budgets = BudgetRow(fixed, question.curvePoints);
    if (question.curveReach > budgets.back() && question.curveReach / 2 <= budgets.back())
        budgets = BudgetRow(fixed, question.curvePoints, question.curveReach);
    return budgets;
}

// The figures' effort of the round after one (`narrower` when it narrowed the
// bracket), or none where the rounds end: the answer then says why, if it
// falls short of the precision. `fitted` is the effort of the last round
// whose steps fit.
std::optional<double> NextRound(BudgetAnswer& answer, const BudgetQuestion& question,
                                const BudgetRequest& request, bool narrower, double& fitted) {
    const ChanceBound chance = answer.maxChance.chance;
    if (!question.precision || chance.high - chance.low <= *question.precision || answer.grid.exact)
        return std::nullopt;
    if (request.goldGrid > 0) {
        answer.shortfall = PrecisionShortfall::FixedGrid;
        return std::nullopt;
    }
    if (narrower) {
        if (request.figureEffort >= kMostEffort) {
            answer.shortfall = PrecisionShortfall::MostWork;
            return std::nullopt;
        }
        fitted = request.figureEffort;
        return NextEffort(request.figureEffort, chance.high - chance.low, *question.precision);
    }
    // Too fine to fit: a smaller step up from the last round that did.
    if (request.figureEffort >= fitted * kLeastEffortStep * kLeastEffortStep)
        return std::sqrt(fitted * request.figureEffort);
    answer.shortfall = PrecisionShortfall::TooFine;
    return std::nullopt;
}

// The answer for the gold at hand, solved in rounds of more of the figures'
// effort while the precision asks for it; and the curve from its solve where
// the curve ends within the budget.
void SolveAnswer(const BudgetQuestion& question, const std::vector<FixedPlanOdds>& fixed,
                 const std::vector<int64_t>& budgets, ProgressShares& shares, double answerWork,
                 BudgetSolution& solution) {
    BudgetRequest request = question.request;
    request.maxBudget = *question.budget;
    std::optional<SolveGrid> last;
    double fitted = request.figureEffort;
    for (;;) {
        std::optional<MaxChancePlan> finer;
        answerWork -= request.figureEffort;
        try {
            finer.emplace(request, std::vector<int64_t>{}, fixed,
                          shares.Next(request.figureEffort));
        } catch (const BudgetRefused& refused) {
            // Steps too fine to hold: the answer so far is the one.
            if (!solution.answer || refused.refusal.check != BudgetRefusal::Check::TooFine) throw;
            solution.answer->shortfall = PrecisionShortfall::TooFine;
            break;
        }
        const MaxChancePlan& plan = *finer;
        // No finer than the last where the finer steps would not fit: the same answer.
        const bool narrower = !last || Finer(plan.Grid(), *last);
        if (narrower) {
            last = plan.Grid();
            Narrow(solution, AnswerBudget(plan, *question.budget));
        }
        if (!budgets.empty() && budgets.back() <= *question.budget)
            solution.curve = CurveOf(plan, budgets);
        const std::optional<double> effort =
            NextRound(*solution.answer, question, request, narrower, fitted);
        if (!effort) break;
        request.figureEffort = *effort;
    }
    shares.Skip(std::max(answerWork, 0.0));
}

// A sound question's answer, curve and least budgets for a chance, in that
// order, the progress shared out over the solves they take.
BudgetSolution Solved(const BudgetQuestion& question, const std::vector<FixedPlanOdds>& fixed,
                      const SolveHooks& hooks) {
    std::vector<int64_t> budgets = CurveBudgets(question, fixed);
    BudgetSolution solution;
    BudgetRequest request = question.request;
    if (question.budget) solution.answer = SettledAnswer(request, fixed, *question.budget);
    const bool solveAnswer = question.budget && !solution.answer;
    const bool curveAlone =
        !budgets.empty() && !(solveAnswer && budgets.back() <= *question.budget);
    const double answerWork = solveAnswer ? AnswerWork(question) : 0.0;
    ProgressShares shares(hooks,
                          answerWork + (question.sure ? 1.0 : 0.0) + (curveAlone ? 1.0 : 0.0));
    if (solveAnswer) SolveAnswer(question, fixed, budgets, shares, answerWork, solution);
    if (question.sure) solution.sure = SureOf(request, fixed, *question.sure, shares.Next(1.0));
    if (curveAlone) {
        request.maxBudget = budgets.back();
        solution.curve =
            CurveOf(MaxChancePlan(request, {}, fixed, shares.Next(1.0)), std::move(budgets));
    }
    return solution;
}

}  // namespace

BudgetSolution SolveBudget(const BudgetQuestion& question, const SolveHooks& hooks) {
    BudgetSolution refused;
    refused.refusal = RefuseQuestion(question);
    if (refused.refusal) return refused;
    const std::vector<FixedPlanOdds> fixed = FixedPlansFrom(question.request);
    refused.refusal = RefuseGold(fixed);
    if (refused.refusal) return refused;
    try {
        return Solved(question, fixed, hooks);
    } catch (const BudgetRefused& refusal) {
        refused.refusal = refusal.refusal;
        return refused;
    }
}

}  // namespace reinforce::analysis
