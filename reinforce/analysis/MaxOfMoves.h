#pragma once

#include <cstddef>

namespace reinforce::analysis {

// A chance as the dense solve holds it: in single precision, twice as many
// to a vector and half the memory to read as double, its rounding directed
// toward the side the figure bounds (DenseFigure).
using DenseChance = float;

// One move weighed from a row of states: the chance through it is
// `add + times * landing[i]` for the states below `reach`, and `beyond` for
// the rest, whose failures land at full energy. `landing` holds at least
// kMoveReadPadding values past `reach`, which are read and not used.
// `beyondOnward` is the largest `beyond` of this move and the ones after it.
struct MoveRead {
    const DenseChance* landing = nullptr;
    DenseChance add = 0.0f;
    DenseChance times = 0.0f;
    std::size_t reach = 0;
    DenseChance beyond = 0.0f;
    DenseChance beyondOnward = 0.0f;
};

inline constexpr std::size_t kMoveReadPadding = 64;

// out[i] = the largest of `floor` and every move's chance there, for i below
// n, in the widest vectors the processor running it has; the moves come in
// falling reach. The dense figures spend nearly all their time here.
void MaxOfMoves(DenseChance* out, std::size_t n, DenseChance floor, const MoveRead* moves,
                std::size_t count);

}  // namespace reinforce::analysis
