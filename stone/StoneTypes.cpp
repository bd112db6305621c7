/*
 * Decides whether two targets ask for the same by reducing each to an ordered pair of minima,
 * leaving their values out of the comparison.
 */
#include "stone/StoneTypes.h"

#include <algorithm>
#include <utility>

namespace {

// The (line 1, line 2) minima that meet a target, smallest first.
std::array<std::pair<int, int>, 2> Minima(const StoneValuedTarget& t) {
    // 9/7 in either order gives (7,9) and (9,7), just as 7/9 in either order does; a fixed 7/9
    // gives (7,9) twice and so differs from both.
    std::pair<int, int> plain{t.m_target.m_nMin1, t.m_target.m_nMin2};
    std::pair<int, int> swapped = t.m_bEitherOrder ? std::pair{plain.second, plain.first} : plain;
    return {std::min(plain, swapped), std::max(plain, swapped)};
}

}  // namespace

bool SameStoneTarget(const StoneValuedTarget& a, const StoneValuedTarget& b) {
    return a.m_target.m_nMax3 == b.m_target.m_nMax3 && Minima(a) == Minima(b);
}

std::optional<std::array<std::size_t, 2>> RepeatedStoneTarget(
    const std::vector<StoneValuedTarget>& targets) {
    for (std::size_t j = 1; j < targets.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (SameStoneTarget(targets[i], targets[j])) return std::array{i, j};
    return std::nullopt;
}
