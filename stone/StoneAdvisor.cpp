#include "stone/StoneAdvisor.h"

#include <algorithm>
#include <limits>

namespace {

// Advice within this of the best counts as equally good.
constexpr double kTie = 1e-12;
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

bool IsStoneRate(int64_t llRate) {
    return llRate >= kStoneBottomRate && llRate <= kStoneTopRate &&
           (kStoneTopRate - llRate) % kStoneRateStep == 0;
}

bool IsSound(const StoneTarget& target) {
    return target.m_nMin1 >= 0 && target.m_nMin2 >= 0 && target.m_nMax3 >= 0;
}

StoneAdviceError Validate(const StoneState& state, const StoneGoal& goal, const StoneOdds& odds) {
    if (odds.m_llDivisor < kStoneTopRate) return StoneAdviceError::BadOdds;
    if (!IsSound(goal.m_target) || (goal.m_alternative && !IsSound(*goal.m_alternative)))
        return StoneAdviceError::BadGoal;
    for (int k = 0; k < 3; ++k)
        if (state.m_nSuccess[k] < 0 || state.m_nRemaining[k] < 0)
            return StoneAdviceError::NegativeCount;
    for (int nRemaining : state.m_nRemaining)
        if (nRemaining > kMaxAdvisedAttempts) return StoneAdviceError::TooManyAttempts;
    if (!IsStoneRate(state.m_llChance)) return StoneAdviceError::BadChance;
    return StoneAdviceError::None;
}

}  // namespace

StoneAdvice StoneAdvisor::Advise(const StoneState& state, const StoneGoal& goal,
                                 const StoneOdds& odds) {
    StoneAdvice advice;
    advice.m_error = Validate(state, goal, odds);
    if (advice.m_error != StoneAdviceError::None) return advice;
    if (!Covers(state, goal, odds)) Prepare(state, goal, odds);

    std::array<int, 3> i{};
    bool bDead = false;
    for (int k = 0; k < 3; ++k) {
        i[k] = m_lines[k].Find(state.m_nRemaining[k], state.m_nSuccess[k]);
        bDead = bDead || i[k] < 0;
    }
    const int nRate = static_cast<int>((kStoneTopRate - state.m_llChance) / kStoneRateStep);
    advice.m_dGoal = bDead ? 0.0 : m_vecValue[Index(i, nRate)];
    double dBest = 0.0;
    for (int k = 0; k < 3; ++k)
        if (state.m_nRemaining[k] > 0) {
            advice.m_dNext[k] = bDead ? 0.0 : FacetValue(SuccessorsOf(i, k), nRate);
            dBest = std::max(dBest, *advice.m_dNext[k]);
        }
    for (int k = 0; k < 3 && advice.m_nBestLine == 0; ++k)
        if (advice.m_dNext[k] && *advice.m_dNext[k] >= dBest - kTie) advice.m_nBestLine = k + 1;
    return advice;
}

bool StoneAdvisor::Covers(const StoneState& state, const StoneGoal& goal,
                          const StoneOdds& odds) const {
    if (!m_bPrepared || !(goal == m_goal) || !(odds == m_odds)) return false;
    for (int k = 0; k < 3; ++k)
        if (!m_lines[k].Reaches(state.m_nRemaining[k], state.m_nSuccess[k])) return false;
    return true;
}

void StoneAdvisor::Prepare(const StoneState& state, const StoneGoal& goal, const StoneOdds& odds) {
    m_goal = goal;
    m_odds = odds;
    m_vecClauses.clear();
    for (const std::optional<StoneTarget>& target :
         {std::optional(goal.m_target), goal.m_alternative}) {
        if (!target) continue;
        m_vecClauses.push_back({target->m_nMin1, target->m_nMin2, target->m_nMax3});
        if (goal.m_bEitherOrder && target->m_nMin1 != target->m_nMin2)
            m_vecClauses.push_back({target->m_nMin2, target->m_nMin1, target->m_nMax3});
    }
    for (int c = 0; c < kStoneRateCount; ++c)
        m_dSuccess[c] = static_cast<double>(kStoneTopRate - c * kStoneRateStep) /
                        static_cast<double>(odds.m_llDivisor);

    // Lines 1 and 2 look no further than their largest minimum and are dead
    // below their smallest; line 3 is dead above its largest maximum.
    std::array<int64_t, 2> llMost{}, llLeast{kNoLimit, kNoLimit};
    int64_t llMax3 = 0;
    for (const Clause& c : m_vecClauses) {
        llMost = {std::max<int64_t>(llMost[0], c.m_nMin1), std::max<int64_t>(llMost[1], c.m_nMin2)};
        llLeast = {std::min<int64_t>(llLeast[0], c.m_nMin1),
                   std::min<int64_t>(llLeast[1], c.m_nMin2)};
        llMax3 = std::max<int64_t>(llMax3, c.m_nMax3);
    }
    for (int k = 0; k < 2; ++k)
        m_lines[k] = StoneLineStates(state.m_nSuccess[k], state.m_nRemaining[k], llMost[k],
                                     kNoLimit, llLeast[k]);
    m_lines[2] = StoneLineStates(state.m_nSuccess[2], state.m_nRemaining[2], kNoLimit, llMax3, 0);
    Solve();
    m_bPrepared = true;
}

