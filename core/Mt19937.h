#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 32-bit Mersenne Twister. The state is regenerated a block at a time and
// tempered in the same pass, so an output is a single load from the block.
class Mt19937 {
public:
    static constexpr std::size_t kStateSize = 624;
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit Mt19937(uint32_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(uint32_t seed);

    uint32_t operator()() {
        if (m_nPos == kStateSize) Regenerate();
        return m_tempered[m_nPos++];
    }

private:
    void Regenerate();

    std::array<uint32_t, kStateSize> m_state{};
    std::array<uint32_t, kStateSize> m_tempered{};
    std::size_t m_nPos = kStateSize;
};

// The one process-wide engine; seeded once at start-up.
extern Mt19937 g_rngEngine;
