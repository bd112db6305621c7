#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <vector>

#include "stone/StoneTypes.h"

// Stones for the advisor's tests, and best play found the slow way.

inline StoneState Fresh(int nAttempts, int64_t llChance = kStoneTopRate) {
    StoneState state;
    state.m_nRemaining = {nAttempts, nAttempts, nAttempts};
    state.m_llChance = llChance;
    return state;
}

// A state part-way through a stone of nAttempts per line.
inline StoneState PartWay(std::mt19937& rng, int nAttempts) {
    StoneState state;
    for (int k = 0; k < 3; ++k) {
        state.m_nRemaining[k] = static_cast<int>(rng() % (nAttempts + 1));
        state.m_nSuccess[k] = static_cast<int>(rng() % (nAttempts + 1 - state.m_nRemaining[k]));
    }
    state.m_llChance = kStoneBottomRate + kStoneRateStep * static_cast<int64_t>(rng() % 6);
    return state;
}

// One attempt on line nLine (1 to 3), rolled as the program rolls.
inline void Attempt(StoneState& state, int nLine, std::mt19937& rng) {
    const bool bSuccess = rng() % 10001 < static_cast<uint32_t>(state.m_llChance);
    state.m_nSuccess[nLine - 1] += bSuccess;
    --state.m_nRemaining[nLine - 1];
    state.m_llChance = StoneRateAfter(state.m_llChance, bSuccess);
}

struct BruteOutcome {
    double m_dValue = 0.0;
    std::array<double, kMaxValuedTargets> m_dChance{};
};

struct BruteAnswer {
    BruteOutcome m_best;
    std::array<std::optional<double>, 3> m_dNext{};
    int m_nBestLine = 0;
};

// Best play found by trying every order of the remaining attempts and every
// outcome, written from the rules alone: no memo, no clipping, the targets
// tested on the final counts. Only for stones with a few attempts in all.
class BruteStone {
public:
    BruteStone(std::vector<StoneValuedTarget> targets, double dDivisor)
        : m_targets(std::move(targets)), m_dDivisor(dDivisor) {}

    // Lines within a 1e-12 share of the best line's value tie; the lowest
    // wins, and the chances follow the winner. No line is named when nothing
    // can be gained.
    BruteAnswer Play(const StoneState& state) const {
        BruteAnswer answer;
        std::array<BruteOutcome, 3> after;
        double dTop = -1.0;
        for (int k = 0; k < 3; ++k)
            if (state.m_nRemaining[k] > 0) {
                after[k] = Facet(state, k);
                answer.m_dNext[k] = after[k].m_dValue;
                dTop = std::max(dTop, after[k].m_dValue);
            }
        if (dTop < 0.0) {
            answer.m_best = Spent(state.m_nSuccess);
            return answer;
        }
        for (int k = 0; k < 3 && answer.m_nBestLine == 0; ++k)
            if (answer.m_dNext[k] && *answer.m_dNext[k] >= dTop - 1e-12 * dTop) {
                answer.m_nBestLine = k + 1;
                answer.m_best = after[k];
                answer.m_best.m_dValue = dTop;
            }
        if (dTop == 0.0) answer.m_nBestLine = 0;
        return answer;
    }

private:
    BruteOutcome Facet(StoneState state, int k) const {
        const double q = static_cast<double>(state.m_llChance) / m_dDivisor;
        const int64_t llChance = state.m_llChance;
        --state.m_nRemaining[k];
        StoneState up = state;
        ++up.m_nSuccess[k];
        up.m_llChance = std::max(llChance - 1000, int64_t{2500});
        state.m_llChance = std::min(llChance + 1000, int64_t{7500});
        const BruteOutcome a = Play(up).m_best, b = Play(state).m_best;
        BruteOutcome mix;
        mix.m_dValue = q * a.m_dValue + (1 - q) * b.m_dValue;
        for (std::size_t t = 0; t < m_targets.size(); ++t)
            mix.m_dChance[t] = q * a.m_dChance[t] + (1 - q) * b.m_dChance[t];
        return mix;
    }

    BruteOutcome Spent(const std::array<int, 3>& s) const {
        BruteOutcome outcome;
        for (std::size_t t = 0; t < m_targets.size(); ++t) {
            const StoneTarget& b = m_targets[t].m_target;
            const bool bLines =
                (s[0] >= b.m_nMin1 && s[1] >= b.m_nMin2) ||
                (m_targets[t].m_bEitherOrder && s[0] >= b.m_nMin2 && s[1] >= b.m_nMin1);
            if (!bLines || s[2] > b.m_nMax3) continue;
            outcome.m_dChance[t] = 1.0;
            outcome.m_dValue = std::max(outcome.m_dValue, m_targets[t].m_dValue);
        }
        return outcome;
    }

    std::vector<StoneValuedTarget> m_targets;
    double m_dDivisor;
};

// An advisor's expected value, value per line and best line against the
// enumeration's.
inline void ExpectBrute(double dValue, const std::array<std::optional<double>, 3>& dNext,
                        int nBestLine, const BruteAnswer& expected) {
    EXPECT_NEAR(dValue, expected.m_best.m_dValue, 1e-12);
    EXPECT_EQ(nBestLine, expected.m_nBestLine);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(dNext[k].has_value(), expected.m_dNext[k].has_value());
        if (dNext[k]) {
            EXPECT_NEAR(*dNext[k], *expected.m_dNext[k], 1e-12);
        }
    }
}
