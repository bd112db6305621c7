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

// Four vectors of states stay in registers while every move is weighed, so
// that each max waits on none of the three others.
template <class D>
std::size_t MaxOfMovesIn(D d, double* HWY_RESTRICT out, std::size_t from, std::size_t n,
                         double floor, const MoveRead* HWY_RESTRICT moves, std::size_t count) {
    const auto floors = hn::Set(d, floor);
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = from;
    for (; i + 4 * lanes <= n; i += 4 * lanes) {
        auto best0 = floors;
        auto best1 = floors;
        auto best2 = floors;
        auto best3 = floors;
        for (std::size_t k = 0; k < count; ++k) {
            const auto times = hn::Set(d, moves[k].times);
            const auto add = hn::Set(d, moves[k].add);
            const double* landing = moves[k].landing + i;
            best0 = hn::Max(best0, hn::MulAdd(times, hn::LoadU(d, landing), add));
            best1 = hn::Max(best1, hn::MulAdd(times, hn::LoadU(d, landing + lanes), add));
            best2 = hn::Max(best2, hn::MulAdd(times, hn::LoadU(d, landing + 2 * lanes), add));
            best3 = hn::Max(best3, hn::MulAdd(times, hn::LoadU(d, landing + 3 * lanes), add));
        }
        hn::StoreU(best0, d, out + i);
        hn::StoreU(best1, d, out + i + lanes);
        hn::StoreU(best2, d, out + i + 2 * lanes);
        hn::StoreU(best3, d, out + i + 3 * lanes);
    }
    for (; i + lanes <= n; i += lanes) {
        auto best = floors;
        for (std::size_t k = 0; k < count; ++k)
            best = hn::Max(best, hn::MulAdd(hn::Set(d, moves[k].times),
                                            hn::LoadU(d, moves[k].landing + i),
                                            hn::Set(d, moves[k].add)));
        hn::StoreU(best, d, out + i);
    }
    return i;
}

void MaxOfMovesOn(double* HWY_RESTRICT out, std::size_t n, double floor,
                  const MoveRead* HWY_RESTRICT moves, std::size_t count) {
    const std::size_t done =
        MaxOfMovesIn(hn::ScalableTag<double>(), out, 0, n, floor, moves, count);
    MaxOfMovesIn(hn::CappedTag<double, 1>(), out, done, n, floor, moves, count);
}

}  // namespace reinforce::analysis::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace reinforce::analysis {

HWY_EXPORT(MaxOfMovesOn);

void MaxOfMoves(double* out, std::size_t n, double floor, const MoveRead* moves,
                std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaxOfMovesOn)(out, n, floor, moves, count);
}

}  // namespace reinforce::analysis
#endif

#else
namespace reinforce::analysis {

void MaxOfMoves(double* out, std::size_t n, double floor, const MoveRead* moves,
                std::size_t count) {
    std::fill(out, out + n, floor);
    for (std::size_t k = 0; k < count; ++k)
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::max(out[i], moves[k].add + moves[k].times * moves[k].landing[i]);
}

}  // namespace reinforce::analysis
#endif
