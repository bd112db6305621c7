#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "reinforce/budget/Budget.h"
#include "reinforce/budget/BudgetLevel.h"
#include "reinforce/budget/DenseFigure.h"
#include "reinforce/budget/FixedPlans.h"
#include "reinforce/kernels/SolveThreads.h"

namespace reinforce::analysis {

// The plan that makes the chance of reaching the target within a budget as
// large as it can be, solved once for every budget (up to the request's
// maxBudget when it has one): the solar counts of each attempt and the special
// material of each level (switched, where the page allows it, only at the
// level's start), as a function of the level, the failures, the energy and the
// gold left. A certain attempt buys nothing. The levels are solved from the
// target back; of those after the first only their start is kept.
//
// Gold is counted on a grid of its own at each level (GridWidths), chosen from
// the level's costs and its work (LevelGrids). The plan is solved with every
// cost rounded up to its level's grid, so it fits for real and its chance is
// at least the low figure; the same solve with costs rounded down gives the
// high figure, which no plan can beat. The figures are solved on finer grids
// of their own (Grid, DenseFigure), each in a thread beside the
// plan's: rounded down for the high figure, rounded up for a low figure that
// the best plan on them reaches for real, whose first attempt FirstStep
// takes where it is likelier than the plan's. A level reads the outlook of the
// following level at the gold rounded down to that level's grid for the low
// figure and up for the high one. Where each width divides every cost of its
// level and the following level's width (widths of 1 always do) the two agree and
// the answer is exact. Where they do not, the plan's low figure can fall below
// a fixed plan's exact chance; Chance then gives the fixed plan's and
// BetterStep (FixedPlans.h) takes its first attempt. Of attempts with the same
// chance (SameChance) the plan takes the one of least expected gold, certain
// ones included: with more gold than certainty needs, the certain plan that
// spends least on average.
//
// Throws BudgetRefused for an unsound request (see RefuseBudgetRequest)
// and for a negative budget or gold left, or one above the request's maxBudget.
class MaxChancePlan {
public:
    explicit MaxChancePlan(const BudgetRequest& request);
    // Solved on the given gold per step for each level from the start's to the
    // one before the target (none: chosen as above, or the request's goldGrid
    // for every level); throws std::invalid_argument for a missing or
    // non-positive width.
    MaxChancePlan(const BudgetRequest& request, std::vector<int64_t> gridWidths);
    // With the request's fixed plans as FixedPlansFrom gave them, and the
    // hooks told of each level solved.
    MaxChancePlan(const BudgetRequest& request, std::vector<int64_t> gridWidths,
                  std::vector<FixedPlanOdds> fixed, const SolveHooks& hooks);

    const BudgetRequest& Request() const { return m_request; }
    SolveGrid Grid() const {
        return {m_widths, m_exact, m_figureWidths, m_lowFigure ? m_figureWidths : m_widths};
    }

    // The coarsest of the levels' grids.
    int64_t GridWidth() const;
    // Gold per step at each level from the start's; the budget is read on the first.
    const std::vector<int64_t>& GridWidths() const { return m_widths; }
    bool Exact() const { return m_exact; }
    // The least budget from which the plan is certain to reach the target; exact
    // when Exact(), else at most one step of its level's grid per attempt above it.
    int64_t SureBudget() const;

    // The max chance within the budget: at least the low figures of the
    // grid's plan, of the figures' finer one and of each fixed plan
    // (FixedPlans; BetterStep follows the fixed one where it is surely
    // likelier), at most the high figure, and none short of the gold of one
    // cheapest attempt at each level.
    ChanceBound Chance(int64_t budget) const;
    // The chance for each of a row of budgets, from the same solve.
    std::vector<ChanceBound> Curve(const std::vector<int64_t>& budgets) const;
    // The plan within the budget: its first attempt, the special material it
    // is made with, and its own chance. The first attempt's cost is taken
    // from the gold as it is, only what follows it on the grid: of the first
    // attempts that fit, the one that does best that way; unless the best
    // plan on the figures' finer grid is likelier still, and then its first.
    PlanStep FirstStep(int64_t budget) const;
    // The gold that plan spends on average, success or not; none for the
    // finer grid's plan, whose gold is not weighed.
    std::optional<double> ExpectedGold(int64_t budget) const;
    // One cheapest attempt at each level: no budget below it reaches the target.
    int64_t LeastGold() const { return m_leastGold; }
    // The fixed plans from the request's start, as FixedPlansFrom gives them.
    const std::vector<FixedPlanOdds>& FixedPlans() const { return m_fixed; }

private:
    // The solves of a level: the plan, and the figures' in either rounding.
    enum class Pass { Plan, Low, High };

    // The ways to start a level from a state, the plan's solve of each (costs
    // rounded up) and each way's outlook in both roundings, each on its grid.
    struct LevelSolve {
        std::vector<LevelState> ways;
        std::vector<BudgetLevel> low;
        std::vector<Outlook> lowOutlooks;
        std::vector<Outlook> highOutlooks;
        int64_t lowWidth = 1;
        int64_t highWidth = 1;
        // The plan's step from the level's start with some gold left.
        PlanStep StartStep(int64_t gold, bool exact) const;
    };
    // What the constructor's steps share while the plan and its figures are solved.
    struct Solving;

