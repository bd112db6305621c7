#pragma once

#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// A piece to raise from +from, its first level not yet tried, to +to.
inline SetPiece FreshPiece(int gear, int from, int to) {
    SetPiece piece;
    piece.gearSelection = gear;
    piece.state = analysis::FreshLevelState(from, false);
    piece.target = to;
    return piece;
}

}  // namespace reinforce::set
