/*
 * Advises which line to facet next by solving every reachable state of the three lines once and
 * keeping the answers in a table. Each state owns a block of rows by success rate: row 0 holds the
 * expected value under the best play, and row t + 1 the chance of target t under that same play.
 * Advise validates its input, reuses the table when Covers allows it and otherwise has Prepare
 * rebuild it, then reads one block and compares the lines. The table belongs to the advisor and is
 * rewritten in place, so calls on one advisor must not overlap.
 */
#include "stone/StoneAdvisor.h"

#include <algorithm>
#include <limits>

namespace {

// Lines within this share of the best one's value count as equally good. The
// values are sums of non-negative terms, so their rounding errors are a far
// smaller share of themselves.
constexpr double kTie = 1e-12;
// Also the starting value for a running minimum, which the first clause then replaces.
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

bool IsStoneRate(int64_t llRate) {
    return llRate >= kStoneBottomRate && llRate <= kStoneTopRate &&
           (kStoneTopRate - llRate) % kStoneRateStep == 0;
}

// Written so that NaN fails too.
bool IsStoneValue(double dValue) {
    return dValue == 0.0 || (dValue >= kLeastStoneValue && dValue <= kMostStoneValue);
}

bool IsSound(const StoneTarget& target) {
    return target.m_nMin1 >= 0 && target.m_nMin2 >= 0 && target.m_nMax3 >= 0;
}

// The order settles which error is reported when several apply. Past this point the attempts per
// line and the number of targets are bounded, which bounds the table, and the chance lies on a
// rate step, which gives it a valid index.
StoneAdviceError Validate(const StoneState& state, const std::vector<StoneValuedTarget>& targets,
                          const StoneOdds& odds) {
    // Keeps every success probability at 1 or below.
    if (odds.m_llDivisor < kStoneTopRate) return StoneAdviceError::BadOdds;
    if (targets.empty()) return StoneAdviceError::NoTarget;
    if (targets.size() > kMaxValuedTargets) return StoneAdviceError::TooManyTargets;
    for (const StoneValuedTarget& target : targets)
        if (!IsSound(target.m_target)) return StoneAdviceError::BadGoal;
    for (const StoneValuedTarget& target : targets)
        if (!IsStoneValue(target.m_dValue)) return StoneAdviceError::BadValue;
    if (RepeatedStoneTarget(targets)) return StoneAdviceError::RepeatedTarget;
    for (int k = 0; k < 3; ++k)
        if (state.m_nSuccess[k] < 0 || state.m_nRemaining[k] < 0)
            return StoneAdviceError::NegativeCount;
    for (int nRemaining : state.m_nRemaining)
        if (nRemaining > kMaxAdvisedAttempts) return StoneAdviceError::TooManyAttempts;
    if (!IsStoneRate(state.m_llChance)) return StoneAdviceError::BadChance;
    return StoneAdviceError::None;
}

}  // namespace

StoneValuedAdvice StoneAdvisor::Advise(const StoneState& state,
                                       const std::vector<StoneValuedTarget>& targets,
                                       const StoneOdds& odds) {
    StoneValuedAdvice advice;
    advice.m_error = Validate(state, targets, odds);
    if (advice.m_error != StoneAdviceError::None) return advice;
    if (!Covers(state, targets, odds)) Prepare(state, targets, odds);

    std::array<int, 3> i{};
    bool bDead = false;
    for (int k = 0; k < 3; ++k) {
        // A negative index means the line is dead: no target can be met any more, so the chances
        // and the expected value stay 0.
        i[k] = m_lines[k].Find(state.m_nRemaining[k], state.m_nSuccess[k]);
        bDead = bDead || i[k] < 0;
    }
    // Rate index 0 is the top chance, and each further index is one step lower.
    const int nRate = static_cast<int>((kStoneTopRate - state.m_llChance) / kStoneRateStep);
    advice.m_vecChance.assign(targets.size(), 0.0);
    if (!bDead) {
        const double* pBlock = m_vecTable.data() + Block(i);
        advice.m_dExpected = pBlock[nRate];
        for (std::size_t t = 0; t < advice.m_vecChance.size(); ++t)
            advice.m_vecChance[t] = pBlock[(t + 1) * kStoneRateCount + nRate];
    }
    std::array<double, 3> dValue{};
    std::array<int, 3> nLine{};
    double dTop = 0.0;
    int nLines = 0;
    for (int k = 0; k < 3; ++k)
        if (state.m_nRemaining[k] > 0) {
            // A dead state still gives 0 for a line with attempts left; an empty entry means that
            // the line is spent.
            advice.m_dNext[k] = bDead ? 0.0 : FacetValue(SuccessorsOf(i, k), 0, nRate);
            dValue[nLines] = *advice.m_dNext[k];
            dTop = std::max(dTop, dValue[nLines]);
            nLine[nLines++] = k + 1;
        }
    // With nothing to gain every line is as good as another: none is named.
    if (nLines > 0 && dTop > 0.0) advice.m_nBestLine = nLine[Best(dValue, dTop)];
    return advice;
}

