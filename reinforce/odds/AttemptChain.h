#pragma once

#include <cstdint>
#include <functional>

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/OddsTypes.h"

namespace reinforce::analysis {

// The solar counts to use after a number of failures at an energy.
using SolarChooser = std::function<SolarCounts(int failures, int64_t artisanEnergy)>;

// Once the counts follow from the state, the attempts of a level form a single
// chain: each failure leads to exactly one next state. This walks it to the
// certain attempt and sums up its exact distribution.
LevelOdds EvaluateChain(int gearSelection, const LevelState& start, const Prices& prices,
                        const SolarChooser& choose);

}  // namespace reinforce::analysis
