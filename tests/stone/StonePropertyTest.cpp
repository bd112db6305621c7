/*
 * Plays long random runs of reset, apply and attempts on a StoneModel and, once a stone has been
 * applied or reset, checks the model and its page after each action. The test keeps its own tally
 * of slots applied and attempts made, and the model's counts have to agree with it. Buttons are
 * pressed only while the page has them enabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "FakeStonePage.h"
#include "core/Draw.h"

namespace {

// Uniform rolls, with the values at and around the chance boundaries mixed in
// more often than chance alone would bring them.
class RandomRolls : public DrawSource {
public:
    explicit RandomRolls(uint32_t seed) : m_rng(seed) {}
    int64_t Draw(int64_t lo, int64_t hi) override {
        static constexpr int64_t kEdges[] = {0,    2499, 2500, 3499, 3500, 4500,
                                             5499, 6500, 7499, 7500, 10000};
        // Clamping keeps an edge value within the requested range, even when that range is
        // narrower than 0 to 10000.
        if (m_rng() % 4 == 0) return std::clamp(kEdges[m_rng() % std::size(kEdges)], lo, hi);
        return std::uniform_int_distribution<int64_t>(lo, hi)(m_rng);
    }

private:
    std::mt19937 m_rng;
};

// About a third of the picks are extremes, including counts that Apply refuses and INT_MAX; the
// rest are 1 to 12.
int RandomSlots(std::mt19937& rng) {
    static constexpr int kExtremes[] = {INT_MIN, -1, 0, 1, 2, INT_MAX};
    if (rng() % 3 == 0) return kExtremes[rng() % std::size(kExtremes)];
    return static_cast<int>(rng() % 12) + 1;
}

TEST(StoneProperty, InvariantsHoldUnderRandomPlay) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        // Rolls have their own generator, apart from the one choosing actions, and both depend on
        // the seed named in the trace.
        RandomRolls rolls(seed * 7919u);
        ScopedDrawSource guard(rolls);
        FakeStonePage page;
        StoneModel& m = page.model;
        // Slots of the stone in play, or 0 when there is none.
        int nApplied = 0;
        int nAttempts[3] = {};
        // Until the first accepted apply or reset the rate text is empty, so the checks below
        // would fail.
        bool bStarted = false;

        for (int step = 0; step < 2000; ++step) {
            const unsigned action = rng() % 20;
            if (action == 0) {
                m.OnStoneReset();
                bStarted = true;
                std::fill(std::begin(nAttempts), std::end(nAttempts), 0);
                nApplied = 0;
            } else if (action == 1) {
                // Typed even while a stone is in play. Later attempts read it into m_nSlots, yet
                // the attempts left must still follow nApplied.
                page.typedSlots = RandomSlots(rng);
                if (page.bApply) {
                    m.OnStoneApply();
                    if (m.m_nRemaining1 > 0) {
                        bStarted = true;
                        nApplied = m.m_nSlots;
                    }
                }
            } else {
                const int nLine = static_cast<int>(rng() % 3) + 1;
                if (!page.bFacet[nLine - 1]) continue;
                if (nLine == 1) m.OnFacet1();
                if (nLine == 2) m.OnFacet2();
                if (nLine == 3) m.OnFacet3();
                ++nAttempts[nLine - 1];
            }
            if (!bStarted) continue;

            const int64_t r = m.m_llStoneRate;
            // The range and the remainder together allow just 2500, 3500, 4500, 5500, 6500 and
            // 7500.
            ASSERT_TRUE(r >= 2500 && r <= 7500 && r % 1000 == 500) << r;
            ASSERT_EQ(m.m_strStoneRate, std::to_string(r / 100) + "%");
            const int nSuccess[] = {m.m_nSuccess1, m.m_nSuccess2, m.m_nSuccess3};
            const int nRemaining[] = {m.m_nRemaining1, m.m_nRemaining2, m.m_nRemaining3};
            for (int k = 0; k < 3; ++k) {
                ASSERT_GE(nRemaining[k], 0);
                ASSERT_EQ(page.bFacet[k], nRemaining[k] > 0) << "line " << k + 1;
                ASSERT_GE(nSuccess[k], 0);
                // Only an upper bound, since the tally does not record which attempts succeeded.
                ASSERT_LE(nSuccess[k], nAttempts[k]);
                if (nApplied > 0) {
                    ASSERT_EQ(nRemaining[k], nApplied - nAttempts[k]);
                }
            }
            // Spending every attempt does not enable apply again; nApplied stays above 0 until a
            // reset.
            ASSERT_EQ(page.bApply, nApplied == 0);
            ASSERT_EQ(page.bSlotsReadOnly, nApplied > 0);
        }
    }
}

}  // namespace