// The chance is not compared, because the table holds every rate for each state.
bool StoneAdvisor::Covers(const StoneState& state, const std::vector<StoneValuedTarget>& targets,
                          const StoneOdds& odds) const {
    if (!m_bPrepared || targets != m_vecTargets || !(odds == m_odds)) return false;
    for (int k = 0; k < 3; ++k)
        if (!m_lines[k].Reaches(state.m_nRemaining[k], state.m_nSuccess[k])) return false;
    return true;
}

void StoneAdvisor::Prepare(const StoneState& state, const std::vector<StoneValuedTarget>& targets,
                           const StoneOdds& odds) {
    m_vecTargets = targets;
    m_odds = odds;
    m_nRows = 1 + static_cast<int>(targets.size());
    m_vecClauses.clear();
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const StoneTarget& b = targets[t].m_target;
        const int nTarget = static_cast<int>(t);
        m_vecClauses.push_back({b.m_nMin1, b.m_nMin2, b.m_nMax3, nTarget});
        // The swapped clause carries the same target number, so meeting either one meets the
        // target. Equal minima would only repeat the first clause.
        if (targets[t].m_bEitherOrder && b.m_nMin1 != b.m_nMin2)
            m_vecClauses.push_back({b.m_nMin2, b.m_nMin1, b.m_nMax3, nTarget});
    }
    for (int c = 0; c < kStoneRateCount; ++c)
        m_dSuccess[c] = static_cast<double>(kStoneTopRate - c * kStoneRateStep) /
                        static_cast<double>(odds.m_llDivisor);

    // Lines 1 and 2 look no further than their largest minimum and are dead
    // below their smallest; line 3 is dead above its largest maximum. Every
    // target counts, even one worth 0, since its chance is asked for too.
    std::array<int64_t, 2> llMost{}, llLeast{kNoLimit, kNoLimit};
    int64_t llMax3 = 0;
    // A 9/7 target in either order gives the clauses 9/7 and 7/9, so both lines get a most of 9
    // and a least of 7.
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
    const std::size_t nStates =
        static_cast<std::size_t>(m_lines[0].Size()) * m_lines[1].Size() * m_lines[2].Size();
    // Zero is already the right answer for a target that can no longer be met, so SolveState never
    // writes those rows. The table gets its full size here because the solve keeps pointers into
    // it.
    m_vecTable.assign(nStates * m_nRows * kStoneRateCount, 0.0);
    // A block of zeros that dead successors point to, which spares FacetValue a test.
    m_vecNothing.assign(static_cast<std::size_t>(m_nRows) * kStoneRateCount, 0.0);
    // A facet leads to a state with one attempt fewer on its line, which is
    // numbered lower, so ascending order meets every successor first.
    std::array<int, 3> i{};
    for (i[0] = 0; i[0] < m_lines[0].Size(); ++i[0])
        for (i[1] = 0; i[1] < m_lines[1].Size(); ++i[1])
            for (i[2] = 0; i[2] < m_lines[2].Size(); ++i[2]) SolveState(i);
}

