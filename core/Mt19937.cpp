#include "core/Mt19937.h"

Mt19937 g_rngEngine;

namespace {

constexpr std::size_t kN = Mt19937::kStateSize;
constexpr std::size_t kM = 397;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kMatrixA = 0x9908B0DFu;

inline uint32_t Twist(uint32_t current, uint32_t next, uint32_t far) {
    const uint32_t y = (current & kUpperMask) | (next & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

inline uint32_t Temper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace

void Mt19937::Seed(uint32_t seed) {
    m_state[0] = seed;
    for (std::size_t i = 1; i < kN; ++i) {
        const uint32_t prev = m_state[i - 1];
        m_state[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    m_nPos = kN;
}

void Mt19937::Regenerate() {
    // The loop is split where (i + kM) wraps around, so neither part needs a
    // modulo; words below i already hold their new values, as the algorithm asks.
    std::size_t i = 0;
    for (; i < kN - kM; ++i) m_state[i] = Twist(m_state[i], m_state[i + 1], m_state[i + kM]);
    for (; i < kN - 1; ++i) m_state[i] = Twist(m_state[i], m_state[i + 1], m_state[i + kM - kN]);
    m_state[kN - 1] = Twist(m_state[kN - 1], m_state[0], m_state[kM - 1]);

    for (std::size_t k = 0; k < kN; ++k) m_tempered[k] = Temper(m_state[k]);
    m_nPos = 0;
}
