#pragma once

#include <algorithm>
#include <cstdint>

// The stone's one shared chance, in basis points: it starts at the top, moves
// one step down after a success and one step up after a failure, and stays
// within the bottom and the top, so it takes only six values.
inline constexpr int64_t kStoneTopRate = 7500;
inline constexpr int64_t kStoneBottomRate = 2500;
inline constexpr int64_t kStoneRateStep = 1000;
inline constexpr int kStoneRateCount = 6;

constexpr int64_t StoneRateAfter(int64_t llRate, bool bSuccess) {
    return bSuccess ? std::max(llRate - kStoneRateStep, kStoneBottomRate)
                    : std::min(llRate + kStoneRateStep, kStoneTopRate);
}
