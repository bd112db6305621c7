#include "core/OsSeed.h"

#include <sys/random.h>

#include <cerrno>

#include "core/Mt19937.h"

std::optional<uint32_t> OsRandomSeed() {
    uint32_t value = 0;
    for (;;) {
        const ssize_t got = getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value)) return value;
        if (got < 0 && errno != EINTR) return std::nullopt;
    }
}

bool SeedEngineFromOs() {
    const std::optional<uint32_t> seed = OsRandomSeed();
    if (!seed) return false;
    g_rngEngine.Seed(*seed);
    return true;
}
