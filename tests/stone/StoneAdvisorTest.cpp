#include <gtest/gtest.h>

#include <random>

#include "BruteStone.h"
#include "stone/StoneAdvisor.h"

namespace {

// A goal: targets each worth 1, so that the expected value is the
// probability of meeting at least one.
using Goal = std::vector<StoneValuedTarget>;

Goal Target(int nMin1, int nMin2, int nMax3, bool bEitherOrder = false) {
    return {{{nMin1, nMin2, nMax3}, 1.0, bEitherOrder}};
}

// Joins alternatives into one goal. A stone that meets several still counts as 1, because its
// worth is the highest value met and not the sum.
Goal Either(Goal goal, const Goal& alternative) {
    goal.insert(goal.end(), alternative.begin(), alternative.end());
    return goal;
}

// Each call builds its own advisor, so no table from an earlier question can affect the answer.
StoneValuedAdvice Advise(const StoneState& state, const Goal& goal,
                         const StoneOdds& odds = kProgramOdds) {
    return StoneAdvisor().Advise(state, goal, odds);
}

TEST(StoneAdvisor, PublishedFiguresWithPlainOdds) {
    struct Case {
        const char* szName;
        Goal goal;
        double dExpected;
    };
    // Either order stays below twice the one-order figure (0.00118560449 against 0.00141501542): a
    // 9/9 stone meets both orders but counts once, and a single way of playing has to serve both.
    const Case cases[] = {
        {"7/7", Target(7, 7, 4), 0.04814482732},
        {"9/7", Target(9, 7, 4), 0.00070750771},
        {"9/7 either order", Target(9, 7, 4, true), 0.00118560449},
        {"9/7 or 6/10", Either(Target(9, 7, 4), Target(6, 10, 4)), 0.00078654628},
    };
    for (const Case& c : cases) {
        const StoneValuedAdvice advice = Advise(Fresh(10), c.goal, kPlainOdds);
        ASSERT_EQ(advice.m_error, StoneAdviceError::None) << c.szName;
        EXPECT_NEAR(advice.m_dExpected, c.dExpected, 1e-11) << c.szName;
    }
}

TEST(StoneAdvisor, OneAttemptLeftIsTheChanceItself) {
    StoneState state;
    state.m_nSuccess = {8, 7, 4};
    state.m_nRemaining = {1, 0, 0};
    for (const auto& [llChance, dExpected] : {std::pair{7500, 0.75}, {4500, 0.45}}) {
        state.m_llChance = llChance;
        const StoneValuedAdvice advice = Advise(state, Target(9, 7, 4), kPlainOdds);
        EXPECT_NEAR(advice.m_dExpected, dExpected, 1e-12);
        EXPECT_EQ(advice.m_nBestLine, 1);
        // Lines without attempts carry no value at all, which differs from a value of 0.
        EXPECT_FALSE(advice.m_dNext[1] || advice.m_dNext[2]);
    }
}

// The program's own odds on stones small enough to enumerate, from the start
// and from random states part-way through.
TEST(StoneAdvisor, MatchesBruteForceEnumeration) {
    const Goal goals[] = {Target(2, 2, 1),
                          Target(3, 2, 1, true),
                          Target(0, 0, 0),
                          Target(3, 3, 3),
                          Either(Target(3, 1, 0), Target(1, 3, 2)),
                          Either(Target(3, 1, 0, true), Target(1, 3, 2, true))};
    std::mt19937 rng(11);
    for (const Goal& goal : goals) {
        const BruteStone brute(goal, 10001);
        StoneAdvisor advisor;
        for (int n = 0; n < 6; ++n) {
            const StoneState state = n == 0 ? Fresh(3) : PartWay(rng, 3);
            const StoneValuedAdvice advice = advisor.Advise(state, goal);
            ASSERT_EQ(advice.m_error, StoneAdviceError::None);
            ExpectBrute(advice.m_dExpected, advice.m_dNext, advice.m_nBestLine, brute.Play(state));
        }
    }
}

// Following the clicks of one stone reuses the table; each answer must be the
// one a fresh advisor gives. Once the goal is out of reach no line is named,
// and the stone is spent on the first line left.
TEST(StoneAdvisor, FollowingAStoneAgreesWithFreshAnswers) {
    const Goal goal = Target(7, 7, 4);
    StoneAdvisor advisor;
    StoneState state = Fresh(10);
    std::mt19937 rng(5);
    while (true) {
        const StoneValuedAdvice followed = advisor.Advise(state, goal);
        const StoneValuedAdvice fresh = Advise(state, goal);
        // Compared exactly, with no tolerance: a reused table has to give the very same double.
        ASSERT_EQ(followed.m_dExpected, fresh.m_dExpected);
        ASSERT_EQ(followed.m_nBestLine, fresh.m_nBestLine);
        const bool bSpent = state.m_nRemaining == std::array<int, 3>{};
        // A spent stone names no line even when its goal is met and the expected value is 1, hence
        // the second condition.
        ASSERT_EQ(followed.m_nBestLine == 0, followed.m_dExpected == 0.0 || bSpent);
        int nLine = followed.m_nBestLine;
        for (int k = 0; k < 3 && nLine == 0; ++k)
            if (state.m_nRemaining[k] > 0) nLine = k + 1;
        // Every pass uses one attempt, so the 30 attempts run out and the loop ends here.
        if (nLine == 0) break;
        Attempt(state, nLine, rng);
    }
    EXPECT_EQ(state.m_nRemaining, (std::array<int, 3>{}));
}

TEST(StoneAdvisor, ProgramOddsAreSlightlyLowerThanPlainOnes) {
    const double dProgram = Advise(Fresh(10), Target(7, 7, 4)).m_dExpected;
    const double dPlain = Advise(Fresh(10), Target(7, 7, 4), kPlainOdds).m_dExpected;
    EXPECT_LT(dProgram, dPlain);
    EXPECT_GT(dProgram, dPlain * 0.99);
}

TEST(StoneAdvisor, DecidedStatesAndRefusals) {
    StoneState done;
    done.m_nSuccess = {7, 7, 4};
    EXPECT_EQ(Advise(done, Target(7, 7, 4)).m_dExpected, 1.0);
    EXPECT_EQ(Advise(done, Target(8, 7, 4)).m_dExpected, 0.0);
    EXPECT_EQ(Advise(done, Target(7, 7, 4)).m_nBestLine, 0);
    // Far more successes than any goal asks for must not disturb the table.
    StoneState many = Fresh(2);
    many.m_nSuccess = {INT_MAX, 5, INT_MAX - 1};
    EXPECT_EQ(Advise(many, Target(1, 6, INT_MAX)).m_dExpected,
              Advise(Fresh(2), Target(0, 1, 1)).m_dExpected);

    struct Refusal {
        StoneState state;
        Goal goal;
        StoneOdds odds;
        StoneAdviceError error;
    };
    StoneState negative = Fresh(3);
    negative.m_nSuccess[2] = -1;
    const Goal badAlternative = Either(Target(1, 1, 1), Target(0, -1, 0));
    const Refusal refusals[] = {
        {negative, Target(1, 1, 1), kProgramOdds, StoneAdviceError::NegativeCount},
        {Fresh(kMaxAdvisedAttempts + 1), Target(1, 1, 1), kProgramOdds,
         StoneAdviceError::TooManyAttempts},
        {Fresh(3, 7000), Target(1, 1, 1), kProgramOdds, StoneAdviceError::BadChance},
        {Fresh(3, 8500), Target(1, 1, 1), kProgramOdds, StoneAdviceError::BadChance},
        {Fresh(3), Target(1, 1, -1), kProgramOdds, StoneAdviceError::BadGoal},
        {Fresh(3), badAlternative, kProgramOdds, StoneAdviceError::BadGoal},
        {Fresh(3), Target(1, 1, 1), StoneOdds{7499}, StoneAdviceError::BadOdds},
    };
    for (const Refusal& r : refusals) EXPECT_EQ(Advise(r.state, r.goal, r.odds).m_error, r.error);
    EXPECT_EQ(Advise(Fresh(kMaxAdvisedAttempts), Target(12, 12, 0)).m_error,
              StoneAdviceError::None);
}

}  // namespace
