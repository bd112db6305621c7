#pragma once

#include <cstddef>

namespace reinforce::analysis {

// One move weighed from a row of states: each state's chance through it is
// `add + times * landing[i]`.
struct MoveRead {
    const double* landing;
    double add;
    double times;
};

// out[i] = the largest of `floor` and every move's chance there, for i below
// n, in the widest vectors the processor running it has. The high figure
// spends nearly all its time here.
void MaxOfMoves(double* out, std::size_t n, double floor, const MoveRead* moves,
                std::size_t count);

}  // namespace reinforce::analysis
