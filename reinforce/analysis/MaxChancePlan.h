#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/analysis/BudgetLevel.h"
#include "reinforce/analysis/BudgetTypes.h"

namespace reinforce::analysis {

// The plan that makes the chance of reaching the target within a budget as
// large as it can be, solved once for every budget (up to the request's
// maxBudget when it has one): the solar counts of each attempt and the special
// material of each level (switched, where the page allows it, only at the
// level's start), as a function of the level, the failures, the energy and the
// gold left. A certain attempt buys nothing. The levels are solved from the
// target back; of those after the first only their start is kept.
//
// Gold is counted on a grid (GridWidth). The plan is solved with every cost
// rounded up to the grid, so it fits for real and its chance is at least the
// low figure; the same solve with costs rounded down gives the high figure,
// which no plan can beat. Where the width divides every cost (a width of 1
// always does) the two agree and the answer is exact. Where they do not, the
// plan's low figure can fall below a fixed plan's exact chance; BetterStep
// (BudgetOdds.h) then takes the fixed plan. Ties go to the cheaper attempt;
// once the target is certain the plan is the one of least worst-case gold.
//
// Throws std::invalid_argument for an unsound request (see CheckBudgetRequest)
// and for a negative budget or gold left, or one above the request's maxBudget.
class MaxChancePlan {
public:
    explicit MaxChancePlan(const BudgetRequest& request);

    int64_t GridWidth() const { return m_nGridWidth; }
    bool Exact() const { return m_bExact; }
    // The least budget from which the plan is certain to reach the target; exact
    // when Exact(), else at most one step of the grid per attempt above it.
    int64_t SureBudget() const;

    ChanceBound Chance(int64_t budget) const;
    // The chance for each of a row of budgets, from the same solve.
    std::vector<ChanceBound> Curve(const std::vector<int64_t>& budgets) const;
    // The first attempt within the budget, and the special material it is made with.
    PlanStep FirstStep(int64_t budget) const;
    // The gold the plan spends on average, success or not.
    double ExpectedGold(int64_t budget) const;

    // The plan from a later state of the page (from the start's level to the
    // target) with some gold left. A state the solve reached is answered from
    // it in a few microseconds; any other (a later level, a switched special
    // material, counts the plan would not buy) solves its level once, as long
    // as the first level took, and keeps it for the states after it. At a
    // level's start the plan may switch the special material. Not to be called
    // from two threads at once.
    PlanStep StepFrom(const LevelState& state, int64_t goldLeft);

private:
    // The ways to start a level from a state, and each way's solve in both roundings.
    struct LevelSolve {
        std::vector<LevelState> ways;
        std::vector<BudgetLevel> low;
        std::vector<BudgetLevel> high;
        std::vector<Outlook> lowOutlooks;
        std::vector<Outlook> highOutlooks;
        std::optional<PlanStep> Answer(const LevelState& state, int64_t h, bool exact) const;
    };

    LevelSolve SolveLevel(const LevelState& state, bool maySwitch) const;
    void ChooseGrid();
    int64_t Steps(int64_t gold) const;

    BudgetRequest m_request;
    int64_t m_nGridWidth = 1;
    bool m_bExact = true;
    int64_t m_nTop = 0;  // gold steps held: up to the largest budget asked about
    // From the start of each later level with the better special material, then the target.
    std::vector<Outlook> m_vecLowFresh;
    std::vector<Outlook> m_vecHighFresh;
    LevelSolve m_first;
    std::optional<LevelSolve> m_cached;  // the level StepFrom solved last
};

}  // namespace reinforce::analysis
