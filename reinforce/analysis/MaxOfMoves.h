#pragma once

#include <cstddef>

namespace reinforce::analysis {

// One move weighed from a row of states: the chance through it is
// `add + times * landing[i]` for the states below `reach`, and `beyond` for
// the rest, whose failures land at full energy. `landing` holds at least
// kMoveReadPadding values past `reach`, which are read and not used.
// `beyondOnward` is the largest `beyond` of this move and the ones after it.
struct MoveRead {
    const double* landing = nullptr;
    double add = 0.0;
    double times = 0.0;
    std::size_t reach = 0;
    double beyond = 0.0;
    double beyondOnward = 0.0;
};

inline constexpr std::size_t kMoveReadPadding = 64;

// out[i] = the largest of `floor` and every move's chance there, for i below
// n, in the widest vectors the processor running it has; the moves come in
// falling reach. The high figure spends nearly all its time here.
void MaxOfMoves(double* out, std::size_t n, double floor, const MoveRead* moves, std::size_t count);

}  // namespace reinforce::analysis
