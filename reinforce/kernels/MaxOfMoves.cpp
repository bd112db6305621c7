#include "reinforce/kernels/MaxOfMoves.h"

#include <algorithm>
#include <span>

// Once, though Highway includes this file again for each vector width.
#ifndef VELMORA_MAX_OF_MOVES_SCALAR
#define VELMORA_MAX_OF_MOVES_SCALAR
namespace reinforce::analysis {

namespace {

// A move's chance at a state below its reach. The product of two singles is
// exact in double: only the sum and the narrowing round, both in the
// caller's direction, which gives the bits of the fused product and sum's one
// rounding.
DenseChance ChanceAt(const MoveRead& move, std::size_t i) {
    return static_cast<DenseChance>(static_cast<double>(move.add) +
                                    static_cast<double>(move.times) *
                                        static_cast<double>(move.landing[i]));
}

}  // namespace

void MaxOfMovesScalar(std::size_t from, std::size_t most, const MovesAt* steps, std::size_t count) {
    for (const MovesAt& step : std::span(steps, count)) {
        const std::size_t to = step.n > from ? from + std::min(most, step.n - from) : from;
        std::fill(step.out + from, step.out + to, step.floor);
        for (const MoveRead& move : std::span(step.moves, step.count)) {
            const std::size_t reach = std::clamp(move.reach, from, to);
            std::size_t i = from;
            for (; i < reach; ++i) step.out[i] = std::max(step.out[i], ChanceAt(move, i));
            for (; i < to; ++i) step.out[i] = std::max(step.out[i], move.beyond);
        }
    }
}

}  // namespace reinforce::analysis
#endif

#ifdef VELMORA_HAVE_HIGHWAY
// Compiled once for each vector width Highway knows; the first call picks the
// widest the processor has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "reinforce/kernels/MaxOfMoves.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace reinforce::analysis::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

#if HWY_NATIVE_FMA
// A vector of states from `at` with a move weighed.
template <class D, class V>
HWY_INLINE V Weigh(D d, V best, const MoveRead& move, std::size_t at) {
    const std::size_t lanes = hn::Lanes(d);
    if (at >= move.reach) return hn::Max(best, hn::Set(d, move.beyond));
    const V chance =
        hn::MulAdd(hn::Set(d, move.times), hn::LoadU(d, move.landing + at), hn::Set(d, move.add));
    if (at + lanes <= move.reach) return hn::Max(best, chance);
    return hn::Max(best,
                   hn::IfThenElse(hn::FirstN(d, move.reach - at), chance, hn::Set(d, move.beyond)));
}

