#include "reinforce/analysis/MaxOfMoves.h"

#include <algorithm>

#ifdef VELMORA_HAVE_HIGHWAY
// Compiled once for each vector width Highway knows; the first call picks the
// widest the processor has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "reinforce/analysis/MaxOfMoves.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace reinforce::analysis::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// A vector of states from i with a move weighed.
template <class D, class V>
V Weigh(D d, V best, const MoveRead& move, std::size_t i) {
    const std::size_t lanes = hn::Lanes(d);
    if (i >= move.reach) return hn::Max(best, hn::Set(d, move.beyond));
    const V chance =
        hn::MulAdd(hn::Set(d, move.times), hn::LoadU(d, move.landing + i), hn::Set(d, move.add));
    if (i + lanes <= move.reach) return hn::Max(best, chance);
    return hn::Max(best,
                   hn::IfThenElse(hn::FirstN(d, move.reach - i), chance, hn::Set(d, move.beyond)));
}

// Four vectors of states stay in registers while every move is weighed, so
// that each max waits on none of the three others. Of the moves in falling
// reach, those that reach past the four vectors are weighed plainly, those
// that end within them lane by lane, and those that end before them by their
// largest `beyond`.
template <class D>
void MaxOfMovesIn(D d, DenseChance* HWY_RESTRICT out, std::size_t n, DenseChance floor,
                  const MoveRead* HWY_RESTRICT moves, std::size_t count) {
    const std::size_t lanes = hn::Lanes(d);
    std::size_t past = count;    // the moves [0, past) reach past the vectors
    std::size_t before = count;  // the moves [before, count) end before them
    std::size_t i = 0;
    for (; i + 4 * lanes <= n; i += 4 * lanes) {
        while (past > 0 && moves[past - 1].reach < i + 4 * lanes) --past;
        while (before > 0 && moves[before - 1].reach <= i) --before;
        const auto floors =
            hn::Set(d, before < count ? std::max(floor, moves[before].beyondOnward) : floor);
        auto best0 = floors;
        auto best1 = floors;
        auto best2 = floors;
        auto best3 = floors;
        for (std::size_t k = 0; k < past; ++k) {
            const auto times = hn::Set(d, moves[k].times);
            const auto add = hn::Set(d, moves[k].add);
            const DenseChance* landing = moves[k].landing + i;
            best0 = hn::Max(best0, hn::MulAdd(times, hn::LoadU(d, landing), add));
            best1 = hn::Max(best1, hn::MulAdd(times, hn::LoadU(d, landing + lanes), add));
            best2 = hn::Max(best2, hn::MulAdd(times, hn::LoadU(d, landing + 2 * lanes), add));
            best3 = hn::Max(best3, hn::MulAdd(times, hn::LoadU(d, landing + 3 * lanes), add));
        }
        for (std::size_t k = past; k < before; ++k) {
            best0 = Weigh(d, best0, moves[k], i);
            best1 = Weigh(d, best1, moves[k], i + lanes);
            best2 = Weigh(d, best2, moves[k], i + 2 * lanes);
            best3 = Weigh(d, best3, moves[k], i + 3 * lanes);
        }
        hn::StoreU(best0, d, out + i);
        hn::StoreU(best1, d, out + i + lanes);
        hn::StoreU(best2, d, out + i + 2 * lanes);
        hn::StoreU(best3, d, out + i + 3 * lanes);
    }
    // The last vector may pass n: only its first lanes are stored. Its loads
    // stay within the padding past each move's reach.
    for (; i < n; i += lanes) {
        auto best = hn::Set(d, floor);
        for (std::size_t k = 0; k < count; ++k) best = Weigh(d, best, moves[k], i);
        if (i + lanes <= n)
            hn::StoreU(best, d, out + i);
        else
            hn::BlendedStore(best, hn::FirstN(d, n - i), d, out + i);
    }
}

void MaxOfMovesOn(DenseChance* HWY_RESTRICT out, std::size_t n, DenseChance floor,
                  const MoveRead* HWY_RESTRICT moves, std::size_t count) {
    MaxOfMovesIn(hn::ScalableTag<DenseChance>(), out, n, floor, moves, count);
}

}  // namespace reinforce::analysis::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace reinforce::analysis {

HWY_EXPORT(MaxOfMovesOn);

void MaxOfMoves(DenseChance* out, std::size_t n, DenseChance floor, const MoveRead* moves,
                std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaxOfMovesOn)(out, n, floor, moves, count);
}

}  // namespace reinforce::analysis
#endif

#else
namespace reinforce::analysis {

void MaxOfMoves(DenseChance* out, std::size_t n, DenseChance floor, const MoveRead* moves,
                std::size_t count) {
    std::fill(out, out + n, floor);
    for (std::size_t k = 0; k < count; ++k) {
        const MoveRead& move = moves[k];
        const std::size_t reach = std::min(move.reach, n);
        for (std::size_t i = 0; i < reach; ++i)
            out[i] = std::max(out[i], move.add + move.times * move.landing[i]);
        for (std::size_t i = reach; i < n; ++i) out[i] = std::max(out[i], move.beyond);
    }
}

}  // namespace reinforce::analysis
#endif
