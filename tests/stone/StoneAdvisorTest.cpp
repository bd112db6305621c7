#include <gtest/gtest.h>

#include <random>

#include "BruteStone.h"
#include "stone/StoneAdvisor.h"

namespace {

StoneGoal Goal(int nMin1, int nMin2, int nMax3, bool bEitherOrder = false) {
    StoneGoal goal;
    goal.m_target = {nMin1, nMin2, nMax3};
    goal.m_bEitherOrder = bEitherOrder;
    return goal;
}

TEST(StoneAdvisor, PublishedFiguresWithPlainOdds) {
    StoneGoal orGoal = Goal(9, 7, 4);
    orGoal.m_alternative = StoneTarget{6, 10, 4};
    struct Case {
        const char* szName;
        StoneGoal goal;
        double dExpected;
    };
    const Case cases[] = {
        {"7/7", Goal(7, 7, 4), 0.04814482732},
        {"9/7", Goal(9, 7, 4), 0.00070750771},
        {"9/7 either order", Goal(9, 7, 4, true), 0.00118560449},
        {"9/7 or 6/10", orGoal, 0.00078654628},
    };
    for (const Case& c : cases) {
        const StoneAdvice advice = AdviseStone(Fresh(10), c.goal, kPlainOdds);
        ASSERT_EQ(advice.m_error, StoneAdviceError::None) << c.szName;
        EXPECT_NEAR(advice.m_dGoal, c.dExpected, 1e-11) << c.szName;
    }
}

TEST(StoneAdvisor, OneAttemptLeftIsTheChanceItself) {
    StoneState state;
    state.m_nSuccess = {8, 7, 4};
    state.m_nRemaining = {1, 0, 0};
    for (const auto& [llChance, dExpected] : {std::pair{7500, 0.75}, {4500, 0.45}}) {
        state.m_llChance = llChance;
        const StoneAdvice advice = AdviseStone(state, Goal(9, 7, 4), kPlainOdds);
        EXPECT_NEAR(advice.m_dGoal, dExpected, 1e-12);
        EXPECT_EQ(advice.m_nBestLine, 1);
        EXPECT_FALSE(advice.m_dNext[1] || advice.m_dNext[2]);
    }
}

// The program's own odds on stones small enough to enumerate, from the start
// and from random states part-way through.
TEST(StoneAdvisor, MatchesBruteForceEnumeration) {
    StoneGoal orGoal = Goal(3, 1, 0);
    orGoal.m_alternative = StoneTarget{1, 3, 2};
    StoneGoal eitherOr = orGoal;
    eitherOr.m_bEitherOrder = true;
    const StoneGoal goals[] = {
        Goal(2, 2, 1), Goal(3, 2, 1, true), Goal(0, 0, 0), Goal(3, 3, 3), orGoal, eitherOr};
    std::mt19937 rng(11);
    for (const StoneGoal& goal : goals) {
        const BruteStone brute(StoneGoalTargets(goal), 10001);
        StoneAdvisor advisor;
        for (int n = 0; n < 6; ++n) {
            const StoneState state = n == 0 ? Fresh(3) : PartWay(rng, 3);
            const StoneAdvice advice = advisor.Advise(state, goal);
            ASSERT_EQ(advice.m_error, StoneAdviceError::None);
            ExpectBrute(advice.m_dGoal, advice.m_dNext, advice.m_nBestLine, brute.Play(state));
        }
    }
}

// Following the clicks of one stone reuses the table; each answer must be the
// one a fresh advisor gives.
TEST(StoneAdvisor, FollowingAStoneAgreesWithFreshAnswers) {
    const StoneGoal goal = Goal(7, 7, 4);
    StoneAdvisor advisor;
    StoneState state = Fresh(10);
    std::mt19937 rng(5);
    while (true) {
        const StoneAdvice followed = advisor.Advise(state, goal);
        const StoneAdvice fresh = AdviseStone(state, goal);
        ASSERT_EQ(followed.m_dGoal, fresh.m_dGoal);
        ASSERT_EQ(followed.m_nBestLine, fresh.m_nBestLine);
        if (followed.m_nBestLine == 0) break;
        Attempt(state, followed.m_nBestLine, rng);
    }
    EXPECT_EQ(state.m_nRemaining, (std::array<int, 3>{}));
}

TEST(StoneAdvisor, ProgramOddsAreSlightlyLowerThanPlainOnes) {
    const double dProgram = AdviseStone(Fresh(10), Goal(7, 7, 4)).m_dGoal;
    const double dPlain = AdviseStone(Fresh(10), Goal(7, 7, 4), kPlainOdds).m_dGoal;
    EXPECT_LT(dProgram, dPlain);
    EXPECT_GT(dProgram, dPlain * 0.99);
}

TEST(StoneAdvisor, DecidedStatesAndRefusals) {
    StoneState done;
    done.m_nSuccess = {7, 7, 4};
    EXPECT_EQ(AdviseStone(done, Goal(7, 7, 4)).m_dGoal, 1.0);
    EXPECT_EQ(AdviseStone(done, Goal(8, 7, 4)).m_dGoal, 0.0);
    EXPECT_EQ(AdviseStone(done, Goal(7, 7, 4)).m_nBestLine, 0);
    // Far more successes than any goal asks for must not disturb the table.
    StoneState many = Fresh(2);
    many.m_nSuccess = {INT_MAX, 5, INT_MAX - 1};
    EXPECT_EQ(AdviseStone(many, Goal(1, 6, INT_MAX)).m_dGoal,
              AdviseStone(Fresh(2), Goal(0, 1, 1)).m_dGoal);

    struct Refusal {
        StoneState state;
        StoneGoal goal;
        StoneOdds odds;
        StoneAdviceError error;
    };
    StoneState negative = Fresh(3);
    negative.m_nSuccess[2] = -1;
    StoneGoal badAlternative = Goal(1, 1, 1);
    badAlternative.m_alternative = StoneTarget{0, -1, 0};
    const Refusal refusals[] = {
        {negative, Goal(1, 1, 1), kProgramOdds, StoneAdviceError::NegativeCount},
        {Fresh(kMaxAdvisedAttempts + 1), Goal(1, 1, 1), kProgramOdds,
         StoneAdviceError::TooManyAttempts},
        {Fresh(3, 7000), Goal(1, 1, 1), kProgramOdds, StoneAdviceError::BadChance},
        {Fresh(3, 8500), Goal(1, 1, 1), kProgramOdds, StoneAdviceError::BadChance},
        {Fresh(3), Goal(1, 1, -1), kProgramOdds, StoneAdviceError::BadGoal},
        {Fresh(3), badAlternative, kProgramOdds, StoneAdviceError::BadGoal},
        {Fresh(3), Goal(1, 1, 1), StoneOdds{7499}, StoneAdviceError::BadOdds},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(AdviseStone(r.state, r.goal, r.odds).m_error, r.error);
    EXPECT_EQ(AdviseStone(Fresh(kMaxAdvisedAttempts), Goal(12, 12, 0)).m_error,
              StoneAdviceError::None);
}

}  // namespace
