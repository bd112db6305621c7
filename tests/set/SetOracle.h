#pragma once

// An independent account of a set, straight from the attempt rule and the
// tables: each level's attempts walked with the rules' own functions, and the
// gold an outcome needs counted afresh.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "OddsFixtures.h"
#include "reinforce/ReinforceRules.h"
#include "reinforce/ReinforceTables.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set::oracle {

using analysis::kArmour;
using analysis::kWeapon;
using analysis::MarketPrices;

// What one attempt consumes and costs in table gold, read off the tables:
// index 0 guardian stones, 1 destruction, 2-4 solar, 5 metallurgy, 6
// tailoring, 7 great break stones, 8 oreha, 9 table gold.
using Bill = std::array<int64_t, 10>;

inline Bill BillOf(int gear, int level, const SolarCounts& counts, bool special) {
    const auto l = static_cast<std::size_t>(level);
    const bool weapon = gear == kWeapon;
    Bill bill{};
    bill[weapon ? 1 : 0] = weapon ? kWeaponStones[l] : kArmorStones[l];
    bill[2] = counts.grace;
    bill[3] = counts.blessing;
    bill[4] = counts.protection;
    if (special) bill[weapon ? 5 : 6] = 1;
    bill[7] = weapon ? kWeaponBreakStones[l] : kArmorBreakStones[l];
    bill[8] = weapon ? kWeaponOreha[l] : kArmorOreha[l];
    bill[9] = weapon ? kWeaponGold[l] : kArmorGold[l];
    return bill;
}

// A level's outcomes: the chance of needing exactly n attempts, and the
// bill of n attempts, by n - 1.
struct Outcomes {
    std::vector<double> chance;
    std::vector<Bill> bills;
    std::vector<int64_t> market;  // the page's cost of n attempts
};

using Chooser = std::function<SolarCounts(int level, int64_t energy)>;

struct OracleLevel {
    int gear = kWeapon;
    int level = 6;
    int64_t baseRate = 0;
    int64_t energy = 0;
    bool special = false;
};

inline Outcomes Walk(const OracleLevel& start, const Prices& prices, const Chooser& choose) {
    Outcomes outcomes;
    int64_t base = start.baseRate;
    int64_t energy = start.energy;
    double failing = 1.0;
    Bill total{};
    int64_t market = 0;
    for (;;) {
        const SolarCounts counts = choose(start.level, energy);
        const int64_t chance = SuccessChance(energy, base, SolarBonus(start.level, counts));
        const Bill bill = BillOf(start.gear, start.level, counts, start.special);
        for (std::size_t i = 0; i < total.size(); ++i) total[i] += bill[i];
        market += AttemptCost(start.gear, start.level, prices, counts, start.special);
        outcomes.chance.push_back(failing * static_cast<double>(chance) / 10000.0);
        outcomes.bills.push_back(total);
        outcomes.market.push_back(market);
        if (chance >= kFullScale) return outcomes;
        failing *= static_cast<double>(kFullScale - chance) / 10000.0;
        energy = EnergyAfterFailure(energy, chance);
        base = BaseRateAfterFailure(base, start.level);
    }
}

// The price of the material at index i of a bill, and whether it is sold by the ten.
inline int64_t PriceAt(const Prices& prices, std::size_t i) {
    const std::array<int64_t, 9> price = {
        prices.guardianCrystal, prices.destructionCrystal, prices.grace,
        prices.blessing,        prices.protection,         prices.metallurgy,
        prices.tailoring,       prices.greatBreakStone,    prices.oreha};
    return price[i];
}

inline int64_t GoldFor(const Bill& used, const std::array<int64_t, 9>& owned,
                       const Prices& prices) {
    int64_t gold = used[9];
    for (std::size_t i = 0; i < 9; ++i) {
        const int64_t shortfall = used[i] > owned[i] ? used[i] - owned[i] : 0;
        gold += i < 2 ? (shortfall + 9) / 10 * PriceAt(prices, i) : shortfall * PriceAt(prices, i);
    }
    return gold;
}

}  // namespace reinforce::set::oracle
