#pragma once

#include <cstdint>

#include "reinforce/ReinforceRules.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// Guardian and destruction stones are sold by the ten, everything else by the unit.
bool BoughtByTen(Material material);

inline int64_t PriceOf(const Prices& prices, Material material) {
    return prices.*PriceMember(material);
}

// The gold that buys a shortfall: stones rounded up to whole tens at the
// price of ten, anything else by the unit; at most the 64-bit limit.
int64_t ShortfallCost(Material material, int64_t shortfall, const Prices& prices);

}  // namespace reinforce::set

namespace reinforce::set {

// The gold needed by an outcome of the whole set: its table gold and the
// shortfalls of what it used beyond what is owned, bought. At most the 64-bit limit.
int64_t GoldNeeded(int64_t tableGold, const MaterialCounts& used, const MaterialCounts& owned,
                   const Prices& prices);

}  // namespace reinforce::set
