#pragma once

#include <atomic>

#include "reinforce/analysis/BudgetLayout.h"
#include "reinforce/analysis/BudgetOutlook.h"

// The high figure of one level (costs rounded down: no plan beats it) solved
// densely, for grids far finer than the plan's own: each row of a layout
// holds every energy from its least to its most, so that one move weighed
// from all of them is one multiply-add-and-max over contiguous memory, and
// gold is swept upward a block of steps at a time, each block shorter than
// the cheapest attempt so that it reads only gold solved before it. It keeps
// no choices, only the start's outlook: what BudgetLevel's high figure gives
// on the same layout, to the last bits of rounding.
namespace reinforce::analysis {

// Whether a layout is best solved densely: rounded down, every attempt at
// least a step, holding no more than `mostSteps` steps of gold for its states,
// and less work so than BudgetLevel's way (BudgetLayout::Work), which weighs
// only the energies reached: far fewer on the lower levels, where each
// failure adds much energy.
bool HighFigureDense(const BudgetLayout& layout, int64_t mostSteps);

// The work of the dense solve, in BudgetLayout::Work's units.
double HighFigureWork(const BudgetLayout& layout);

// The outlook from the layout's start, as BudgetLevel::StartOutlook gives it;
// the layout must be rounded down with every attempt at least a step (as
// HighFigureDense asks), and `following` be what it was laid out with. Once
// `stop` is set it ends within a block of steps, its outlook unfinished.
Outlook HighFigureOutlook(const BudgetLayout& layout, const Outlook& following,
                          const std::atomic<bool>* stop = nullptr);

}  // namespace reinforce::analysis
