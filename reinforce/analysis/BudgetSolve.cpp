#include "reinforce/analysis/BudgetSolve.h"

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
            const MaxChancePlan plan(request, {}, fixed, hooks);
            solution.answer = AnswerBudget(plan, *question.budget);
            if (!budgets.empty() && budgets.back() <= *question.budget)
                solution.curve = CurveOf(plan, budgets);
        }
    }
    if (!budgets.empty() && !solution.curve) {
        request.maxBudget = budgets.back();
        solution.curve = CurveOf(MaxChancePlan(request, {}, fixed, hooks), std::move(budgets));
    }
    return solution;
}

}  // namespace reinforce::analysis
