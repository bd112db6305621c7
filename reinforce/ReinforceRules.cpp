/*
 * Turns a level, prices and solar counts into chances, energy and costs, keeping no state between
 * calls. Table figures are read through one bounds-checked lookup, so a level without an entry
 * yields 0 instead of an error. An attempt takes its chance from SolarBonus and SuccessChance;
 * after a failure that same chance feeds EnergyAfterFailure, while BaseRateAfterFailure raises the
 * base rate. Sums and products that prices or counts could overflow go through the saturating
 * helpers, and the rates are held to 0..10000 where they are formed.
 */
#include "reinforce/ReinforceRules.h"

#include <algorithm>
#include <cstdio>

#include "reinforce/ReinforceTables.h"
#include "reinforce/Saturating.h"

namespace reinforce {

namespace {

constexpr int64_t kEnergyShareNumerator = 465;
constexpr int64_t kEnergyShareDenominator = 1000;

// The bound is the table's own size, so the longer shard tables are read up to 27 and the others
// up to 24.
template <class Table>
typename Table::value_type At(const Table& table, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= table.size()) return 0;
    return table[static_cast<std::size_t>(level)];
}

// A price for a number of pieces that are sold in bundles of `bundle`: the
// quotient pieces * bundlePrice / bundle, exact whenever it fits, though the
// product may not. Saturating the product first would divide the limit.
int64_t BundleCost(int64_t pieces, int64_t bundlePrice, int64_t bundle) {
    // The remainder is below the bundle size, so its product with the tables' piece counts stays
    // small and needs no saturation. For 404 pieces at 13 per 10: 404 * 1 + 404 * 3 / 10 = 404 +
    // 121 = 525, the truncated 525.2.
    return SatAdd(SatMul(pieces, bundlePrice / bundle), pieces * (bundlePrice % bundle) / bundle);
}

// What differs between a weapon's attempt and an armour piece's: the tables
// of what it consumes, the price of its stones (per 10) and of its special
// material.
struct GearBill {
    // The references bind to namespace-scope tables, which outlive a bill returned by value; a
    // temporary table here would dangle.
    const LevelTable<int64_t>& stones;
    const ShardTable& shards;
    const LevelTable<int64_t>& oreha;
    const LevelTable<int64_t>& breakStones;
    const LevelTable<int64_t>& gold;
    int64_t stonePrice;
    int64_t specialPrice;
};

GearBill BillFor(int gearSelection, const Prices& prices) {
    if (IsWeapon(gearSelection))
        return {.stones = kWeaponStones,
                .shards = kWeaponShards,
                .oreha = kWeaponOreha,
                .breakStones = kWeaponBreakStones,
                .gold = kWeaponGold,
                .stonePrice = prices.destructionCrystal,
                .specialPrice = prices.metallurgy};
    return {.stones = kArmorStones,
            .shards = kArmorShards,
            .oreha = kArmorOreha,
            .breakStones = kArmorBreakStones,
            .gold = kArmorGold,
            .stonePrice = prices.guardianCrystal,
            .specialPrice = prices.tailoring};
}

}  // namespace

bool HasTableEntry(int level) {
    return level >= 0 && level < kTableLevels;
}

