#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/budget/BudgetLayout.h"
#include "reinforce/odds/OddsTypes.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {

// What a level's grid is for: the plan, solved in both roundings
// (BudgetLevel), or the figures alone, on a grid of their own, solved
// densely where that is less work (WorthSolvingDensely).
enum class GridUse { Plan, Figure };

// The gold grid each level of a budget solve is counted on. Each level is
// solved on its own grid within one allowance of work for them all. Where grids
// that leave the plan exact fit in it (see Exact), those; else each level's
// width weighs how often its rounding is paid, about once an attempt, against
// the work a finer grid adds: the states it reaches, the moves they weigh and
// the gold they hold, counted on that grid.
class LevelGrids {
public:
    // `levels` holds, for each level from the first, the states the solve
    // starts it from; budgets go up to `maxBudget` when there is one.
    LevelGrids(int gearSelection, const Prices& prices, std::vector<std::vector<LevelState>> levels,
               std::optional<int64_t> maxBudget, GridUse use = GridUse::Plan,
               int64_t mostSteps = kMaxBudgetSteps);

    // The gold per step of each level's grid, and the work of one rounding on
    // them when asked.
    std::vector<int64_t> Choose(double* chosenWork = nullptr) const;

    // The same levels with another effort, which scales the allowance of
    // work: 4 lets the solve take about four times as long on finer grids.
    LevelGrids WithEffort(double effort) const;

    // The work all the roundings solved may take.
    double Allowance() const;
    // The levels whose attempts cost gold.
    int PaidLevels() const;
    // Whether a level's solve on a grid holds no more steps of gold than it may.
    bool Fits(std::size_t level, int64_t width) const;

    // Whether the levels solved on these widths answer exactly: each width
    // divides every cost of its level, and the width of the level after it,
    // which is then read at the same gold by both roundings.
    bool Exact(const std::vector<int64_t>& widths) const;

private:
    // The work of a level's figure, laid out at two widths (laying a fine
    // grid out takes about as long as solving the figure on it), and of that
    // the laying out: each grows as a power of the width of its own, for the
    // laying out does not grow with the steps of gold.
    struct Work {
        double all = 0.0;
        double layingOut = 0.0;
    };
    struct Anchors {
        int64_t coarse = 1;
        int64_t fine = 1;
        Work coarseWork;
        Work fineWork;
    };
    // What a level's grid is chosen from, over the ways it can start.
    struct Level {
        std::vector<LevelState> ways;
        std::vector<SolarOption> frontier;
        int64_t divisor = 0;  // of every cost
        // The gold of its cheapest attempt, and of the worst case of a plan
        // that buys nothing or the most (the less): about the least
        // worst-case gold of any plan.
        int64_t cheapest = 0;
        int64_t worst = 0;
        // Buying the most: how often a plan with gold enough pays the rounding.
        double attempts = 1.0;
        // The band of gold the levels following it need, from a chance to certainty.
        int64_t followingFirst = 0;
        int64_t followingSure = 0;
        Anchors anchors;  // for the figures
    };
    // A level's candidate widths, each about a fifth coarser than the one
    // before, up to one step for all the gold it holds (for the figures,
    // its cheapest attempt), and the work of each,
    // counted when first asked for.
    struct Ladder {
        std::vector<int64_t> widths;
        std::vector<std::optional<double>> work;
    };

    // The work of one rounding of a level on a grid: laid out for the plan,
    // read from the anchors for the figures.
    double WorkOf(std::size_t level, int64_t width) const;
    Work LaidOutWork(std::size_t level, int64_t width) const;
    std::vector<BudgetLayout> Layouts(std::size_t level, int64_t width) const;
    // The roundings solved on each grid.
    double Roundings() const { return m_use == GridUse::Plan ? 2.0 : 1.0; }
    Ladder LadderOf(std::size_t level) const;
    double WorkAt(std::size_t level, Ladder& ladder, std::size_t rung) const;
    std::size_t FinestWithin(std::size_t level, Ladder& ladder, double work) const;
    std::vector<std::size_t> Balance(std::vector<Ladder>& ladders) const;
    std::vector<int64_t> Balanced(std::vector<double>& works) const;
    std::vector<int64_t> ChooseMeasured(double* chosenWork) const;
    std::vector<int64_t> CoarsestExact() const;

    int m_gear = 0;
    Prices m_prices;
    std::optional<int64_t> m_maxBudget;
    std::vector<Level> m_levels;
    int64_t m_asked = 0;  // the largest budget worth asking about
    double m_effort = 1.0;
    GridUse m_use = GridUse::Plan;
    int64_t m_mostSteps = kMaxBudgetSteps;  // a dense solve holding more is not tried
};

}  // namespace reinforce::analysis
