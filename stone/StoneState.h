#pragma once

#include <array>
#include <cstdint>

#include "stone/StoneRate.h"

// Where a stone stands: per line (0 = line 1) the successes so far and the
// attempts left, and the chance of the next attempt in basis points.
struct StoneState {
    std::array<int, 3> m_nSuccess{};
    std::array<int, 3> m_nRemaining{};
    int64_t m_llChance = kStoneTopRate;
};
