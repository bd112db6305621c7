#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/ReinforceRules.h"

namespace reinforce::analysis {

struct SolarOption {
    SolarCounts counts;
    int64_t bonus = 0;  // after the level's cap
    int64_t cost = 0;   // of the solar materials alone
};

// The count triples worth considering at a level: for each bonus, the cheapest
// way to get it, and only if every smaller bonus is cheaper still. Sorted by
// bonus, so costs rise strictly too. Equal costs go to the fewest units.
std::vector<SolarOption> SolarFrontier(int level, const Prices& prices);

}  // namespace reinforce::analysis
