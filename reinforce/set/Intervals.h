#pragma once

#include <cstdint>

#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// The normal quantile of a two-sided 99.9 % interval.
inline constexpr double kZ999 = 3.2905267314919255;

// Wilson's score interval for a proportion of hits among samples.
ChanceInterval WilsonInterval(int64_t hits, int64_t samples);

// The ranks (from 1, within 1..samples) of the order statistics that bound a
// quantile at 99.9 %; a rank past samples means no sampled value bounds it.
struct RankBounds {
    int64_t low = 1;
    int64_t high = 1;
};
RankBounds QuantileRanks(double quantile, int64_t samples);

}  // namespace reinforce::set
