#include "reinforce/set/LevelUse.h"

#include "reinforce/ReinforceTables.h"
#include "reinforce/Saturating.h"

namespace reinforce::set {

namespace {

int64_t TableAt(const LevelTable<int64_t>& table, int level) {
    return HasTableEntry(level) ? table[static_cast<std::size_t>(level)] : 0;
}

}  // namespace

MaterialCounts AttemptUse(int gearSelection, int level, const SolarCounts& counts, bool special) {
    const bool weapon = IsWeapon(gearSelection);
    MaterialCounts use{};
    At(use, weapon ? Material::DestructionStone : Material::GuardianStone) =
        TableAt(weapon ? kWeaponStones : kArmorStones, level);
    At(use, Material::GreatBreakStone) =
        TableAt(weapon ? kWeaponBreakStones : kArmorBreakStones, level);
    At(use, Material::Oreha) = TableAt(weapon ? kWeaponOreha : kArmorOreha, level);
    At(use, Material::Grace) = counts.grace;
    At(use, Material::Blessing) = counts.blessing;
    At(use, Material::Protection) = counts.protection;
    if (special) At(use, weapon ? Material::Metallurgy : Material::Tailoring) = 1;
    return use;
}

int64_t AttemptTableGold(int gearSelection, int level) {
    return TableAt(IsWeapon(gearSelection) ? kWeaponGold : kArmorGold, level);
}

LevelUse UseOf(int gearSelection, const analysis::LevelOdds& odds, const Prices& prices) {
    LevelUse use;
    use.gearSelection = gearSelection;
    use.level = odds.level;
    MaterialCounts used{};
    int64_t tableGold = 0;
    int64_t marketGold = 0;
    const int64_t goldPerAttempt = AttemptTableGold(gearSelection, odds.level);
    for (const analysis::AttemptRow& row : odds.attempts) {
        const MaterialCounts once = AttemptUse(gearSelection, odds.level, row.counts, odds.special);
        for (std::size_t m = 0; m < kMaterials; ++m) used[m] += once[m];
        tableGold += goldPerAttempt;
        marketGold = SatAdd(
            marketGold, AttemptCost(gearSelection, odds.level, prices, row.counts, odds.special));
        use.chance.push_back(row.successHere);
        use.used.push_back(used);
        use.tableGold.push_back(tableGold);
        use.marketGold.push_back(marketGold);
        use.planGold.push_back(row.goldSpent);
    }
    return use;
}

}  // namespace reinforce::set