void StoneAdvisor::Solve() {
    const std::size_t nSize = static_cast<std::size_t>(m_lines[0].Size()) * m_lines[1].Size() *
                              m_lines[2].Size() * kStoneRateCount;
    m_vecValue.assign(nSize, 0.0);
    // A facet leads to a state with one attempt fewer on its line, which is
    // numbered lower, so ascending order meets every successor first.
    std::array<int, 3> i{};
    for (i[0] = 0; i[0] < m_lines[0].Size(); ++i[0])
        for (i[1] = 0; i[1] < m_lines[1].Size(); ++i[1])
            for (i[2] = 0; i[2] < m_lines[2].Size(); ++i[2]) {
                const std::size_t base = Index(i, 0);
                if (Won(i)) {
                    std::fill_n(m_vecValue.begin() + base, kStoneRateCount, 1.0);
                    continue;
                }
                if (Lost(i)) continue;
                std::array<Successors, 3> next{};
                int nLines = 0;
                for (int k = 0; k < 3; ++k)
                    if (m_lines[k].Remaining(i[k]) > 0) next[nLines++] = SuccessorsOf(i, k);
                for (int c = 0; c < kStoneRateCount; ++c) {
                    double dBest = 0.0;
                    for (int n = 0; n < nLines; ++n)
                        dBest = std::max(dBest, FacetValue(next[n], c));
                    m_vecValue[base + c] = dBest;
                }
            }
}

bool StoneAdvisor::Won(const std::array<int, 3>& i) const {
    const int64_t s1 = m_lines[0].Success(i[0]), s2 = m_lines[1].Success(i[1]);
    const int64_t llMost3 = m_lines[2].Success(i[2]) + m_lines[2].Remaining(i[2]);
    return std::any_of(m_vecClauses.begin(), m_vecClauses.end(), [&](const Clause& c) {
        return s1 >= c.m_nMin1 && s2 >= c.m_nMin2 && llMost3 <= c.m_nMax3;
    });
}

bool StoneAdvisor::Lost(const std::array<int, 3>& i) const {
    const int64_t llBest1 = m_lines[0].Success(i[0]) + m_lines[0].Remaining(i[0]);
    const int64_t llBest2 = m_lines[1].Success(i[1]) + m_lines[1].Remaining(i[1]);
    const int64_t s3 = m_lines[2].Success(i[2]);
    return std::all_of(m_vecClauses.begin(), m_vecClauses.end(), [&](const Clause& c) {
        return llBest1 < c.m_nMin1 || llBest2 < c.m_nMin2 || s3 > c.m_nMax3;
    });
}

std::size_t StoneAdvisor::Index(const std::array<int, 3>& i, int nRate) const {
    const std::size_t n =
        (static_cast<std::size_t>(i[0]) * m_lines[1].Size() + i[1]) * m_lines[2].Size() + i[2];
    return n * kStoneRateCount + nRate;
}

StoneAdvisor::Successors StoneAdvisor::SuccessorsOf(const std::array<int, 3>& i, int k) const {
    auto blockAt = [&](int nNext) -> const double* {
        if (nNext < 0) return nullptr;
        std::array<int, 3> next = i;
        next[k] = nNext;
        return m_vecValue.data() + Index(next, 0);
    };
    return {blockAt(m_lines[k].Up(i[k])), blockAt(m_lines[k].Down(i[k]))};
}

double StoneAdvisor::FacetValue(const Successors& next, int nRate) const {
    const double q = m_dSuccess[nRate];
    const double dUp = next.m_pUp ? next.m_pUp[std::min(nRate + 1, kStoneRateCount - 1)] : 0.0;
    const double dDown = next.m_pDown ? next.m_pDown[std::max(nRate - 1, 0)] : 0.0;
    return q * dUp + (1.0 - q) * dDown;
}

StoneAdvice AdviseStone(const StoneState& state, const StoneGoal& goal, const StoneOdds& odds) {
    StoneAdvisor advisor;
    return advisor.Advise(state, goal, odds);
}
