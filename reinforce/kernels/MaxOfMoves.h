#pragma once

#include <cstddef>

namespace reinforce::analysis {

// A chance as the dense solve holds it: in single precision, twice as many
// to a vector and half the memory to read as double, its rounding directed
// toward the side the figure bounds (DenseFigure).
using DenseChance = float;

// One move weighed from a row of states: the chance through it is
// `add + times * landing[i]` for the states i below `reach`, and `beyond` for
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

// The moves of one step of gold weighed for a row's states: out[i] = the
// largest of `floor` and every move's chance at state i, for the states i
// below n that a call weighs; the moves in falling reach.
struct MovesAt {
    DenseChance* out = nullptr;
    std::size_t n = 0;
    DenseChance floor = 0.0f;
    const MoveRead* moves = nullptr;
    std::size_t count = 0;
};

// Each step's states from `from` on, `most` at the most, in the widest
// vectors the processor running it has. The dense figures spend nearly all
// their time here. A move's chance is its product and sum rounded once, in
// the direction the caller has set, so that the figures are the same on
// every processor: fused where the processor fuses them, worked out in
// double precision where it does not (once narrowed, the same bits under
// directed rounding, the only way the figures round).
void MaxOfMoves(std::size_t from, std::size_t most, const MovesAt* steps, std::size_t count);

// The same, one state at a time: what runs without Highway or on a processor
// without a fused product and sum, and what the vectors are tested against.
void MaxOfMovesScalar(std::size_t from, std::size_t most, const MovesAt* steps, std::size_t count);

}  // namespace reinforce::analysis
