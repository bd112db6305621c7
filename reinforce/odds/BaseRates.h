#pragma once

#include <cstdint>
#include <vector>

namespace reinforce::analysis {

// The base rate of the attempt after each number of failures at a level, from
// a start rate until it settles at its ceiling: the last element holds for
// every later number of failures too.
std::vector<int64_t> BaseRatesByFailures(int64_t baseRate, int level);

}  // namespace reinforce::analysis
