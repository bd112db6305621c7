#include "reinforce/set/Intervals.h"

#include <algorithm>
#include <cmath>

namespace reinforce::set {

ChanceInterval WilsonInterval(int64_t hits, int64_t samples) {
    if (samples == 0) return {0.0, 1.0};
    const auto n = static_cast<double>(samples);
    const double p = static_cast<double>(hits) / n;
    const double z2 = kZ999 * kZ999;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = kZ999 / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

RankBounds QuantileRanks(double quantile, int64_t samples) {
    const auto n = static_cast<double>(samples);
    const double centre = n * quantile;
    const double half = kZ999 * std::sqrt(n * quantile * (1.0 - quantile));
    const auto low = static_cast<int64_t>(std::floor(centre - half));
    const auto high = static_cast<int64_t>(std::ceil(centre + half)) + 1;
    return {std::max<int64_t>(low, 1), high};
}

}  // namespace reinforce::set