// Needs the blocks of all successors to be filled already. A sure target is also open, so equal
// masks mean that nothing is left undecided. With every attempt spent the masks are always equal;
// past that test at least one line can therefore be faceted.
void StoneAdvisor::SolveState(const std::array<int, 3>& i) {
    const Outlook outlook = OutlookOf(i);
    double* pBlock = m_vecTable.data() + Block(i);
    for (int r = 1; r < m_nRows; ++r)
        if (outlook.m_sure >> (r - 1) & 1u)
            std::fill_n(pBlock + r * kStoneRateCount, kStoneRateCount, 1.0);
    if (outlook.m_sure == outlook.m_open) {
        // Decided, spent or not (or lost): whatever comes, exactly the sure
        // targets are met.
        double dWorth = 0.0;
        // Several targets met together are worth the largest of their values, not the sum.
        for (std::size_t t = 0; t < m_vecTargets.size(); ++t)
            if (outlook.m_sure >> t & 1u) dWorth = std::max(dWorth, m_vecTargets[t].m_dValue);
        std::fill_n(pBlock, kStoneRateCount, dWorth);
        return;
    }
    std::array<Successors, 3> next{};
    int nLines = 0;
    for (int k = 0; k < 3; ++k)
        if (m_lines[k].Remaining(i[k]) > 0) next[nLines++] = SuccessorsOf(i, k);
    // The best line can differ from rate to rate, so each rate remembers its own successors.
    std::array<const Successors*, kStoneRateCount> pChosen{};
    for (int c = 0; c < kStoneRateCount; ++c) {
        std::array<double, 3> dValue{};
        double dTop = 0.0;
        for (int n = 0; n < nLines; ++n) {
            dValue[n] = FacetValue(next[n], 0, c);
            dTop = std::max(dTop, dValue[n]);
        }
        pBlock[c] = dTop;
        pChosen[c] = &next[Best(dValue, dTop)];
    }
    // The chances of the targets still in play follow the best line at each
    // rate.
    const uint32_t undecided = outlook.m_open & ~outlook.m_sure;
    // These chances belong to the play that maximises the expected value, so a target's chance may
    // be lower than if it were pursued alone.
    for (int r = 1; r < m_nRows; ++r)
        if (undecided >> (r - 1) & 1u)
            for (int c = 0; c < kStoneRateCount; ++c)
                pBlock[r * kStoneRateCount + c] = FacetValue(*pChosen[c], r, c);
}

static_assert(kMaxValuedTargets <= 32, "an outlook has one bit per target");

StoneAdvisor::Outlook StoneAdvisor::OutlookOf(const std::array<int, 3>& i) const {
    const int64_t s1 = m_lines[0].Success(i[0]), s2 = m_lines[1].Success(i[1]);
    const int64_t s3 = m_lines[2].Success(i[2]);
    const int64_t llBest1 = s1 + m_lines[0].Remaining(i[0]);
    const int64_t llBest2 = s2 + m_lines[1].Remaining(i[1]);
    const int64_t llMost3 = s3 + m_lines[2].Remaining(i[2]);
    Outlook outlook;
    for (const Clause& c : m_vecClauses) {
        const uint32_t bit = 1u << c.m_nTarget;
        if (s1 >= c.m_nMin1 && s2 >= c.m_nMin2 && llMost3 <= c.m_nMax3) outlook.m_sure |= bit;
        if (llBest1 >= c.m_nMin1 && llBest2 >= c.m_nMin2 && s3 <= c.m_nMax3) outlook.m_open |= bit;
    }
    return outlook;
}

std::size_t StoneAdvisor::Block(const std::array<int, 3>& i) const {
    const std::size_t n =
        (static_cast<std::size_t>(i[0]) * m_lines[1].Size() + i[1]) * m_lines[2].Size() + i[2];
    return n * m_nRows * kStoneRateCount;
}

// Only line k moves. The pointers hold until the table is next resized.
StoneAdvisor::Successors StoneAdvisor::SuccessorsOf(const std::array<int, 3>& i, int k) const {
    auto blockAt = [&](int nNext) -> const double* {
        if (nNext < 0) return m_vecNothing.data();
        std::array<int, 3> next = i;
        next[k] = nNext;
        return m_vecTable.data() + Block(next);
    };
    return {blockAt(m_lines[k].Up(i[k])), blockAt(m_lines[k].Down(i[k]))};
}

// Inline: the solve's innermost step.
inline double StoneAdvisor::FacetValue(const Successors& next, int nRow, int nRate) const {
    // A success moves the chance one step down (rate index up), a failure
    // one step up.
    const int nRow0 = nRow * kStoneRateCount;
    // The index is clamped at both ends: a failure at the top rate stays there, and so does a
    // success at the bottom one.
    const double q = m_dSuccess[nRate];
    return q * next.m_pUp[nRow0 + std::min(nRate + 1, kStoneRateCount - 1)] +
           (1.0 - q) * next.m_pDown[nRow0 + std::max(nRate - 1, 0)];
}

// Expects dTop to be the largest of the filled slots, which come first; the loop then stops there
// at the latest. For 0.3, 0.5, 0.5 it returns 1, the earlier of the equals, and for a top of 0 it
// returns 0.
int StoneAdvisor::Best(const std::array<double, 3>& dValue, double dTop) {
    int n = 0;
    while (dValue[n] < dTop - kTie * dTop) ++n;
    return n;
}
