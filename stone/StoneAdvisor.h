#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "stone/StoneAdvice.h"
#include "stone/StoneLineStates.h"

// Exact best play towards a goal: expectimax over every state reachable from
// the one asked about, solved once, backwards from the spent stone. Each line
// keeps only the states from which it can still meet the goal, with its
// successes clipped at the largest count the goal looks at (StoneLineStates).
// The solved table is kept, so a later question about a state reachable from
// the first (the next click), with the same goal and odds, is a look-up.
class StoneAdvisor {
public:
    StoneAdvice Advise(const StoneState& state, const StoneGoal& goal,
                       const StoneOdds& odds = kProgramOdds);

private:
    // One way of meeting the goal, either order and alternative spelt out.
    struct Clause {
        int m_nMin1, m_nMin2, m_nMax3;
    };

    bool Covers(const StoneState& state, const StoneGoal& goal, const StoneOdds& odds) const;
    void Prepare(const StoneState& state, const StoneGoal& goal, const StoneOdds& odds);
    void Solve();
    bool Won(const std::array<int, 3>& i) const;
    bool Lost(const std::array<int, 3>& i) const;
    std::size_t Index(const std::array<int, 3>& i, int nRate) const;
    // Where the values of the states after one attempt on a line start (one
    // per rate index, 0 = 75 %): after a success and after a failure; null
    // when that state can no longer meet the goal.
    struct Successors {
        const double* m_pUp;
        const double* m_pDown;
    };
    Successors SuccessorsOf(const std::array<int, 3>& i, int k) const;
    // The chance of the goal when the attempt leading to these successors is
    // made at rate index nRate, playing best afterwards.
    double FacetValue(const Successors& next, int nRate) const;

    bool m_bPrepared = false;
    StoneGoal m_goal;
    StoneOdds m_odds;
    std::vector<Clause> m_vecClauses;
    std::array<double, kStoneRateCount> m_dSuccess{};
    std::array<StoneLineStates, 3> m_lines;
    std::vector<double> m_vecValue;
};

// A one-off question, without keeping the table.
StoneAdvice AdviseStone(const StoneState& state, const StoneGoal& goal,
                        const StoneOdds& odds = kProgramOdds);
