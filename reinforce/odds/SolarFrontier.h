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

// An attempt below full energy with one of the frontier's options.
struct FrontierAttempt {
    SolarCounts counts;
    int64_t chance = 0;  // bp
    int64_t cost = 0;    // the whole attempt's gold
};

// The frontier's attempts at a level and base rate, up to the first certain
// one: any beyond it costs more and cannot do better.
std::vector<FrontierAttempt> FrontierAttempts(const std::vector<SolarOption>& frontier,
                                              int gearSelection, int level, bool special,
                                              const Prices& prices, int64_t baseRate);

}  // namespace reinforce::analysis
