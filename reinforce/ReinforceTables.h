#pragma once

#include <array>
#include <cstdint>

// The per-level figures of reinforcement. Index L holds the attempt made at +L,
// the one that raises the gear to +L+1. Levels 6 to 24 are simulated; 0 to 5
// are neutral (certain success, nothing consumed) and no table covers 25.
namespace reinforce {

inline constexpr int kTableLevels = 25;
inline constexpr int kShardTableLevels = 28;

template <class T>
using LevelTable = std::array<T, kTableLevels>;
using ShardTable = std::array<int64_t, kShardTableLevels>;

// Solar materials: the most graces usable (blessings: /2, protections: /6),
// the cap on their combined bonus, and each unit's bonus in basis points.
inline constexpr LevelTable<int32_t> kMaxGrace = {
    0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 24, 24, 24, 24, 24, 24, 36, 36, 36, 36, 48, 48, 48, 48,
};
inline constexpr LevelTable<int64_t> kSolarCap = {
    0,    0,    0,    0,    0,   0,   4000, 4500, 3000, 3000, 3000, 1500, 1500,
    1500, 1000, 1000, 1000, 500, 500, 300,  300,  100,  100,  100,  100,
};
inline constexpr LevelTable<int64_t> kGraceBonus = {
    0, 0, 0, 0, 0, 0, 167, 125, 84, 84, 84, 21, 21, 21, 14, 14, 14, 5, 5, 3, 3, 1, 1, 1, 1,
};
inline constexpr LevelTable<int64_t> kBlessingBonus = {
    0, 0, 0, 0, 0, 0, 333, 250, 167, 167, 167, 42, 42, 42, 28, 28, 28, 9, 9, 6, 6, 2, 2, 2, 2,
};
inline constexpr LevelTable<int64_t> kProtectionBonus = {
    0,   0,  0,  0,  0,  0,  1000, 750, 500, 500, 500, 125, 125,
    125, 83, 83, 83, 28, 28, 17,   17,  4,   4,   4,   4,
};

// The base success chance at each level, in basis points: the rate on arrival,
// and the step and ceiling of its growth after failures.
inline constexpr LevelTable<int64_t> kBaseRate = {
    10000, 10000, 10000, 10000, 10000, 10000, 6000, 4500, 3000, 3000, 3000, 1500, 1500,
    1500,  1000,  1000,  1000,  500,   500,   300,  300,  100,  100,  50,   50,
};

// What one weapon attempt consumes. Stones are priced per 10, shards per 50.
inline constexpr LevelTable<int64_t> kWeaponGold = {
    0,   0,   0,   0,   0,   0,   640, 640, 640, 640, 660, 660, 660,
    660, 660, 680, 680, 680, 710, 730, 750, 780, 810, 840, 870,
};
inline constexpr LevelTable<int64_t> kWeaponStones = {
    0,   0,   0,    0,    0,    0,    672,  672,  672,  830,  830,  830,  986,
    986, 986, 1144, 1144, 1144, 1300, 1300, 1300, 1458, 1458, 1458, 1614,
};
inline constexpr LevelTable<int64_t> kWeaponBreakStones = {
    0, 0, 0, 0, 0, 0, 12, 14, 14, 16, 16, 18, 18, 20, 20, 22, 24, 28, 30, 32, 34, 38, 42, 44, 48,
};
inline constexpr LevelTable<int64_t> kWeaponOreha = {
    0, 0, 0, 0, 0, 0, 6, 6, 8, 8, 8, 8, 10, 10, 10, 12, 14, 16, 18, 20, 22, 26, 28, 32, 36,
};
inline constexpr ShardTable kWeaponShards = {};

// What one armour attempt consumes, priced like the weapon's.
inline constexpr LevelTable<int64_t> kArmorGold = {
    0,   0,   0,   0,   0,   0,   330, 330, 330, 330, 330, 330, 330,
    330, 350, 350, 350, 350, 350, 350, 360, 380, 390, 400, 420,
};
inline constexpr LevelTable<int64_t> kArmorStones = {
    0,   0,   0,   0,   0,   0,   404, 404, 404, 498, 498, 498, 592,
    592, 592, 686, 686, 686, 780, 780, 780, 874, 874, 874, 968,
};
inline constexpr LevelTable<int64_t> kArmorBreakStones = {
    0, 0, 0, 0, 0, 0, 8, 10, 10, 10, 10, 12, 12, 12, 12, 14, 16, 16, 18, 20, 22, 24, 26, 28, 30,
};
inline constexpr LevelTable<int64_t> kArmorOreha = {
    0, 0, 0, 0, 0, 0, 6, 6, 6, 8, 8, 8, 8, 8, 8, 10, 10, 12, 14, 14, 16, 18, 20, 22, 24,
};
inline constexpr ShardTable kArmorShards = {};

}  // namespace reinforce
