// Long random plays of the page's actions; the model's invariants must hold
// after every step, whatever the prices, counts, levels and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "FakeReinforceControls.h"
#include "core/Draw.h"
#include "reinforce/ReinforceModel.h"
#include "reinforce/Saturating.h"

using namespace reinforce;

namespace {

// Plays one simulation from a seed; with the same standard library the same seed repeats the same
// steps, so a failing seed can be run again alone.
class RandomPlay {
public:
    explicit RandomPlay(uint64_t seed) : m_random(seed) {
        m_controls.pModel = &m_model;
        m_model.ResetSimulation();
    }

    // Takes one action and checks the invariants. The asserts leave this method but not the test,
    // so the caller has to ask for a fatal failure after each step.
    void Step() {
        m_controls.gear = Pick(-1, 1);
        m_controls.onRead = RandomTyping();
        const int64_t triesBefore = m_model.m_llTotalTries;
        const int levelBefore = m_model.m_nLevel;
        const int64_t fillsBefore = m_model.m_llFullEnergyCount;
        // Six of the twenty values go to the other actions; the remaining fourteen, 70%, are
        // attempts.
        switch (Pick(0, 19)) {
            case 0:
                m_model.OnReset();
                break;
            case 1:
                m_model.OnChangeLevel();
                break;
            case 2:
                // A user cannot press a disabled switch, so the play does not either.
                if (m_controls.specialEnabled) m_model.OnSpecialMaterial();
                break;
            case 3:
                m_model.OnFixMax();
                break;
            case 4:
                m_model.OnApplyPrices();
                break;
            case 5:
                // Writing to pos directly passes by the clamping of the fake. The handler has to
                // bring the thumbs back within their ranges, which Check then tests.
                for (auto& pos : m_controls.pos) pos = Pick(0, 48);
                m_model.OnSliderCustomDraw();
                break;
            default:
                // Mostly high draws, so that runs of failures fill the energy.
                m_draws.Push(Pick(0, 1) == 0 ? Pick(0, 9999) : Pick(9000, 9999));
                // Without a gear or at the top level no draw is taken. The script can thus run
                // ahead of the attempts but not fall behind.
                m_model.OnReinforce();
                break;
        }
        ASSERT_TRUE(m_draws.Error().empty()) << m_draws.Error();
        // A refused attempt adds no try and so does not count as a failure.
        const bool failed =
            m_model.m_llTotalTries == triesBefore + 1 && m_model.m_nLevel == levelBefore;
        if (failed) ++failures;
        if (m_model.m_llFullEnergyCount > fillsBefore) ++fills;
        Check(failed);
    }

    int failures = 0;
    int fills = 0;

private:
    // Both ends are included, so Pick(0, 19) has twenty outcomes.
    int64_t Pick(int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(m_random);
    }

    // Half of the prices are ordinary; the others are a limit of the type or any 64-bit value, to
    // push the sums into saturation.
    int64_t RandomPrice() {
        switch (Pick(0, 5)) {
            case 0:
                return kInt64Max;
            case 1:
                return kInt64Min;
            case 2:
                return Pick(kInt64Min, kInt64Max);
            default:
                return Pick(0, 100000);
        }
    }

    // Half of the levels lie in the tables, 0 to 24; the rest fall below or above them.
    int RandomLevel() {
        switch (Pick(0, 7)) {
            case 0:
                return INT_MAX;
            case 1:
                return INT_MIN;
            case 2:
                return static_cast<int>(Pick(-100, -1));
            case 3:
                return static_cast<int>(Pick(25, 1000));
            default:
                return static_cast<int>(Pick(0, 24));
        }
    }

    // What the user typed since the last read: now and then a price, a level
    // (only while the level field is open) or the hide-failures box.
    std::function<void(ReinforceModel&)> RandomTyping() {
        if (Pick(0, 2) != 0) return nullptr;
        // Chosen here and captured by value, so several reads within one step see the same typing
        // instead of new random values.
        const int64_t price = RandomPrice();
        // Must match the prices array below, which has eleven entries, 0 to 10.
        const int which = static_cast<int>(Pick(0, 10));
        const int level = RandomLevel();
        const bool hide = Pick(0, 1) == 1;
        return [=](ReinforceModel& m) {
            int64_t* prices[] = {&m.m_prices.guardianCrystal, &m.m_prices.destructionCrystal,
                                 &m.m_prices.grace,           &m.m_prices.blessing,
                                 &m.m_prices.protection,      &m.m_prices.metallurgy,
                                 &m.m_prices.tailoring,       &m.m_llPriceBreakStone,
                                 &m.m_prices.greatBreakStone, &m.m_prices.oreha,
                                 &m.m_prices.shardPouch};
            *prices[which] = price;
            if (m.m_bLevelEditing) m.m_nLevel = level;
            m.m_bHideFailLog = hide;
        };
    }

    // Tests what must hold between any two actions. `failed` turns on a bound that is valid just
    // after a failure.
    void Check(bool failed) {
        const ReinforceModel& m = m_model;
        ASSERT_GE(m.m_llArtisanEnergy, 0);
        ASSERT_LE(m.m_llArtisanEnergy, kFullScale);
        ASSERT_GE(m.m_llBaseRate, 0);
        ASSERT_LE(m.m_llBaseRate, kFullScale);
        // The special material may lift the rate above this bound: at +14 it goes from 2000 to
        // 3000. The next failure brings it back to twice the table's 1000.
        if (failed && HasTableEntry(m.m_nLevel)) {
            ASSERT_LE(m.m_llBaseRate, 2 * TableRate(m.m_nLevel));
        }
        ASSERT_GE(m.m_llLevelTries, 0);
        ASSERT_LE(m.m_llLevelTries, m.m_llTotalTries);
        ASSERT_GE(m.m_llFullEnergyCount, 0);
        ASSERT_LE(m.m_llFullEnergyCount, m.m_llTotalTries);
        // An attempt logs at most one line, and a hidden failure logs none.
        const auto lines = std::count(m.m_strLog.begin(), m.m_strLog.end(), '\n');
        ASSERT_LE(lines, m.m_llTotalTries);
        const int64_t chance = m.ComputeSuccessChance();
        ASSERT_GE(chance, 0);
        ASSERT_LE(chance, kFullScale);
        for (std::size_t i = 0; i < 3; ++i) ASSERT_LE(m_controls.pos[i], m_controls.rangeMax[i]);
        // Otherwise the material would be in use with its switch out of reach.
        if (m.m_bSpecial) {
            ASSERT_TRUE(m_controls.specialEnabled);
        }
    }

    std::mt19937_64 m_random;
    // The order matters: the model refers to the controls and the guard to the draws, so each must
    // outlive the member after it.
    FakeReinforceControls m_controls;
    ReinforceModel m_model{m_controls};
    ScriptedDraws m_draws;
    ScopedDrawSource m_guard{m_draws};
};

}  // namespace

TEST(ReinforceProperty, InvariantsHoldUnderRandomPlay) {
    int failures = 0;
    int fills = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        // A new play for each seed, so no state passes from one to the next.
        RandomPlay play(seed);
        for (int step = 0; step < 500; ++step) {
            play.Step();
            if (::testing::Test::HasFatalFailure()) return;
        }
        failures += play.failures;
        fills += play.fills;
    }
    // The play must reach the states the invariants are about.
    EXPECT_GT(failures, 5000);
    // Out of 50000 steps. Should a change make failures or full energy rare, the asserts above
    // would pass without testing much; these two lines would then fail.
    EXPECT_GT(fills, 100);
}
