/*
 * Lays out the live states of one line in rows, one row per number of attempts left. A second pass
 * then links each state to its successors, which needs the finished rows because it looks them up
 * with Find. An index is the row's offset plus the distance from the row's lowest count.
 */
#include "stone/StoneLineStates.h"

#include <algorithm>

StoneLineStates::StoneLineStates(int64_t llSuccess, int nRemaining, int64_t llClip, int64_t llMost,
                                 int64_t llNeed)
    : m_llOriginSuccess(llSuccess), m_nOriginRemaining(nRemaining), m_llClip(llClip) {
    const int64_t llFrom = std::min(llSuccess, llClip);
    for (int r = 0; r <= nRemaining; ++r) {
        // From 0 successes and 2 attempts, with clip 1, need 1 and a high maximum, row 0 holds
        // only 1, row 1 holds 0 and 1, row 2 holds 0. A row whose low exceeds its high is empty,
        // and Find answers -1 there.
        const int64_t llLow = std::max(llFrom, llNeed - r);
        const int64_t llHigh = std::min({llSuccess + (nRemaining - r), llClip, llMost});
        m_vecOffset.push_back(Size());
        m_vecLow.push_back(llLow);
        m_vecHigh.push_back(llHigh);
        for (int64_t s = llLow; s <= llHigh; ++s) {
            m_vecRemaining.push_back(r);
            m_vecSuccess.push_back(s);
        }
    }
    for (int i = 0; i < Size(); ++i) {
        const int r = m_vecRemaining[i];
        const int64_t s = m_vecSuccess[i];
        m_vecUp.push_back(r > 0 ? Find(r - 1, std::min(s + 1, llClip)) : -1);
        m_vecDown.push_back(r > 0 ? Find(r - 1, s) : -1);
    }
}

int StoneLineStates::Find(int nRemaining, int64_t llSuccess) const {
    const int64_t s = std::min(llSuccess, m_llClip);
    if (nRemaining < 0 || nRemaining > m_nOriginRemaining) return -1;
    if (s < m_vecLow[nRemaining] || s > m_vecHigh[nRemaining]) return -1;
    return m_vecOffset[nRemaining] + static_cast<int>(s - m_vecLow[nRemaining]);
}

bool StoneLineStates::Reaches(int nRemaining, int64_t llSuccess) const {
    const int64_t llGained = llSuccess - m_llOriginSuccess;
    const int nSpent = m_nOriginRemaining - nRemaining;
    return nSpent >= 0 && llGained >= 0 && llGained <= nSpent;
}
