#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/budget/BudgetLayout.h"
#include "reinforce/budget/BudgetOutlook.h"
#include "reinforce/kernels/SpareHands.h"

// The chance figure of one level solved densely, for grids far finer than the
// plan's own: rounded down it is the high figure (no plan beats it), rounded
// up the low one (the best plan that pays every cost rounded up, which fits
// for real). Each row of a layout holds every energy from its least to its
// most, so that one move weighed from all of them is one multiply-add-and-max
// over contiguous memory, and gold is swept upward a block of steps at a
// time, each block shorter than the cheapest failing attempt so that it reads
// only gold solved before it. It keeps no choices and weighs no gold, only
// the start's chances, in single precision with every rounding toward the
// side the figure bounds: BudgetLevel's figure on the same layout to some
// 1e-6, never past it on the wrong side (rounded up, BudgetLevel may give a
// chance up to kSameChance less for a plan that spends less).
namespace reinforce::analysis {

// The energy step (BudgetLayout) a figure from `start` on a grid of `width`
// gold is solved with: as coarse as keeps its rounding within about what the
// grid's rounding of gold gives, and no coarser than any failure's gain.
int64_t FigureEnergyStep(int gearSelection, const LevelState& start, const Prices& prices,
                         int64_t width);

// Whether a layout is best solved densely: every attempt at least a step,
// holding no more than `mostSteps` steps of gold for its states, and less
// work so than BudgetLevel's way (BudgetLayout::Work), which weighs only the
// energies reached: far fewer on the lower levels, where each failure adds
// much energy.
bool WorthSolvingDensely(const BudgetLayout& layout, int64_t mostSteps);

// The steps of gold the dense solve holds for the layout's states.
double DenseFigureHeld(const BudgetLayout& layout);

// The work of the dense solve, in BudgetLayout::Work's units.
double DenseFigureWork(const BudgetLayout& layout);

// The band of the figure's outlook from the layout's start (its first, sure,
// policy and policyGold), known before it is solved.
Outlook DenseFigureBand(const BudgetLayout& layout);

struct DenseFigure {
    Outlook outlook;  // from the layout's start, with no gold
    // When asked for: the first attempt of a plan that reaches the figure,
    // for each step of the outlook's chances (none where no attempt has a
    // chance), and the one that makes the start certain with the least gold.
    std::vector<std::optional<SolarCounts>> first;
    std::optional<SolarCounts> sureFirst;

    // The first attempt with h steps left; throws std::out_of_range for the
    // gold between the outlook's chances and certainty, which was not solved.
    std::optional<SolarCounts> FirstAt(int64_t h) const;
};

// The figure from the layout's start; the layout's attempts must each cost a
// step or more (as WorthSolvingDensely asks), and `following` be what it was
// laid out with. Once `stop` is set it ends within a block of steps, its
// outlook unfinished. Threads lent to `hands` solve rows beside this one;
// the figure is the same to the bit.
DenseFigure SolveDenseFigure(const BudgetLayout& layout, const Outlook& following,
                             bool firsts = false, const std::atomic<bool>* stop = nullptr,
                             SpareHands* hands = nullptr);

// A figure to solve, as SolveDenseFigure takes it.
struct DenseQuestion {
    const BudgetLayout& layout;
    const Outlook& following;
    bool firsts = false;
};

// Figures of layouts whose grids round the same way, swept side by side:
// the hands lent share them as they share one, each figure the same to the
// bit. Each is held in memory at once.
std::vector<DenseFigure> SolveDenseFigures(const std::vector<DenseQuestion>& questions,
                                           const std::atomic<bool>* stop = nullptr,
                                           SpareHands* hands = nullptr);

// Levels of figures swept side by side as SolveDenseFigures sweeps a level's
// ways, each level reading what the one before it solves as it solves it:
// the first level's ways read their `following`; each later level's read the
// best of the level before's ways (BestOf, held up to that level's top) on
// their own grid (Regrid), and their `following` is its band alone
// (BestBand, RegridBand). Every figure is the same to the bit as solved
// level after level. A later level's layouts must have rows (not from full
// energy).
std::vector<std::vector<DenseFigure>> SolveDenseChain(
    const std::vector<std::vector<DenseQuestion>>& levels, const std::atomic<bool>* stop = nullptr,
    SpareHands* hands = nullptr);

}  // namespace reinforce::analysis
