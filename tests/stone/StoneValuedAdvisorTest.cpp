#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "BruteStone.h"
#include "stone/StoneAdvisor.h"

namespace {

StoneValuedTarget Target(int nMin1, int nMin2, int nMax3, double dValue,
                         bool bEitherOrder = false) {
    return {{nMin1, nMin2, nMax3}, dValue, bEitherOrder};
}

using Targets = std::vector<StoneValuedTarget>;

void ExpectValuedBrute(const StoneValuedAdvice& advice, const BruteAnswer& expected) {
    ASSERT_EQ(advice.m_error, StoneAdviceError::None);
    ExpectBrute(advice.m_dExpected, advice.m_dNext, advice.m_nBestLine, expected);
    for (std::size_t t = 0; t < advice.m_vecChance.size(); ++t)
        EXPECT_NEAR(advice.m_vecChance[t], expected.m_best.m_dChance[t], 1e-12) << "target " << t;
}

// The program's own odds on stones small enough to enumerate, from the start
// (3/3/3 and 4/3/2 attempts), from random states part-way through and from
// spent stones.
TEST(StoneValuedAdvisor, MatchesBruteForceEnumeration) {
    const Targets tables[] = {
        {Target(3, 2, 1, 10), Target(2, 2, 2, 1)},
        {Target(3, 1, 1, 5, true), Target(1, 3, 0, 2)},
        {Target(3, 3, 1, 7, true), Target(2, 1, 2, 3), Target(1, 2, 0, 3, true)},
        {Target(3, 2, 3, 0), Target(2, 2, 1, 4, true), Target(1, 1, 0, 1), Target(0, 0, 3, 0.5)},
    };
    std::mt19937 rng(3);
    for (const Targets& targets : tables) {
        const BruteStone brute(targets, 10001);
        StoneAdvisor advisor;
        StoneState uneven;
        uneven.m_nRemaining = {4, 3, 2};
        for (int n = 0; n < 8; ++n) {
            const StoneState state = n == 0 ? Fresh(3) : n == 1 ? uneven : PartWay(rng, 3);
            SCOPED_TRACE(testing::Message() << "table of " << targets.size() << ", state " << n);
            const StoneValuedAdvice advice = advisor.Advise(state, targets);
            ASSERT_EQ(advice.m_vecChance.size(), targets.size());
            ExpectValuedBrute(advice, brute.Play(state));
        }
        StoneState spent;
        spent.m_nSuccess = {3, 2, 1};
        ExpectValuedBrute(AdviseStone(spent, targets), brute.Play(spent));
    }
}

TEST(StoneValuedAdvisor, ValuesOneReproduceTheGoalFigures) {
    struct Case {
        const char* szName;
        Targets targets;
        double dExpected;
    };
    const Case cases[] = {
        {"7/7", {Target(7, 7, 4, 1)}, 0.04814482732},
        {"9/7", {Target(9, 7, 4, 1)}, 0.00070750771},
        {"9/7 either order", {Target(9, 7, 4, 1, true)}, 0.00118560449},
        {"9/7 or 6/10", {Target(9, 7, 4, 1), Target(6, 10, 4, 1)}, 0.00078654628},
    };
    for (const Case& c : cases) {
        const StoneValuedAdvice advice = AdviseStone(Fresh(10), c.targets, kPlainOdds);
        ASSERT_EQ(advice.m_error, StoneAdviceError::None) << c.szName;
        EXPECT_NEAR(advice.m_dExpected, c.dExpected, 1e-11) << c.szName;
        // Worth 1 if met: a lone target's chance is the expected value, and
        // each of two is at most as likely as meeting either.
        for (double dChance : advice.m_vecChance) {
            if (c.targets.size() == 1) {
                EXPECT_NEAR(dChance, advice.m_dExpected, 1e-12) << c.szName;
            }
            EXPECT_LE(dChance, advice.m_dExpected + 1e-12) << c.szName;
        }
    }
}

// The same stones with every value multiplied: the values scale, the play
// and so the chances do not. The symmetric table ties lines 1 and 2 exactly.
TEST(StoneValuedAdvisor, ScalingTheValuesScalesTheAnswer) {
    const Targets tables[] = {
        {Target(9, 7, 4, 10, true), Target(7, 7, 4, 1)},
        {Target(7, 7, 4, 2), Target(8, 8, 2, 9), Target(4, 4, 0, 1)},
        {Target(6, 6, 3, 1, true), Target(9, 5, 4, 3, true)},
    };
    std::mt19937 rng(17);
    for (const Targets& targets : tables) {
        StoneAdvisor unscaled;
        for (int n = 0; n < 3; ++n) {
            const StoneState state = n == 0 ? Fresh(10) : PartWay(rng, 10);
            const StoneValuedAdvice base = unscaled.Advise(state, targets);
            ASSERT_EQ(base.m_error, StoneAdviceError::None);
            for (double dScale : {1e6, 3.0, 1e-6}) {
                SCOPED_TRACE(testing::Message() << "state " << n << ", scale " << dScale);
                Targets scaled = targets;
                for (StoneValuedTarget& t : scaled) t.m_dValue *= dScale;
                const StoneValuedAdvice advice = AdviseStone(state, scaled);
                EXPECT_NEAR(advice.m_dExpected, base.m_dExpected * dScale,
                            1e-12 * dScale * (1 + base.m_dExpected));
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(advice.m_dNext[k].value_or(-1),
                                base.m_dNext[k].value_or(-1) * dScale,
                                1e-12 * dScale * (1 + base.m_dExpected));
                EXPECT_EQ(advice.m_nBestLine, base.m_nBestLine);
                for (std::size_t t = 0; t < targets.size(); ++t)
                    EXPECT_NEAR(advice.m_vecChance[t], base.m_vecChance[t], 1e-12);
            }
        }
    }
}

// Following the clicks of one stone reuses the table; each answer must be the
// one a fresh advisor gives. The goal's questions keep no chances, so a valued
// question with the goal's own targets after them must not find them there.
TEST(StoneValuedAdvisor, FollowingAStoneAgreesWithFreshAnswers) {
    const Targets targets = {Target(9, 7, 4, 10, true), Target(7, 7, 4, 1)};
    StoneGoal goal;
    goal.m_target = {9, 7, 4};
    goal.m_alternative = StoneTarget{7, 7, 4};
    const Targets goalTargets = StoneGoalTargets(goal);
    StoneAdvisor advisor, mixed;
    StoneState state = Fresh(10);
    std::mt19937 rng(8);
    while (true) {
        const StoneValuedAdvice followed = advisor.Advise(state, targets);
        const StoneValuedAdvice fresh = AdviseStone(state, targets);
        ASSERT_EQ(followed.m_dExpected, fresh.m_dExpected);
        ASSERT_EQ(followed.m_nBestLine, fresh.m_nBestLine);
        ASSERT_EQ(followed.m_vecChance, fresh.m_vecChance);
        ASSERT_EQ(mixed.Advise(state, goal).m_dGoal, AdviseStone(state, goal).m_dGoal);
        ASSERT_EQ(mixed.Advise(state, goalTargets).m_vecChance,
                  AdviseStone(state, goalTargets).m_vecChance);
        if (followed.m_nBestLine == 0) break;
        Attempt(state, followed.m_nBestLine, rng);
    }
}

TEST(StoneValuedAdvisor, Refusals) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    struct Refusal {
        Targets targets;
        StoneAdviceError error;
    };
    const Refusal refusals[] = {
        {{}, StoneAdviceError::NoTarget},
        {Targets(kMaxValuedTargets + 1, Target(1, 1, 1, 1)), StoneAdviceError::TooManyTargets},
        {{Target(1, 1, 1, 1), Target(1, -1, 1, 1)}, StoneAdviceError::BadGoal},
        {{Target(1, 1, 1, -0.5)}, StoneAdviceError::BadValue},
        {{Target(1, 1, 1, 1), Target(2, 2, 2, kNaN)}, StoneAdviceError::BadValue},
        {{Target(1, 1, 1, kInf)}, StoneAdviceError::BadValue},
        {{Target(1, 1, 1, -kInf)}, StoneAdviceError::BadValue},
    };
    for (const Refusal& r : refusals) {
        const StoneValuedAdvice advice = AdviseStone(Fresh(3), r.targets);
        EXPECT_EQ(advice.m_error, r.error);
        EXPECT_TRUE(advice.m_vecChance.empty());
    }
    // Worthless targets are fair: nothing to gain, every line ties.
    const StoneValuedAdvice worthless = AdviseStone(Fresh(3), {Target(1, 1, 1, 0)});
    EXPECT_EQ(worthless.m_error, StoneAdviceError::None);
    EXPECT_EQ(worthless.m_dExpected, 0.0);
    EXPECT_EQ(worthless.m_nBestLine, 1);
    EXPECT_GT(worthless.m_vecChance[0], 0.0);
    EXPECT_EQ(AdviseStone(Fresh(kMaxAdvisedAttempts + 1), {Target(1, 1, 1, 1)}).m_error,
              StoneAdviceError::TooManyAttempts);
}

}  // namespace
