#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "reinforce/set/LevelUse.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// The most values a material's total use is spread over. Its values are a
// common step apart (the greatest common divisor of what the levels can
// use), so the distribution is exact; a set whose use spreads further is
// refused rather than rounded.
inline constexpr int64_t kMaxUseBins = int64_t{1} << 22;

// The exact distribution of a material's use by the whole set: the levels
// are independent, so it is the convolution of each level's use as a
// function of its attempts. Value origin + step * i has chance[i].
struct UseDistribution {
    int64_t origin = 0;
    int64_t step = 1;
    std::vector<double> chance;
};

// `checkpoint` is called between levels (it may throw to stop). Throws
// std::invalid_argument past kMaxUseBins.
UseDistribution DistributionOf(const std::vector<LevelUse>& levels, Material material,
                               const std::function<void()>& checkpoint = {});

// Expected use by linearity, level by level.
double ExpectedUse(const std::vector<LevelUse>& levels, Material material);

// The material's figures against what is owned of it.
MaterialFigures FiguresOf(const std::vector<LevelUse>& levels, const UseDistribution& use,
                          Material material, int64_t owned, const Prices& prices);

}  // namespace reinforce::set
