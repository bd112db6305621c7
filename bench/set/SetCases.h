#pragma once

// The full set the targets are stated for: a weapon and five armour pieces,
// each from +15 to +20, four materials owned, the market's prices.
#include "OddsFixtures.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set::bench {

using analysis::MarketPrices;

inline SetRequest FullSet(const Prices& prices, analysis::SolarPlan plan) {
    SetRequest request;
    for (int gear : {0, 1, 1, 1, 1, 1}) {
        SetPiece piece;
        piece.gearSelection = gear;
        piece.state = analysis::FreshLevelState(15, false);
        piece.target = 20;
        request.pieces.push_back(piece);
    }
    request.prices = prices;
    request.choice.plan = plan;
    At(request.stock.owned, Material::DestructionStone) = 15000;
    At(request.stock.owned, Material::GuardianStone) = 100000;
    At(request.stock.owned, Material::Grace) = 1500;
    At(request.stock.owned, Material::GreatBreakStone) = 3000;
    request.stock.gold = 600000;
    return request;
}

}  // namespace reinforce::set::bench