// Four vectors of states stay in registers while every move is weighed, so
// that each max waits on none of the three others. Of the moves in falling
// reach, those that reach past the four vectors are weighed plainly, those
// that end within them lane by lane, and those that end before them by their
// largest `beyond`.
template <class D>
void MaxOfMovesIn(D d, DenseChance* HWY_RESTRICT out, std::size_t from, std::size_t n,
                  DenseChance floor, const MoveRead* HWY_RESTRICT moves, std::size_t count) {
    const std::size_t lanes = hn::Lanes(d);
    std::size_t past = count;    // the moves [0, past) reach past the vectors
    std::size_t before = count;  // the moves [before, count) end before them
    const auto floorBefore = [&] {
        return hn::Set(d, before < count ? std::max(floor, moves[before].beyondOnward) : floor);
    };
    std::size_t i = 0;
    for (; i + 4 * lanes <= n; i += 4 * lanes) {
        const std::size_t at = from + i;
        while (past > 0 && moves[past - 1].reach < at + 4 * lanes) --past;
        while (before > 0 && moves[before - 1].reach <= at) --before;
        const auto floors = floorBefore();
        auto best0 = floors;
        auto best1 = floors;
        auto best2 = floors;
        auto best3 = floors;
        for (std::size_t k = 0; k < past; ++k) {
            const auto times = hn::Set(d, moves[k].times);
            const auto add = hn::Set(d, moves[k].add);
            const DenseChance* landing = moves[k].landing + at;
            best0 = hn::Max(best0, hn::MulAdd(times, hn::LoadU(d, landing), add));
            best1 = hn::Max(best1, hn::MulAdd(times, hn::LoadU(d, landing + lanes), add));
            best2 = hn::Max(best2, hn::MulAdd(times, hn::LoadU(d, landing + 2 * lanes), add));
            best3 = hn::Max(best3, hn::MulAdd(times, hn::LoadU(d, landing + 3 * lanes), add));
        }
        for (std::size_t k = past; k < before; ++k) {
            best0 = Weigh(d, best0, moves[k], at);
            best1 = Weigh(d, best1, moves[k], at + lanes);
            best2 = Weigh(d, best2, moves[k], at + 2 * lanes);
            best3 = Weigh(d, best3, moves[k], at + 3 * lanes);
        }
        hn::StoreU(best0, d, out + i);
        hn::StoreU(best1, d, out + i + lanes);
        hn::StoreU(best2, d, out + i + 2 * lanes);
        hn::StoreU(best3, d, out + i + 3 * lanes);
    }
    // Then a vector at a time, the moves that reach past it four at a time,
    // each in a register of its own. The last vector may pass n: only its
    // first lanes are stored. Its loads stay within the padding past each
    // move's reach.
    for (; i < n; i += lanes) {
        const std::size_t at = from + i;
        while (before > 0 && moves[before - 1].reach <= at) --before;
        std::size_t plain = before;  // the moves [0, plain) reach past the vector
        while (plain > 0 && moves[plain - 1].reach < at + lanes) --plain;
        auto best0 = floorBefore();
        auto best1 = best0;
        auto best2 = best0;
        auto best3 = best0;
        const auto weigh = [&](auto best, const MoveRead& move) {
            return hn::Max(best, hn::MulAdd(hn::Set(d, move.times), hn::LoadU(d, move.landing + at),
                                            hn::Set(d, move.add)));
        };
        std::size_t k = 0;
        for (; k + 4 <= plain; k += 4) {
            best0 = weigh(best0, moves[k]);
            best1 = weigh(best1, moves[k + 1]);
            best2 = weigh(best2, moves[k + 2]);
            best3 = weigh(best3, moves[k + 3]);
        }
        for (; k < plain; ++k) best0 = weigh(best0, moves[k]);
        for (; k < before; ++k) best1 = Weigh(d, best1, moves[k], at);
        const auto best = hn::Max(hn::Max(best0, best1), hn::Max(best2, best3));
        if (i + lanes <= n)
            hn::StoreU(best, d, out + i);
        else
            hn::BlendedStore(best, hn::FirstN(d, n - i), d, out + i);
    }
}

void MaxOfMovesOn(std::size_t from, std::size_t most, const MovesAt* HWY_RESTRICT steps,
                  std::size_t count) {
    const hn::ScalableTag<DenseChance> d;
    for (std::size_t s = 0; s < count; ++s)
        if (steps[s].n > from)
            MaxOfMovesIn(d, steps[s].out + from, from, std::min(most, steps[s].n - from),
                         steps[s].floor, steps[s].moves, steps[s].count);
}
#else
// Vectors that would round the product and the sum apart are not used.
void MaxOfMovesOn(std::size_t from, std::size_t most, const MovesAt* HWY_RESTRICT steps,
                  std::size_t count) {
    MaxOfMovesScalar(from, most, steps, count);
}
#endif

}  // namespace reinforce::analysis::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace reinforce::analysis {

HWY_EXPORT(MaxOfMovesOn);

void MaxOfMoves(std::size_t from, std::size_t most, const MovesAt* steps, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaxOfMovesOn)(from, most, steps, count);
}

}  // namespace reinforce::analysis
#endif

#else
namespace reinforce::analysis {

void MaxOfMoves(std::size_t from, std::size_t most, const MovesAt* steps, std::size_t count) {
    MaxOfMovesScalar(from, most, steps, count);
}

}  // namespace reinforce::analysis
#endif
