/*
 * Drives StoneModel through its handlers, with FakeStonePage in place of the page and scripted
 * draws in place of chance. On a read the page hands the typed slot count to the model, and the
 * model's calls back to the page are recorded in order. Apply has to come before any attempt,
 * since the lines have none until then, and Reset returns the model to that idle state. The tests
 * compare counts, texts, button states and the exact order of calls.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeStonePage.h"
#include "WorkedExamples.h"
#include "core/Draw.h"

namespace {

using Calls = std::vector<std::string>;

struct Counts {
    int s1, s2, s3, r1, r2, r3;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const StoneModel& m) {
    return {m.m_nSuccess1,   m.m_nSuccess2,   m.m_nSuccess3,
            m.m_nRemaining1, m.m_nRemaining2, m.m_nRemaining3};
}

void Facet(StoneModel& m, int nLine) {
    if (nLine == 1) m.OnFacet1();
    if (nLine == 2) m.OnFacet2();
    if (nLine == 3) m.OnFacet3();
}

class StoneModelTest : public ::testing::Test {
protected:
    // Clears the recorded calls so that a test sees only what follows Apply. The typed value stays
    // in place, and each later read puts it into m_nSlots again.
    void Apply(int nSlots) {
        page.typedSlots = nSlots;
        page.model.OnStoneApply();
        page.calls.clear();
    }

    // The order of these members matters: m binds to page.model and guard takes draws, so page and
    // draws have to exist first. Destruction runs in reverse, which ends the guard before its
    // draws.
    FakeStonePage page;
    StoneModel& m = page.model;
    ScriptedDraws draws;
    ScopedDrawSource guard{draws};
};

TEST_F(StoneModelTest, ApplyStartsFacetingAndWritesThePageLast) {
    page.typedSlots = 3;
    m.OnStoneApply();
    // The read comes first because the slot count is taken from the page; the write comes last so
    // that the page shows the new counts and rate.
    EXPECT_EQ(page.calls, (Calls{"read", "slots read-only", "line1 on", "line2 on", "line3 on",
                                 "apply off", "write"}));
    EXPECT_EQ(m.m_nSlots, 3);
    EXPECT_EQ(CountsOf(m), (Counts{0, 0, 0, 3, 3, 3}));
    EXPECT_EQ(m.m_llStoneRate, 7500);
    EXPECT_EQ(m.m_strStoneRate, "75%");
    EXPECT_EQ(m.m_strStoneLog, "");
}

TEST_F(StoneModelTest, ApplyBelowOneShowsTheMessageAndChangesNothing) {
    // 0 is the highest count refused, and INT_MIN is the far end of the range.
    for (int nSlots : {0, -1, INT_MIN}) {
        page.typedSlots = nSlots;
        page.calls.clear();
        m.OnStoneApply();
        EXPECT_EQ(page.calls, (Calls{"read", "box 활성도를 0 이하로 설정할 수 없습니다."}));
        EXPECT_EQ(CountsOf(m), (Counts{0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(m.m_strStoneRate, "");
        EXPECT_TRUE(page.bApply);
        EXPECT_FALSE(page.bSlotsReadOnly);
        EXPECT_EQ(page.bFacet, (std::array<bool, 3>{}));
    }
}

// An unreadable slot field leaves the last value read; apply carries on with it.
TEST_F(StoneModelTest, ApplyWithAnUnreadableFieldUsesTheLastValueRead) {
    m.m_nSlots = 4;
    page.typedSlots.reset();
    m.OnStoneApply();
    EXPECT_EQ(CountsOf(m), (Counts{0, 0, 0, 4, 4, 4}));
}

TEST_F(StoneModelTest, WorkedExample) {
    Apply(worked::kStoneSlots);
    // Collects the log of all steps so far, because each attempt must add to the log and keep the
    // earlier text.
    std::string strLog;
    for (const worked::StoneStep& step : worked::kStoneSteps) {
        SCOPED_TRACE(step.log);
        draws.Push(step.roll);
        page.calls.clear();
        Facet(m, step.line);
        strLog += step.log;
        const auto [s1, s2, s3, r1, r2, r3] = step.counts;
        EXPECT_EQ(m.m_strStoneLog, strLog);
        EXPECT_EQ(CountsOf(m), (Counts{s1, s2, s3, r1, r2, r3}));
        EXPECT_EQ(m.m_strStoneRate, step.rate);
        const bool bLast = r3 == 0 && step.line == 3;
        EXPECT_EQ(page.calls, bLast ? (Calls{"read", "line3 off", "write", "scroll"})
                                    : (Calls{"read", "write", "scroll"}));
    }
    EXPECT_TRUE(draws.Error().empty()) << draws.Error();
    EXPECT_EQ(m.m_llStoneRate, 5500);
    EXPECT_EQ(page.bFacet, (std::array<bool, 3>{true, true, false}));
    EXPECT_FALSE(page.bApply);
}

TEST_F(StoneModelTest, ChanceMovesOverItsSixValues) {
    struct Case {
        int64_t llBefore, llRoll, llAfter;
    };
    // A roll below the chance succeeds and lowers it by 1000, but not under 2500; any other roll
    // fails and raises it by 1000, but not over 7500. At 5500, a roll of 5499 leads to 4500 and a
    // roll of 5500 to 6500. At the ends, 2499 leaves 2500 and 7500 leaves 7500.
    const Case cases[] = {
        {7500, 7499, 6500}, {7500, 7500, 7500}, {6500, 0, 5500},    {6500, 6500, 7500},
        {5500, 5499, 4500}, {5500, 5500, 6500}, {4500, 4499, 3500}, {4500, 10000, 5500},
        {3500, 3499, 2500}, {3500, 3500, 4500}, {2500, 2499, 2500}, {2500, 2500, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.llBefore << " roll " << c.llRoll);
        Apply(1);
        // Written after Apply, which starts a stone at 7500, so a single attempt can test any of
        // the six chances.
        m.m_llStoneRate = c.llBefore;
        draws.Push(c.llRoll);
        m.OnFacet2();
        EXPECT_EQ(m.m_llStoneRate, c.llAfter);
        EXPECT_EQ(m.m_nSuccess2, c.llRoll < c.llBefore ? 1 : 0);
        EXPECT_EQ(m.m_strStoneRate, std::to_string(c.llAfter / 100) + "%");
        m.OnStoneReset();
    }
}

TEST_F(StoneModelTest, OneSlotPerLineLeavesOnlyResetAfterThreeAttempts) {
    // No rolls are scripted because success and failure alike use up the attempt.
    Apply(1);
    for (int nLine = 1; nLine <= 3; ++nLine) {
        Facet(m, nLine);
        EXPECT_FALSE(page.bFacet[nLine - 1]);
    }
    EXPECT_EQ(page.bFacet, (std::array<bool, 3>{}));
    EXPECT_FALSE(page.bApply);
}

TEST_F(StoneModelTest, FacetOnASpentLineDoesNothing) {
    const uint64_t before = DrawCount();
    m.OnFacet1();
    Apply(1);
    m.OnFacet1();
    page.calls.clear();
    const std::string strLog = m.m_strStoneLog;
    m.OnFacet1();
    EXPECT_EQ(m.m_nRemaining1, 0);
    EXPECT_EQ(m.m_strStoneLog, strLog);
    EXPECT_TRUE(page.calls.empty());
    EXPECT_EQ(DrawCount(), before + 1);
}

TEST_F(StoneModelTest, ResetDoesNotReadThePageAndClearsAllButTheSlots) {
    // A read would carry this 7 into m_nSlots, so the 0 found below shows that Reset made none.
    page.typedSlots = 7;
    m.OnStoneReset();
    EXPECT_EQ(page.calls, (Calls{"apply on", "line1 off", "line2 off", "line3 off",
                                 "slots writable", "write"}));
    EXPECT_EQ(m.m_nSlots, 0);
    EXPECT_EQ(m.m_strStoneRate, "75%");

    Apply(2);
    // Rolls of 0 succeed, taking the chance from 7500 to 5500 and leaving successes and log text
    // for Reset to clear.
    draws.Push(0);
    draws.Push(0);
    m.OnFacet1();
    m.OnFacet3();
    m.OnStoneReset();
    EXPECT_EQ(m.m_nSlots, 2);
    EXPECT_EQ(CountsOf(m), (Counts{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.m_llStoneRate, 7500);
    EXPECT_EQ(m.m_strStoneRate, "75%");
    EXPECT_EQ(m.m_strStoneLog, "");
    EXPECT_TRUE(page.bApply);
    EXPECT_FALSE(page.bSlotsReadOnly);
    EXPECT_EQ(page.bFacet, (std::array<bool, 3>{}));
}

}  // namespace
