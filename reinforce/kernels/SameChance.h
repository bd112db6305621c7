#pragma once

#include <algorithm>

namespace reinforce::analysis {

// Chances the budget solve takes for a tie, to be settled by the gold spent:
// within this share of the larger. The same attempts taken in another order
// reach the same chance, but the sums differ in their last bits, by some
// 1e-16 an attempt; a real difference this small is far below any figure shown.
inline constexpr double kSameChance = 1e-14;

inline bool SameChance(double a, double b) {
    const double high = std::max(a, b);
    return high - std::min(a, b) <= kSameChance * high;
}

}  // namespace reinforce::analysis
