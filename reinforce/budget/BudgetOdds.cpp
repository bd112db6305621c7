#include "reinforce/budget/BudgetOdds.h"

namespace reinforce::analysis {

namespace {

std::vector<PlanChance> PlanChances(const std::vector<FixedPlanOdds>& fixed, int64_t budget) {
    std::vector<PlanChance> plans;
    for (const FixedPlanOdds& plan : fixed)
        plans.push_back({plan.choice, ChanceWithin(plan.odds, budget)});
    return plans;
}

}  // namespace

std::optional<BudgetAnswer> SettledAnswer(const BudgetRequest& request,
                                          const std::vector<FixedPlanOdds>& fixed, int64_t budget) {
    BudgetAnswer answer;
    answer.budget = budget;
    answer.plans = PlanChances(fixed, budget);
    if (budget < LeastGold(request)) {
        // No attempt is made, so nothing is spent on one: no expected gold to show.
        answer.maxChance.special = request.range.first.state.special;
        return answer;
    }
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        if (fixed[i].choice.plan != SolarPlan::Best || answer.plans[i].chance.low < 1.0) continue;
        const LevelOdds& first = fixed[i].odds.levels.front();
        answer.maxChance.chance = {1.0, 1.0};
        answer.maxChance.attempt = true;
        answer.maxChance.counts = first.attempts.front().counts;
        answer.maxChance.special = first.special;
        answer.maxChance.fixedPlan = fixed[i].choice;
        answer.expectedGold = fixed[i].odds.expectedGold;
        return answer;
    }
    return std::nullopt;
}

BudgetAnswer AnswerBudget(const MaxChancePlan& plan, int64_t budget) {
    const std::vector<FixedPlanOdds>& fixed = plan.FixedPlans();
    if (std::optional<BudgetAnswer> settled = SettledAnswer(plan.Request(), fixed, budget)) {
        settled->grid = plan.Grid();
        return *settled;
    }
    BudgetAnswer answer;
    answer.budget = budget;
    answer.plans = PlanChances(fixed, budget);
    answer.maxChance = BetterStep(plan.FirstStep(budget), fixed, budget);
    answer.expectedGold = plan.ExpectedGold(budget);
    for (const FixedPlanOdds& other : fixed)
        if (answer.maxChance.fixedPlan == other.choice)
            answer.expectedGold = ExpectedGoldWithin(other.odds, budget);
    if (!answer.maxChance.attempt) answer.expectedGold.reset();
    answer.grid = plan.Grid();
    return answer;
}

bool FiguresExact(const BudgetAnswer& answer) {
    return answer.grid.exact || answer.maxChance.chance.low == answer.maxChance.chance.high;
}

}  // namespace reinforce::analysis
