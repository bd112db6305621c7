#pragma once

#include <cstdint>
#include <string>

#include "reinforce/odds/OddsTypes.h"

namespace reinforce::analysis {

// The most bins the total gold is spread over; the bin width follows from the
// spread of the levels' gold.
inline constexpr int64_t kMaxGoldBins = int64_t{1} << 16;

// The exact odds of each level from the first up to +to and of their sum. The levels
// are independent, so the total attempts are an exact convolution; the total
// gold is convolved on bins (see RangeOdds). Throws std::invalid_argument for
// an unsound request (see CheckRangeRequest).
RangeOdds AnalyseRange(const RangeRequest& request);

// Rounding down to bins loses less than a bin per level: a total is at most
// this much above its bin's gold.
int64_t BinSlack(const RangeOdds& odds);

// The least total gold that reaches a certainty, within [low, high].
GoldBound GoldReaching(const RangeOdds& odds, double certainty);

// Whether every gold figure is exact: the most the levels can take stays
// below kInt64Max, where the sums stop (Saturating.h).
bool GoldIsExact(const RangeOdds& odds);

// The message, or empty when the request is sound: from < to <= 25, and every
// level's request sound, the first one's state included.
std::string CheckRangeRequest(const RangeRequest& request);

}  // namespace reinforce::analysis
