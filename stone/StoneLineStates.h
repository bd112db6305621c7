#pragma once

#include <cstdint>
#include <vector>

// The states one option line can reach from where it stands, numbered so
// that a state with fewer attempts left always comes first. Successes beyond
// llClip count as llClip, because no goal looks further; a state is left out
// (it is "dead", numbered -1) when it can no longer meet any goal: more than
// llMost successes, or fewer than llNeed even if every attempt left succeeds.
class StoneLineStates {
public:
    StoneLineStates() = default;
    StoneLineStates(int64_t llSuccess, int nRemaining, int64_t llClip, int64_t llMost,
                    int64_t llNeed);

    int Size() const { return static_cast<int>(m_vecRemaining.size()); }
    // The number of a state, or -1 when it is dead.
    int Find(int nRemaining, int64_t llSuccess) const;
    // Whether (remaining, successes) can be reached from the origin.
    bool Reaches(int nRemaining, int64_t llSuccess) const;

    int Remaining(int i) const { return m_vecRemaining[i]; }
    int64_t Success(int i) const { return m_vecSuccess[i]; }
    // The state after one more attempt that succeeds / fails; -1 when dead.
    int Up(int i) const { return m_vecUp[i]; }
    int Down(int i) const { return m_vecDown[i]; }

private:
    int64_t m_llOriginSuccess = 0;
    int m_nOriginRemaining = 0;
    int64_t m_llClip = 0;
    std::vector<int> m_vecOffset;
    std::vector<int64_t> m_vecLow, m_vecHigh;
    std::vector<int> m_vecRemaining;
    std::vector<int64_t> m_vecSuccess;
    std::vector<int> m_vecUp, m_vecDown;
};
