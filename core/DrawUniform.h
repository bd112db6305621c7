#pragma once

#include <cstdint>
#include <limits>

// An integer drawn uniformly from [lo, hi], both inclusive, by rejection of the
// top incomplete block; lo <= hi. Any engine of full-range 32-bit outputs will
// do. A one-value range consumes no output.
template <class Engine>
int64_t DrawUniform(Engine& engine, int64_t lo, int64_t hi) {
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    if (span == std::numeric_limits<uint64_t>::max()) {
        const uint64_t a = engine();
        const uint64_t b = engine();
        return static_cast<int64_t>(static_cast<uint64_t>(lo) + ((a << 32) | b));
    }
    const uint64_t n = span + 1;
    for (;;) {
        uint64_t r = 0;
        uint64_t m = 0;
        while (m < n - 1) {
            r = (r << 32) + engine();
            m = (m << 32) + 0xFFFFFFFFu;
        }
        if (r / n < m / n || m % n == n - 1)
            return static_cast<int64_t>(static_cast<uint64_t>(lo) + r % n);
    }
}

// The same on the process-wide engine g_rngEngine.
int64_t DrawUniform(int64_t lo, int64_t hi);
