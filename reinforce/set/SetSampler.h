#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/set/LevelUse.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// The joint questions, answered by drawing each level's attempts from its
// exact distribution: the chance that the gold needed is within the gold
// owned, and the gold needed for each certainty.
struct SampleQuestion {
    Prices prices;
    MaterialCounts owned{};
    std::optional<int64_t> gold;  // none, or known exactly: only the certainties are sampled
    int64_t leastGold = 0;        // the least and most gold the set can need
    int64_t mostGold = 0;
    double precision = 0.002;
    uint32_t seed = 1;
    int threads = 1;
};

struct SampledFigures {
    int64_t samples = 0;
    std::optional<ChanceInterval> probability;
    std::array<GoldInterval, kCertainties.size()> goldFor{};
};

// The most samples drawn, whatever the precision asks.
inline constexpr int64_t kMaxSamples = int64_t{1} << 26;

// Samples in rounds until the chance's interval is as narrow as asked (or,
// without a chance to find, until it would be for any chance). The same seed
// gives the same figures with any number of threads.
SampledFigures SampleSet(const std::vector<LevelUse>& levels, const SampleQuestion& question,
                         const SetHooks& hooks);

}  // namespace reinforce::set
