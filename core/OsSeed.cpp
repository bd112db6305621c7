#include "core/OsSeed.h"

#ifdef _WIN32
// bcrypt.h needs windows.h's types before it.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on
#else
#include <sys/random.h>

#include <cerrno>
#endif

#include "core/Mt19937.h"

#ifdef _WIN32
std::optional<uint32_t> OsRandomSeed() {
    uint32_t value = 0;
    const NTSTATUS status = BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value,
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status)) return std::nullopt;
    return value;
}
#else
std::optional<uint32_t> OsRandomSeed() {
    uint32_t value = 0;
    for (;;) {
        const ssize_t got = getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value)) return value;
        if (got < 0 && errno != EINTR) return std::nullopt;
    }
}
#endif

bool SeedEngineFromOs() {
    const std::optional<uint32_t> seed = OsRandomSeed();
    // Without a seed the engine keeps its present state.
    if (!seed) return false;
    g_rngEngine.Seed(*seed);
    return true;
}
