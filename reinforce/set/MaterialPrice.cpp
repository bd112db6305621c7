#include "reinforce/set/MaterialPrice.h"

#include <array>

#include "reinforce/Saturating.h"

namespace reinforce::set {

namespace {

constexpr int64_t kBundle = 10;

constexpr std::array<int64_t Prices::*, kMaterials> kPriceMembers = {
    &Prices::guardianCrystal, &Prices::destructionCrystal, &Prices::grace,
    &Prices::blessing,        &Prices::protection,         &Prices::metallurgy,
    &Prices::tailoring,       &Prices::greatBreakStone,    &Prices::oreha,
};

}  // namespace

bool BoughtByTen(Material material) {
    return material == Material::GuardianStone || material == Material::DestructionStone;
}

int64_t Prices::*PriceMember(Material material) {
    return kPriceMembers[static_cast<std::size_t>(material)];
}

int64_t ShortfallCost(Material material, int64_t shortfall, const Prices& prices) {
    const int64_t price = PriceOf(prices, material);
    if (!BoughtByTen(material)) return SatMul(shortfall, price);
    const int64_t bundles = shortfall / kBundle + (shortfall % kBundle != 0);
    return SatMul(bundles, price);
}

}  // namespace reinforce::set

namespace reinforce::set {

int64_t GoldNeeded(int64_t tableGold, const MaterialCounts& used, const MaterialCounts& owned,
                   const Prices& prices) {
    int64_t gold = tableGold;
    for (std::size_t m = 0; m < kMaterials; ++m)
        if (used[m] > owned[m])
            gold =
                SatAdd(gold, ShortfallCost(static_cast<Material>(m), used[m] - owned[m], prices));
    return gold;
}

}  // namespace reinforce::set