    // A first attempt and what the plan does after it.
    struct Opening {
        PlanStep step;
        std::optional<double> gold;
    };

    std::vector<LevelState> WaysFrom(const LevelState& state, bool maySwitch) const;
    void RequireWidths() const;
    // Chooses the grids, and the figures' too where the low figure may be
    // solved apart on them; else returns what chooses the figures' grids.
    std::function<void()> ChooseAllGrids(SolveThreads& threads);
    double SolvesToReport() const;
    // The figures in threads of their own, and the threads lent to the high one.
    void StartFigures(Solving& solving);
    // In its thread: the figures' grids where they are chosen there, then the
    // high figure; its hands closed once it ends.
    std::vector<DenseFigure> SolveHighFigure(Solving& solving);
    // The plan from the start of each level after the first, from the target back.
    void SolveLaterLevels(Solving& solving);
    // Once the plan is solved this thread lends the high figure a hand where
    // it is alone, then takes the figures as they come.
    void GatherFigures(Solving& solving);
    LevelSolve SolveLevel(const LevelState& state) const;
    // A level's ways laid out on the figures' grid for its figures, with
    // what follows them, or its band where that is solved beside them.
    struct FigureLayout;
    struct FigureLevel;
    FigureLevel LayOutFigures(int level, std::vector<LevelState> ways, Pass pass, bool firsts,
                              Outlook following) const;
    // The band of what the level after `upstream` reads of its figures.
    Outlook FollowingBand(const FigureLevel& upstream, Pass pass) const;
    // The figures of levels laid out one after another, swept as a chain
    // (SolveDenseChain), with any hand lent to `hands`; the last level's best
    // way kept for the level before it, but the range's first level's figures,
    // which it returns; unfinished once `stop` is set.
    std::vector<DenseFigure> SolveChain(const std::vector<FigureLevel>& chain, Pass pass,
                                        const std::atomic<bool>& stop, std::atomic<int>& solved,
                                        SpareHands* hands);
    // A level's figures on their own: those solved densely side by side
    // where they fit in memory together.
    std::vector<DenseFigure> SolveFigureLevel(const FigureLevel& level, Pass pass,
                                              const std::atomic<bool>* stop,
                                              SpareHands* hands) const;
    DenseFigure SparseFigure(const LevelState& state, Pass pass, const FigureLevel& level,
                             std::size_t way) const;
    // The best of a level's ways, kept for the level before it.
    void KeepFigures(int level, Pass pass, const std::vector<DenseFigure>& figures);
    // A figure at every level after the first, from the target back, then
    // from the first level's ways (with their first attempts for the low
    // figure); nothing once `stop` is set. Levels whose ways are all solved
    // densely are swept as chains, as long as fit in memory together.
    std::vector<DenseFigure> SolveFigures(Pass pass, const std::atomic<bool>& stop,
                                          std::atomic<int>& solved, SpareHands* hands);
    Opening BestOpening(int64_t budget) const;
    void FinerOpening(Opening& best, int64_t budget) const;
    // Chooses the plan's grids; the figures' are chosen by what it returns,
    // where they have grids of their own (else it returns nothing), laid out
    // meanwhile in one of the threads.
    std::function<void()> ChooseGrids(SolveThreads& threads);
    std::size_t IndexOf(int level) const;
    GoldGrid GridAt(int level, Pass pass) const;
    int64_t TopAt(int level, Pass pass) const;
    std::vector<int64_t> TopsOf(const std::vector<int64_t>& widths) const;
    Outlook FollowingOutlook(int level, Pass pass) const;
    void RequireGold(int64_t gold) const;
    int64_t Steps(int64_t gold, int level) const;

    BudgetRequest m_request;
    std::vector<int64_t> m_widths;  // by level from the start's
    bool m_exact = true;
    // The figures' grids, finer (DenseFigure) where the widths were not given.
    std::vector<int64_t> m_figureWidths;
    std::vector<int64_t> m_figureTops;
    // Whether the low figure is solved apart from the plan: on a finer grid somewhere.
    bool m_lowFigure = false;
    int64_t m_leastGold = 0;  // one cheapest attempt at each level
    // Gold steps held at each level: up to the largest budget asked about.
    std::vector<int64_t> m_tops;
    // From the start of each later level with the better special material,
    // each on its own level's grid, then the target: the plan's and the figures'.
    std::vector<Outlook> m_planFresh;
    std::vector<Outlook> m_lowFresh;
    std::vector<Outlook> m_highFresh;
    LevelSolve m_first;
    std::vector<DenseFigure> m_firstLow;  // the low figure from each of the first level's ways
    std::vector<FixedPlanOdds> m_fixed;
};

}  // namespace reinforce::analysis
