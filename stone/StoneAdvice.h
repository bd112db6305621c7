#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "stone/StoneRate.h"
#include "stone/StoneState.h"

// At least m_nMin1 successes on line 1 and m_nMin2 on line 2, at most m_nMax3
// on line 3, once every attempt has been spent.
struct StoneTarget {
    int m_nMin1 = 0;
    int m_nMin2 = 0;
    int m_nMax3 = INT_MAX;
    bool operator==(const StoneTarget&) const = default;
};

// The target, or the alternative when there is one. With m_bEitherOrder the
// minima of lines 1 and 2 may be met the other way round (7/9 counts as 9/7),
// for the alternative too.
struct StoneGoal {
    StoneTarget m_target;
    std::optional<StoneTarget> m_alternative;
    bool m_bEitherOrder = false;
    bool operator==(const StoneGoal&) const = default;
};

// How a chance of p basis points turns into a probability: p / m_llDivisor.
// This program rolls 0 to 10000 and succeeds below p, hence 10001; the plain
// percentage reading is 10000.
struct StoneOdds {
    int64_t m_llDivisor = 10001;
    bool operator==(const StoneOdds&) const = default;
};
inline constexpr StoneOdds kProgramOdds{10001};
inline constexpr StoneOdds kPlainOdds{10000};

// Above this many attempts left on a line the advisor refuses: its table
// grows with the cube of the attempts per line.
inline constexpr int kMaxAdvisedAttempts = 12;

enum class StoneAdviceError {
    None,
    NegativeCount,    // a success or remaining count below 0
    TooManyAttempts,  // a line with more than kMaxAdvisedAttempts left
    BadChance,        // not one of the six chances a stone can have
    BadGoal,          // a target's minimum or maximum below 0
    BadOdds,          // a divisor below the top chance: a probability above 1
    BadValue,         // a target's value negative, infinite or not a number
    NoTarget,         // an empty list of targets
    TooManyTargets,   // more than kMaxValuedTargets targets
};

// The probability of meeting the goal when every remaining attempt is spent
// as well as it can be, and, for each line that has attempts left, the same
// probability if that line is faceted next. m_nBestLine (1 to 3) is the line
// with the highest such probability, the lowest-numbered one among equals;
// 0 when no attempt is left.
struct StoneAdvice {
    StoneAdviceError m_error = StoneAdviceError::None;
    double m_dGoal = 0.0;
    std::array<std::optional<double>, 3> m_dNext{};
    int m_nBestLine = 0;
};
