#pragma once

#include <cstdint>
#include <string>

// The reinforcement rules as pure functions: the one place where each figure
// is defined. Chances, bonuses and the artisan's energy are in basis points
// (10000 bp = 100 %).
//
// Levels outside 0..24 have no table entry and read none: their table rate,
// solar allowance, solar bonus and material cost are all 0. This covers 25,
// reached by the last success, larger levels and negative ones, which only a
// pasted level can bring. At a negative level an attempt is allowed (only the
// top is refused) but has no base chance of its own.
namespace reinforce {

inline constexpr int kStartLevel = 6;
inline constexpr int kTopLevel = 25;
inline constexpr int kSpecialMaterialMaxLevel = 15;
inline constexpr int64_t kFullScale = 10000;
inline constexpr int64_t kSpecialMaterialBonus = 1000;

bool HasTableEntry(int level);

// Whether an attempt at the level may use the special material; a negative
// level, which only a pasted level brings, keeps it.
inline bool SpecialMaterialAllowed(int level) {
    return level <= kSpecialMaterialMaxLevel;
}

// "60.05%" for 6005: whole percent, a point, exactly two digits, a percent sign.
std::string FormatBasisPoints(int64_t bp);

// T(L): the table's base rate at the level; 0 where there is no entry.
int64_t TableRate(int level);

struct SolarCounts {
    int32_t grace = 0;
    int32_t blessing = 0;
    int32_t protection = 0;
    bool operator==(const SolarCounts&) const = default;
};

// The most of each solar material usable at the level: graces, graces / 2, graces / 6.
SolarCounts SolarMaxima(int level);

// What one unit of each solar material adds at the level.
struct SolarUnitBonus {
    int64_t grace = 0;
    int64_t blessing = 0;
    int64_t protection = 0;
};
SolarUnitBonus SolarUnitBonuses(int level);

// The solar materials' added chance, held to the level's cap.
int64_t SolarBonus(int level, const SolarCounts& counts);

// Certain at full energy, else base rate plus solar bonus within 0..10000.
int64_t SuccessChance(int64_t artisanEnergy, int64_t baseRate, int64_t solarBonus);

// Energy after a failure at chance c: E + floor(c * 465 / 1000), held at 10000.
int64_t EnergyAfterFailure(int64_t artisanEnergy, int64_t chance);

// Base rate after a failure at the level: min(B + T/10, 2T, 10000).
int64_t BaseRateAfterFailure(int64_t baseRate, int level);

// Base rate after the special material is turned on (+1000, at most 10000) or off
// (-1000, at least 0).
int64_t BaseRateAfterSpecialToggle(int64_t baseRate, bool turnedOn);

struct Prices {
    int64_t guardianCrystal = 0;
    int64_t destructionCrystal = 0;
    int64_t grace = 0;
    int64_t blessing = 0;
    int64_t protection = 0;
    int64_t metallurgy = 0;
    int64_t tailoring = 0;
    int64_t greatBreakStone = 0;
    int64_t oreha = 0;
    int64_t shardPouch = 0;
    bool operator==(const Prices&) const = default;
};

// Gear selection of the combo box: 0 is a weapon; anything else, nothing
// chosen included, is priced as armour.
inline bool IsWeapon(int gearSelection) {
    return gearSelection == 0;
}

// Gold-equivalent cost of one attempt; each division truncates its own term.
int64_t AttemptCost(int gearSelection, int level, const Prices& prices, const SolarCounts& counts,
                    bool special);

// What the solar materials alone add to an attempt's cost.
int64_t SolarCost(const Prices& prices, const SolarCounts& counts);

// Gold per 1 % of chance: (100.0 / bonus per unit) * price, truncated. A
// material that adds nothing at the level has no such cost: 0.
int64_t CostPerPercent(int64_t bonusPerUnit, int64_t price);

struct SolarCostsPerPercent {
    int64_t grace = 0;
    int64_t blessing = 0;
    int64_t protection = 0;
};
SolarCostsPerPercent CostsPerPercent(int level, const Prices& prices);

// How many attempts without solar materials cost as much as one with them:
// cost / (cost - solar), IEEE division (infinite or NaN for a zero divisor).
double NoBreathRatio(int64_t attemptCost, int64_t solarCost);

}  // namespace reinforce
