#include "reinforce/analysis/BudgetSolve.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "reinforce/analysis/MaxChancePlan.h"

namespace reinforce::analysis {

BudgetSolution SolveBudget(const BudgetQuestion& question, const SolveHooks& hooks) {
    if (const std::string problem = CheckBudgetRequest(question.request); !problem.empty())
        throw std::invalid_argument(problem);
    if (question.budget)
        if (const std::string problem = CheckBudget(*question.budget); !problem.empty())
            throw std::invalid_argument(problem);
    const std::vector<FixedPlanOdds> fixed = FixedPlansFrom(question.request);
    std::vector<int64_t> budgets;
    if (question.curvePoints > 0) {
        budgets = BudgetRow(fixed, question.curvePoints);
        if (question.curveReach > budgets.back() && question.curveReach / 2 <= budgets.back())
            budgets = BudgetRow(fixed, question.curvePoints, question.curveReach);
    }
    BudgetSolution solution;
    BudgetRequest request = question.request;
    if (question.budget) {
        solution.answer = SettledAnswer(request, fixed, *question.budget);
        if (!solution.answer) {
            request.maxBudget = *question.budget;
            for (;;) {
                const MaxChancePlan plan(request, {}, fixed, hooks);
                BudgetAnswer answer = AnswerBudget(plan, *question.budget);
                if (!budgets.empty() && budgets.back() <= *question.budget)
                    solution.curve = CurveOf(plan, budgets);
                // Each solve's figures bound the same chance: the higher low
                // figure with its step, and the lower high figure.
                if (solution.answer) {
                    const double high = std::min(answer.maxChance.chance.high,
                                                 solution.answer->maxChance.chance.high);
                    if (answer.maxChance.chance.low < solution.answer->maxChance.chance.low)
                        answer = *solution.answer;
                    answer.maxChance.chance.high = high;
                }
                solution.answer = std::move(answer);
                const ChanceBound chance = solution.answer->maxChance.chance;
                if (!question.precision || chance.high - chance.low <= *question.precision ||
                    solution.answer->grid.exact || request.goldGrid > 0 ||
                    request.effort >= kMostEffort)
                    break;
                request.effort *= 4.0;
            }
            request.effort = question.request.effort;
        }
    }
    if (!budgets.empty() && !solution.curve) {
        request.maxBudget = budgets.back();
        solution.curve = CurveOf(MaxChancePlan(request, {}, fixed, hooks), std::move(budgets));
    }
    return solution;
}

}  // namespace reinforce::analysis
