#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "stone/StoneRate.h"
#include "stone/StoneState.h"

// What the advisor is asked and what it answers, shared by the stone library,
// the tool and the window.

// At least m_nMin1 successes on line 1 and m_nMin2 on line 2, at most m_nMax3
// on line 3, once every attempt has been spent.
struct StoneTarget {
    int m_nMin1 = 0;
    int m_nMin2 = 0;
    int m_nMax3 = INT_MAX;
    bool operator==(const StoneTarget&) const = default;
};

// A target and what meeting it is worth. With m_bEitherOrder the minima of
// lines 1 and 2 may be met the other way round (7/9 counts as 9/7).
struct StoneValuedTarget {
    StoneTarget m_target;
    double m_dValue = 1.0;
    bool m_bEitherOrder = false;
    bool operator==(const StoneValuedTarget&) const = default;
};

// A value is 0 or lies between these: within them every figure the advisor
// works out, down to the least likely outcome of the largest stone it takes,
// keeps a double's full precision, so the play depends on the values' ratios
// alone.
inline constexpr double kLeastStoneValue = 1e-100;
inline constexpr double kMostStoneValue = 1e100;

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

// The advisor keeps each target's chance beside the expected value for every
// state, so its table grows with the number of targets.
inline constexpr std::size_t kMaxValuedTargets = 4;

enum class StoneAdviceError {
    None,
    NegativeCount,    // a success or remaining count below 0
    TooManyAttempts,  // a line with more than kMaxAdvisedAttempts left
    BadChance,        // not one of the six chances a stone can have
    BadGoal,          // a target's minimum or maximum below 0
    BadOdds,          // a divisor below the top chance: a probability above 1
    BadValue,         // a value that is not 0 nor from kLeastStoneValue to kMostStoneValue
    NoTarget,         // an empty list of targets
    TooManyTargets,   // more than kMaxValuedTargets targets
    RepeatedTarget,   // two targets that ask for the same (SameStoneTarget)
};

// A spent stone is worth the largest value among the targets it meets, 0 if
// it meets none. m_dExpected is what the stone is worth on average when every
// remaining attempt is spent to make that as large as it can be, and m_dNext
// the same for each line that has attempts left if that line is faceted next.
// m_nBestLine (1 to 3) is the line with the highest such value, the
// lowest-numbered one among equals; 0 when no attempt is left or when nothing
// can be gained (no target worth more than 0 can still be met), since then
// no line is better than another. m_vecChance holds, per target in the order
// given, the probability that the spent stone meets it when every attempt
// goes to the best line of its moment (the lowest-numbered among equals).
struct StoneValuedAdvice {
    StoneAdviceError m_error = StoneAdviceError::None;
    double m_dExpected = 0.0;
    std::array<std::optional<double>, 3> m_dNext{};
    int m_nBestLine = 0;
    std::vector<double> m_vecChance;
};

// Whether two targets ask for the same: the same maximum on line 3 and the
// same minima on lines 1 and 2, taken either way round where a target allows.
bool SameStoneTarget(const StoneValuedTarget& a, const StoneValuedTarget& b);

// The first pair (i < j) of targets that ask for the same, or nothing.
std::optional<std::array<std::size_t, 2>> RepeatedStoneTarget(
    const std::vector<StoneValuedTarget>& targets);
