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
        ExpectValuedBrute(StoneAdvisor().Advise(spent, targets), brute.Play(spent));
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
        const StoneValuedAdvice advice = StoneAdvisor().Advise(Fresh(10), c.targets, kPlainOdds);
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
                const StoneValuedAdvice advice = StoneAdvisor().Advise(state, scaled);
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

// The play depends on the ratios of the values alone, down to the least value
// taken: the same tables scaled to its very end, and tables whose values lie
// the whole range apart, against the enumeration on the same values. Where
// the valuable target is out of reach the cheap one must still be played for
// as well as it can be, however small its value.
TEST(StoneValuedAdvisor, PlayDoesNotDependOnTheScaleOfTheValues) {
    const Targets tables[] = {
        {Target(3, 2, 1, 1)},
        {Target(3, 2, 1, 10), Target(2, 2, 2, 1)},
        {Target(3, 3, 0, 1), Target(2, 1, 2, 3, true), Target(1, 2, 1, 2)},
    };
    std::mt19937 rng(23);
    for (const Targets& targets : tables) {
        std::vector<StoneState> states = {Fresh(3)};
        for (int n = 0; n < 6; ++n) states.push_back(PartWay(rng, 3));
        const StoneValuedAdvice base = StoneAdvisor().Advise(Fresh(3), targets);
        // Each table's smallest value is 1 and its largest at most 10.
        for (double dScale : {kLeastStoneValue, kMostStoneValue / 16}) {
            Targets scaled = targets;
            for (StoneValuedTarget& t : scaled) t.m_dValue *= dScale;
            const BruteStone brute(scaled, 10001);
            StoneAdvisor advisor;
            for (std::size_t n = 0; n < states.size(); ++n) {
                SCOPED_TRACE(testing::Message() << "table of " << targets.size() << ", scale "
                                                << dScale << ", state " << n);
                const StoneValuedAdvice advice = advisor.Advise(states[n], scaled);
                ASSERT_EQ(advice.m_error, StoneAdviceError::None);
                const BruteAnswer expected = brute.Play(states[n]);
                EXPECT_EQ(advice.m_nBestLine, expected.m_nBestLine);
                EXPECT_NEAR(advice.m_dExpected / dScale, expected.m_best.m_dValue / dScale, 1e-12);
                for (std::size_t t = 0; t < targets.size(); ++t)
                    EXPECT_NEAR(advice.m_vecChance[t], expected.m_best.m_dChance[t], 1e-12);
            }
            const StoneValuedAdvice fresh = StoneAdvisor().Advise(Fresh(3), scaled);
            EXPECT_EQ(fresh.m_nBestLine, base.m_nBestLine);
            EXPECT_EQ(fresh.m_vecChance, base.m_vecChance);
        }
    }
    // 3/3 is worth the most but cannot be met from here; 1/0 can, and is
    // worth the least value there is.
    StoneState late;
    late.m_nRemaining = {2, 1, 2};
    late.m_llChance = 4500;
    const Targets apart = {Target(3, 3, 0, kMostStoneValue), Target(1, 0, 0, kLeastStoneValue),
                           Target(0, 1, 1, 2 * kLeastStoneValue)};
    const BruteStone brute(apart, 10001);
    const StoneValuedAdvice advice = StoneAdvisor().Advise(late, apart);
    const BruteAnswer expected = brute.Play(late);
    ASSERT_EQ(advice.m_error, StoneAdviceError::None);
    EXPECT_EQ(advice.m_nBestLine, expected.m_nBestLine);
    EXPECT_GT(advice.m_nBestLine, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(advice.m_dNext[k].value_or(-1) / kLeastStoneValue,
                    expected.m_dNext[k].value_or(-1) / kLeastStoneValue, 1e-9);
    for (std::size_t t = 0; t < apart.size(); ++t)
        EXPECT_NEAR(advice.m_vecChance[t], expected.m_best.m_dChance[t], 1e-12);
}

// Following the clicks of one stone reuses the table; each answer must be the
// one a fresh advisor gives, also when questions about two tables take turns.
TEST(StoneValuedAdvisor, FollowingAStoneAgreesWithFreshAnswers) {
    const Targets targets = {Target(9, 7, 4, 10, true), Target(7, 7, 4, 1)};
    const Targets goalTargets = {Target(9, 7, 4, 1), Target(7, 7, 4, 1)};
    StoneAdvisor advisor, mixed;
    StoneState state = Fresh(10);
    std::mt19937 rng(8);
    while (true) {
        const StoneValuedAdvice followed = advisor.Advise(state, targets);
        const StoneValuedAdvice fresh = StoneAdvisor().Advise(state, targets);
        ASSERT_EQ(followed.m_dExpected, fresh.m_dExpected);
        ASSERT_EQ(followed.m_nBestLine, fresh.m_nBestLine);
        ASSERT_EQ(followed.m_vecChance, fresh.m_vecChance);
        ASSERT_EQ(mixed.Advise(state, targets).m_vecChance, fresh.m_vecChance);
        ASSERT_EQ(mixed.Advise(state, goalTargets).m_vecChance,
                  StoneAdvisor().Advise(state, goalTargets).m_vecChance);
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
        // Past either end of the values whose figures keep full precision.
        {{Target(1, 1, 1, 5e-324)}, StoneAdviceError::BadValue},
        {{Target(1, 1, 1, std::nextafter(kLeastStoneValue, 0.0))}, StoneAdviceError::BadValue},
        {{Target(1, 1, 1, std::nextafter(kMostStoneValue, kInf))}, StoneAdviceError::BadValue},
        // The same target twice, however written, is refused, not weighed twice.
        {{Target(2, 1, 1, 1), Target(3, 3, 3, 2), Target(2, 1, 1, 5)},
         StoneAdviceError::RepeatedTarget},
        {{Target(2, 1, 1, 1, true), Target(1, 2, 1, 1, true)}, StoneAdviceError::RepeatedTarget},
        {{Target(2, 2, 1, 1, true), Target(2, 2, 1, 1)}, StoneAdviceError::RepeatedTarget},
    };
    for (const Refusal& r : refusals) {
        const StoneValuedAdvice advice = StoneAdvisor().Advise(Fresh(3), r.targets);
        EXPECT_EQ(advice.m_error, r.error);
        EXPECT_TRUE(advice.m_vecChance.empty());
    }
    // Worthless targets are fair: nothing to gain, so no line is named, and
    // the chances are those of faceting the first line left each time.
    const StoneValuedAdvice worthless = StoneAdvisor().Advise(Fresh(3), {Target(1, 1, 1, 0)});
    EXPECT_EQ(worthless.m_error, StoneAdviceError::None);
    EXPECT_EQ(worthless.m_dExpected, 0.0);
    EXPECT_EQ(worthless.m_nBestLine, 0);
    EXPECT_GT(worthless.m_vecChance[0], 0.0);
    // Ends of the range and targets that differ only in the order their
    // minima are written are taken.
    for (const Targets& taken :
         {Targets{Target(1, 1, 1, kLeastStoneValue), Target(2, 1, 1, kMostStoneValue)},
          Targets{Target(2, 1, 1, 1), Target(1, 2, 1, 1)},
          Targets{Target(2, 1, 1, 1, true), Target(2, 1, 0, 1, true)}})
        EXPECT_EQ(StoneAdvisor().Advise(Fresh(3), taken).m_error, StoneAdviceError::None);
    EXPECT_EQ(StoneAdvisor().Advise(Fresh(kMaxAdvisedAttempts + 1), {Target(1, 1, 1, 1)}).m_error,
              StoneAdviceError::TooManyAttempts);
}

}  // namespace
