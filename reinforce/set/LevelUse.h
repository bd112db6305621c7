#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/odds/OddsTypes.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// A level under a fixed plan: what it has used after each number of
// attempts, and the chance that it takes exactly that many. Index n - 1 holds
// the figures of n attempts.
struct LevelUse {
    int gearSelection = 0;
    int level = 0;
    std::vector<double> chance;
    std::vector<MaterialCounts> used;
    std::vector<int64_t> tableGold;
    // Each attempt at its market cost, as the page charges it, and at the
    // prices its plan was chosen on.
    std::vector<int64_t> marketGold;
    std::vector<int64_t> planGold;
};

// What one attempt of the row consumes: the level's table amounts for its
// gear, the row's solar counts and the special material when the level uses it.
MaterialCounts AttemptUse(int gearSelection, int level, const SolarCounts& counts, bool special);

// The table gold of one attempt.
int64_t AttemptTableGold(int gearSelection, int level);

// The level's use, its attempts as the odds give them; the market cost at `prices`.
LevelUse UseOf(int gearSelection, const analysis::LevelOdds& odds, const Prices& prices);

}  // namespace reinforce::set
