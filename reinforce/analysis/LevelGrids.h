#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/analysis/BudgetLevel.h"

namespace reinforce::analysis {

// The ways a level of a budget solve can start, each measured.
using LevelWays = std::vector<LevelShape>;

// The gold per step of each level's grid, from the first level of `levels` to
// the last, for budgets up to `asked`. Each level is solved on its own grid
// within one allowance of work for them all. Where grids that leave the answer
// exact fit in it (see ExactOnGrids), those; else each level's width weighs how
// often its rounding is paid, about once an attempt, against the work a finer
// grid adds: its states, the moves they weigh and the gold range they span.
std::vector<int64_t> ChooseGridWidths(const std::vector<LevelWays>& levels, int64_t asked);

// Whether the levels solved on these widths answer exactly: each width divides
// every cost of its level, and the width of the level after it, which is then
// read at the same gold by both roundings.
bool ExactOnGrids(const std::vector<LevelWays>& levels, const std::vector<int64_t>& widths);

}  // namespace reinforce::analysis
