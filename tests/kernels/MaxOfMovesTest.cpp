// The dense figures' kernel against its definition: each state weighed is the
// largest of the floor and of every move's chance, the product and sum fused
// into one rounding toward the figure's side, or past the move's reach its
// `beyond`.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "KernelCases.h"

using reinforce::analysis::MaxOfMoves;
using reinforce::analysis::MoveRead;
using reinforce::analysis::MovesAt;

namespace {

// times * landing + add rounded once in the current direction, which is up or
// down: the product of two floats is exact in a double, and rounding the sum
// to a double and then to a float, both the same way, lands where rounding it
// once would. (The mingw runtime's std::fma rounds upward past the answer.)
float FusedOnce(float times, float landing, float add) {
    return static_cast<float>(static_cast<double>(times) * landing + add);
}

std::vector<float> Definition(const std::vector<MovesAt>& steps, std::size_t from,
                              std::size_t most) {
    std::vector<float> all;
    for (const MovesAt& step : steps)
        for (std::size_t i = 0; i < step.n; ++i) {
            if (i < from || i >= from + most) {
                all.push_back(-1.0f);
                continue;
            }
            float best = step.floor;
            for (const MoveRead& move : std::span(step.moves, step.count))
                best =
                    std::max(best, i < move.reach ? FusedOnce(move.times, move.landing[i], move.add)
                                                  : move.beyond);
            all.push_back(best);
        }
    return all;
}

TEST(MaxOfMoves, EachStateTheBestMoveRoundedOnceTowardTheFigure) {
    Values values(4);
    for (const std::size_t n : kRaggedLengths) {
        MovesCase moves(values, n, 4);
        for (const int direction : kFigureRoundings) {
            const RoundingToward rounding(direction);
            for (const auto& [from, most] :
                 {std::pair<std::size_t, std::size_t>{0, n}, {16, 16}, {3, 250}})
                EXPECT_EQ(FirstDifference(moves.Weighed(MaxOfMoves, from, most),
                                          Definition(moves.Steps(), from, most)),
                          "")
                    << n << " states from " << from << ", rounding " << direction;
        }
    }
}

}  // namespace
