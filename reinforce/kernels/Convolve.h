#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace reinforce::analysis {

// Adds the independent outcomes (offset, probability) to a distribution held
// on indices. Each outcome's share is added in turn, in the widest vectors
// the processor running it has: the same sums, in the same order, as one
// index at a time.
std::vector<double> Convolve(const std::vector<double>& sum,
                             const std::vector<std::pair<std::size_t, double>>& outcomes);

// The same, one index at a time: what runs without Highway, and what the
// vectors are tested against.
std::vector<double> ConvolveScalar(const std::vector<double>& sum,
                                   const std::vector<std::pair<std::size_t, double>>& outcomes);

}  // namespace reinforce::analysis
