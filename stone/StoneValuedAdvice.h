#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "stone/StoneAdvice.h"

// A target and what meeting it is worth. With m_bEitherOrder the minima of
// lines 1 and 2 may be met the other way round (7/9 counts as 9/7).
struct StoneValuedTarget {
    StoneTarget m_target;
    double m_dValue = 1.0;
    bool m_bEitherOrder = false;
    bool operator==(const StoneValuedTarget&) const = default;
};

// A goal as valued targets: its target and its alternative, each worth 1,
// so that the expected value is the goal's probability.
inline std::vector<StoneValuedTarget> StoneGoalTargets(const StoneGoal& goal) {
    std::vector<StoneValuedTarget> targets = {{goal.m_target, 1.0, goal.m_bEitherOrder}};
    if (goal.m_alternative) targets.push_back({*goal.m_alternative, 1.0, goal.m_bEitherOrder});
    return targets;
}

// The advisor keeps each target's chance beside the expected value for every
// state, so its table grows with the number of targets.
inline constexpr std::size_t kMaxValuedTargets = 4;

// A spent stone is worth the largest value among the targets it meets, 0 if
// it meets none. m_dExpected is what the stone is worth on average when every
// remaining attempt is spent to make that as large as it can be, and m_dNext
// the same for each line that has attempts left if that line is faceted next.
// m_nBestLine (1 to 3) is the line with the highest such value, the
// lowest-numbered one among equals; 0 when no attempt is left. m_vecChance
// holds, per target in the order given, the probability that the spent stone
// meets it when every attempt goes to the best line of its moment.
struct StoneValuedAdvice {
    StoneAdviceError m_error = StoneAdviceError::None;
    double m_dExpected = 0.0;
    std::array<std::optional<double>, 3> m_dNext{};
    int m_nBestLine = 0;
    std::vector<double> m_vecChance;
};
