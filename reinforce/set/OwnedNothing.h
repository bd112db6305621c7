#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/set/LevelUse.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// With nothing owned, the gold needed is nearly a sum over the levels: each
// level's gold counted in tenths, its stones at a tenth of the price of ten
// each, and the rounding of the set's stones up to whole tens adds from 0 to
// 9 tenths of each stone's price of ten. The levels' tenths are convolved on
// bins of `width` tenths, each level's rounded down into its bin.
struct GoldConvolution {
    int64_t origin = 0;  // in tenths
    int64_t width = 1;   // in tenths
    int64_t slack = 0;   // in tenths: the bins' rounding and the stones' together
    std::vector<double> chance;
};

inline constexpr int64_t kMaxGoldBins = int64_t{1} << 18;

// Throws std::invalid_argument when the tenths pass the 64-bit limit.
GoldConvolution ConvolveGold(const std::vector<LevelUse>& levels, const Prices& prices);

// The chance that the gold needed is at most `gold`, within the bins and the rounding.
ChanceInterval ChanceWithin(const GoldConvolution& gold, int64_t budget);

// The least gold that reaches a certainty.
GoldInterval GoldReaching(const GoldConvolution& gold, double certainty);

}  // namespace reinforce::set
