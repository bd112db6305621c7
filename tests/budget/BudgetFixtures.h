#pragma once

#include "OddsFixtures.h"
#include "reinforce/budget/Budget.h"

namespace reinforce::analysis {

// Prices with every attempt's cost a multiple of 10 gold, so that a grid of
// 10 gold is exact.
inline Prices RoundPrices() {
    Prices prices = MarketPrices();
    prices.guardianCrystal = 50;
    prices.destructionCrystal = 50;
    prices.oreha = 20;
    return prices;
}

// Market prices with the solar materials at these.
inline Prices WithSolar(int64_t grace, int64_t blessing, int64_t protection) {
    Prices prices = MarketPrices();
    prices.grace = grace;
    prices.blessing = blessing;
    prices.protection = protection;
    return prices;
}

// Solar materials so cheap against each other that a frontier holds hundreds
// of options (+17: 476).
inline Prices DensePrices() {
    return WithSolar(5, 9, 28);
}

// Solar materials at no cost, and at many times an attempt's own cost.
inline Prices FreeSolarPrices() {
    return WithSolar(0, 0, 0);
}

inline Prices DearSolarPrices() {
    return WithSolar(4000, 9000, 25000);
}

inline BudgetRequest Budget(const LevelState& start, int target,
                            const Prices& prices = MarketPrices(), int gear = kWeapon) {
    BudgetRequest request;
    request.range.first.gearSelection = gear;
    request.range.first.state = start;
    request.range.first.prices = prices;
    request.range.toLevel = target;
    return request;
}

// A state after some failures at a level, the energy given.
inline LevelState Midway(int level, int failures, int64_t energy, bool special = false) {
    LevelState state = FreshLevelState(level, special);
    for (int i = 0; i < failures; ++i) state.baseRate = BaseRateAfterFailure(state.baseRate, level);
    state.artisanEnergy = energy;
    return state;
}

}  // namespace reinforce::analysis
