#pragma once

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {

inline constexpr int kWeapon = 0;
inline constexpr int kArmour = 1;

// Prices of the order players meet, with the solar materials neither clearly
// worth it nor clearly not.
inline Prices MarketPrices() {
    Prices prices;
    prices.guardianCrystal = 8;
    prices.destructionCrystal = 30;
    prices.grace = 20;
    prices.blessing = 50;
    prices.protection = 150;
    prices.metallurgy = 1200;
    prices.tailoring = 600;
    prices.greatBreakStone = 40;
    prices.oreha = 15;
    return prices;
}

inline LevelRequest FreshRequest(int level, SolarPlan plan, const Prices& prices = MarketPrices(),
                                 int gear = kWeapon, bool special = false) {
    LevelRequest request;
    request.gearSelection = gear;
    request.state = FreshLevelState(level, special);
    request.prices = prices;
    request.choice.plan = plan;
    return request;
}

// Levels +from to +to from a fresh +from.
inline RangeRequest FreshRange(int from, int to, SolarPlan plan,
                               const Prices& prices = MarketPrices()) {
    RangeRequest request;
    request.first = FreshRequest(from, plan, prices);
    request.toLevel = to;
    return request;
}

inline LevelRequest FixedRequest(int level, SolarCounts counts, bool special = false) {
    LevelRequest request = FreshRequest(level, SolarPlan::Fixed, MarketPrices(), kWeapon, special);
    request.choice.counts = counts;
    return request;
}

}  // namespace reinforce::analysis
