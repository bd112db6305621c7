#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stone/StoneLineStates.h"
#include "stone/StoneTypes.h"

// Exact best play towards valued targets: expectimax over every state
// reachable from the one asked about, solved once, backwards from the spent
// stone, with each target's chance under that play beside the value. Each line keeps only the
// states from which it can still meet a target, with its successes clipped at the largest count a
// target looks at (StoneLineStates). The solved table is kept, so a later question about a state
// reachable from the first (the next click), with the same targets and odds, is a look-up.
// A goal of targets that are each worth 1 has its probability as the expected value.
class StoneAdvisor {
public:
    StoneValuedAdvice Advise(const StoneState& state, const std::vector<StoneValuedTarget>& targets,
                             const StoneOdds& odds = kProgramOdds);

private:
    // One way of meeting a target, either order spelt out.
    struct Clause {
        int m_nMin1, m_nMin2, m_nMax3;
        int m_nTarget;
    };
    // One bit per target: already sure to be met, and still possible.
    struct Outlook {
        uint32_t m_sure = 0;
        uint32_t m_open = 0;
    };

    bool Covers(const StoneState& state, const std::vector<StoneValuedTarget>& targets,
                const StoneOdds& odds) const;
    void Prepare(const StoneState& state, const std::vector<StoneValuedTarget>& targets,
                 const StoneOdds& odds);
    void Solve();
    void SolveState(const std::array<int, 3>& i);
    Outlook OutlookOf(const std::array<int, 3>& i) const;
    // Where a state's block starts: the expected value at each of the six
    // rates (index 0 = 75 %), then each target's chance at each rate.
    std::size_t Block(const std::array<int, 3>& i) const;
    // The blocks of the states after one attempt on a line: after a success
    // and after a failure; m_vecNothing when that state can meet no target.
    struct Successors {
        const double* m_pUp;
        const double* m_pDown;
    };
    Successors SuccessorsOf(const std::array<int, 3>& i, int k) const;
    // Row nRow of a block (0 = the expected value, 1 + t = target t's chance)
    // when the attempt leading to these successors is made at rate index
    // nRate, playing best afterwards.
    double FacetValue(const Successors& next, int nRow, int nRate) const;
    // The first of the candidates whose value is within a share kTie of the
    // largest, dTop: a margin that scales with the values, so that scaling
    // them all keeps the same play.
    static int Best(const std::array<double, 3>& dValue, double dTop);

    bool m_bPrepared = false;
    std::vector<StoneValuedTarget> m_vecTargets;
    StoneOdds m_odds;
    std::vector<Clause> m_vecClauses;
    int m_nRows = 1;
    std::array<double, kStoneRateCount> m_dSuccess{};
    std::array<StoneLineStates, 3> m_lines;
    std::vector<double> m_vecTable;
    std::vector<double> m_vecNothing;
};
