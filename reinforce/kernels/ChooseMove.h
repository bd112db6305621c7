#pragma once

#include <cstddef>

namespace reinforce::analysis {

// One move weighed over a run of steps of gold: its chance at step j is
// p * success[j] + q * failure[j], and the gold it spends on average
// gold + p * successGold[j] + q * failureGold[j], each product and sum rounded
// on its own; where `failure` (or `failureGold`) is null, its flat value
// stands at every step.
struct MoveOverRun {
    double p = 0.0;
    double q = 0.0;
    double gold = 0.0;
    const double* success = nullptr;
    const double* successGold = nullptr;
    const double* failure = nullptr;
    double failureFlat = 0.0;
    const double* failureGold = nullptr;
    double failureGoldFlat = 0.0;
};

// What a state keeps for each step of the run while its moves are weighed in
// turn: the best chance so far, the move that gives it (as a double, for the
// vectors) and, where gold is weighed, the gold that move spends.
struct ChoiceRun {
    double* chance = nullptr;
    double* taken = nullptr;
    double* gold = nullptr;  // null: gold is not weighed
};

// For each step j below n, takes `move` where its chance is better than the
// best so far, or, where gold is weighed, where it is the same chance
// (SameChance, above none) and spends less gold; without gold the move taken
// first keeps a tie. In the widest vectors the processor running it has, with
// the same sums to the bit on every processor.
void ChooseMove(const ChoiceRun& choice, std::size_t n, double move, const MoveOverRun& run);

// The same, one step at a time: what runs without Highway, and what the
// vectors are tested against.
void ChooseMoveScalar(const ChoiceRun& choice, std::size_t n, double move, const MoveOverRun& run);

}  // namespace reinforce::analysis
