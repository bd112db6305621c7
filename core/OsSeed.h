#pragma once

#include <cstdint>
#include <optional>

// One 32-bit value from the operating system's cryptographic random source,
// or nothing when the system cannot supply it.
std::optional<uint32_t> OsRandomSeed();

// Seeds g_rngEngine from OsRandomSeed(); false when no seed could be had.
bool SeedEngineFromOs();
