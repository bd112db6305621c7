#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace reinforce::analysis {

// Cumulative sums of products of chances fall short of a round certainty by a
// rounding error; this much short still counts as reaching it.
inline constexpr double kCertaintySlack = 1e-12;

inline bool Reaches(double cumulative, double certainty) {
    return cumulative >= certainty - kCertaintySlack;
}

// The least value v with P(X <= v) reaching the certainty, over (value, probability) pairs.
int64_t LeastValueReaching(std::vector<std::pair<int64_t, double>> outcomes, double certainty);

}  // namespace reinforce::analysis