std::string FormatBasisPoints(int64_t bp) {
    const bool negative = bp < 0;
    // The sign is printed apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05%".
    // Negating as unsigned also covers the lowest int64_t, whose magnitude has no signed form.
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(bp) : static_cast<uint64_t>(bp);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu%%", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

int64_t TableRate(int level) {
    return At(kBaseRate, level);
}

SolarCounts SolarMaxima(int level) {
    const int32_t graces = At(kMaxGrace, level);
    return {graces, graces / 2, graces / 6};
}

SolarUnitBonus SolarUnitBonuses(int level) {
    return {At(kGraceBonus, level), At(kBlessingBonus, level), At(kProtectionBonus, level)};
}

int64_t SolarBonus(int level, const SolarCounts& counts) {
    const SolarUnitBonus unit = SolarUnitBonuses(level);
    int64_t sum = SatMul(counts.protection, unit.protection);
    sum = SatAdd(sum, SatMul(counts.blessing, unit.blessing));
    sum = SatAdd(sum, SatMul(counts.grace, unit.grace));
    // The cap applies to the sum, not to each material. At level 6 the full 12, 6 and 2 units add
    // 2004 + 1998 + 2000 = 6002, held to 4000. Only the top is limited here; SuccessChance sees to
    // the bottom.
    return std::min(At(kSolarCap, level), sum);
}

int64_t SuccessChance(int64_t artisanEnergy, int64_t baseRate, int64_t solarBonus) {
    // Tested first, so full energy is certain even where the base rate and bonus are 0.
    if (artisanEnergy >= kFullScale) return kFullScale;
    return std::clamp(SatAdd(baseRate, solarBonus), int64_t{0}, kFullScale);
}

int64_t EnergyAfterFailure(int64_t artisanEnergy, int64_t chance) {
    // Multiplied before dividing, to lose only the last fraction: a chance of 50 gives 23250 /
    // 1000 = 23. Dividing first would give 0 for any chance below 1000.
    const int64_t gain = SatMul(chance, kEnergyShareNumerator) / kEnergyShareDenominator;
    return std::min(SatAdd(artisanEnergy, gain), kFullScale);
}

int64_t BaseRateAfterFailure(int64_t baseRate, int level) {
    const int64_t table = TableRate(level);
    // The step and ceiling come from the table rate, not the current one, so growth is linear: at
    // level 8, 3000 gains 300 a failure and stops at 6000 after ten. Without a table entry the
    // result is at most 0.
    return std::min({SatAdd(baseRate, table / 10), 2 * table, kFullScale});
}

// Off does not undo on where a limit cut in: 9600 turned on gives 10000, and turned off again
// 9000.
int64_t BaseRateAfterSpecialToggle(int64_t baseRate, bool turnedOn) {
    if (turnedOn) return std::min(SatAdd(baseRate, kSpecialMaterialBonus), kFullScale);
    return std::max(SatSub(baseRate, kSpecialMaterialBonus), int64_t{0});
}

int64_t AttemptCost(int gearSelection, int level, const Prices& prices, const SolarCounts& counts,
                    bool special) {
    const GearBill bill = BillFor(gearSelection, prices);
    int64_t cost = BundleCost(At(bill.stones, level), bill.stonePrice, 10);
    cost = SatAdd(cost, BundleCost(At(bill.shards, level), prices.shardPouch, 50));
    cost = SatAdd(cost, SatMul(At(bill.oreha, level), prices.oreha));
    cost = SatAdd(cost, SatMul(At(bill.breakStones, level), prices.greatBreakStone));
    // This table is already in gold, so no price multiplies it: with all prices 0, a weapon
    // attempt at level 6 still costs 640.
    cost = SatAdd(cost, At(bill.gold, level));
    if (special) cost = SatAdd(cost, bill.specialPrice);
    cost = SatAdd(cost, SatMul(counts.blessing, prices.blessing));
    cost = SatAdd(cost, SatMul(counts.protection, prices.protection));
    return SatAdd(cost, SatMul(counts.grace, prices.grace));
}

// These must stay the same three terms that AttemptCost adds, since NoBreathRatio subtracts them
// from its result to get the cost without solar materials.
int64_t SolarCost(const Prices& prices, const SolarCounts& counts) {
    int64_t cost = SatMul(counts.grace, prices.grace);
    cost = SatAdd(cost, SatMul(counts.blessing, prices.blessing));
    return SatAdd(cost, SatMul(counts.protection, prices.protection));
}

int64_t CostPerPercent(int64_t bonusPerUnit, int64_t price) {
    // Without this the division below would give infinity. With a bonus of 125 and a price of 30,
    // 0.8 units make one percent and the result is 24.
    if (bonusPerUnit == 0) return 0;
    // The quotient first, then the product: 100.0 / 167 * 167 is just under 100.
    const double unitsPerPercent = 100.0 / static_cast<double>(bonusPerUnit);
    return SatTruncate(unitsPerPercent * static_cast<double>(price));
}

SolarCostsPerPercent CostsPerPercent(int level, const Prices& prices) {
    const SolarUnitBonus unit = SolarUnitBonuses(level);
    return {CostPerPercent(unit.grace, prices.grace),
            CostPerPercent(unit.blessing, prices.blessing),
            CostPerPercent(unit.protection, prices.protection)};
}

double NoBreathRatio(int64_t attemptCost, int64_t solarCost) {
    const int64_t withoutSolar = SatSub(attemptCost, solarCost);
    // A cost of 1200 with 200 of it solar gives 1200 / 1000 = 1.2; with no solar cost the ratio is
    // 1, unless the attempt costs nothing.
    return static_cast<double>(attemptCost) / static_cast<double>(withoutSolar);
}

}  // namespace reinforce
