/*
 * Drives ReinforceModel through its page handlers, with a recording fake as the page and scripted
 * numbers in place of random draws. A test sets the gear, the thumbs or what the user types, calls
 * a handler, and then reads the model's public fields and the recorded operations. Rates, chances,
 * draws and artisan energy are in hundredths of a percent, so 6000 shows as 60.00% and 10000 is
 * certain. Each scripted draw has to be used up by the attempt it was pushed for, and a test that
 * compares the whole record first clears what earlier calls left in it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "FakeReinforceControls.h"
#include "core/Draw.h"
#include "reinforce/ReinforceModel.h"
#include "reinforce/ReinforceTexts.h"
#include "reinforce/Saturating.h"

using namespace reinforce;
using Calls = std::vector<std::string>;

namespace {

// Holds one model wired to the fake page and to the draw script. Members are built in the order
// they are declared, so the controls exist before the model that refers to them, and the guard
// goes away before the script it was given.
class ReinforceModelTest : public ::testing::Test {
protected:
    ReinforceModelTest() {
        // The fake's UpdateData follows this pointer, so it has to be set before the model touches
        // the page.
        controls.pModel = &model;
        model.ResetSimulation();
        // Drops what the reset recorded, so that a test sees its own operations from the first
        // entry on.
        controls.calls.clear();
    }

    // Makes one attempt with a known draw. A leftover draw would shift the ones that follow, so it
    // is reported here. The ASSERT macros leave this helper but not the calling test.
    void Attempt(int64_t draw) {
        draws.Push(draw);
        model.OnReinforce();
        ASSERT_TRUE(draws.Error().empty()) << draws.Error();
        ASSERT_EQ(draws.Pending(), 0u) << "the attempt did not draw";
    }

    // Plays the two presses of the level change with `level` typed in between.
    void ChangeLevel(int level) {
        model.OnChangeLevel();
        // Set after the first press, which just opens the field; the second press reads the page
        // and so picks up the typed level.
        controls.onRead = [level](ReinforceModel& m) { m.m_nLevel = level; };
        model.OnChangeLevel();
        // Left in place, it would type the same level again at each later read and undo a success.
        controls.onRead = nullptr;
    }

    FakeReinforceControls controls;
    ReinforceModel model{controls};
    ScriptedDraws draws;
    ScopedDrawSource guard{draws};
};

}  // namespace

// With no gear chosen (-1) an attempt is priced as armour, hence 330 rather than the 640 of a
// weapon. No solar material is laid in, so the ratio is 330 / 330 = 1.
TEST_F(ReinforceModelTest, ResetStartsAtPlusSixWithArmourPricesWhileNothingIsChosen) {
    EXPECT_EQ(model.m_nLevel, 6);
    EXPECT_EQ(model.m_llBaseRate, 6000);
    EXPECT_EQ(model.m_strSuccessChance, "60.00%");
    EXPECT_EQ(model.m_strArtisanEnergy, "0.00%");
    EXPECT_EQ(model.m_strGraceCount, "0/12");
    EXPECT_EQ(model.m_strBlessingCount, "0/6");
    EXPECT_EQ(model.m_strProtectionCount, "0/2");
    EXPECT_EQ(model.m_llAttemptCost, 330);
    EXPECT_EQ(model.m_dNoBreathTries, 1.0);
    EXPECT_EQ(model.m_llGraceCostPerPct, 0);
    EXPECT_EQ(controls.rangeMax, (std::array<int32_t, 3>{12, 6, 2}));
    EXPECT_TRUE(controls.specialEnabled);
    EXPECT_TRUE(model.m_strLog.empty());
}

// Each failure adds 46.5% of the chance just played to the energy and raises the base rate by 600,
// a tenth of the 6000 for +6. First failure: 6000 gives 2790. Second: 6600 gives 3069, together
// 5859.
TEST_F(ReinforceModelTest, WorkedExampleFourFailuresThenACertainSuccess) {
    controls.gear = 0;
    model.OnReset();
    struct Step {
        int64_t draw;
        const char* energy;
        const char* chance;
        int64_t gold, tries, levelTries, fills;
        int level;
    };
    // The fourth failure would bring 9207 + 3627 = 12834 and is held at 10000, which counts as one
    // fill. The text then still shows the base rate of 84.00%, yet the fifth attempt is certain
    // and even draw 9999 succeeds. Success empties the energy, zeroes the tries of the level and
    // starts +7 at its own 45.00%, while gold, total tries and fills carry on.
    const Step steps[] = {
        {7321, "27.90%", "66.00%", 640, 1, 1, 0, 6},  {6600, "58.59%", "72.00%", 1280, 2, 2, 0, 6},
        {8000, "92.07%", "78.00%", 1920, 3, 3, 0, 6}, {9000, "100.00%", "84.00%", 2560, 4, 4, 1, 6},
        {9999, "0.00%", "45.00%", 3200, 5, 0, 1, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.draw);
        Attempt(step.draw);
        EXPECT_EQ(model.m_strArtisanEnergy, step.energy);
        EXPECT_EQ(model.m_strSuccessChance, step.chance);
        EXPECT_EQ(model.m_llTotalGold, step.gold);
        EXPECT_EQ(model.m_llTotalTries, step.tries);
        EXPECT_EQ(model.m_llLevelTries, step.levelTries);
        EXPECT_EQ(model.m_llFullEnergyCount, step.fills);
        EXPECT_EQ(model.m_nLevel, step.level);
    }
    // A line names the level being tried for, so attempts made at +6 say +7. The success line also
    // gives the tries spent on that level, taken before the counter returns to 0.
    EXPECT_EQ(model.m_strLog,
              "(1회) 무기 +7강화 실패\r\n"
              "(2회) 무기 +7강화 실패\r\n"
              "(3회) 무기 +7강화 실패\r\n"
              "(4회) 무기 +7강화 실패\r\n"
              "(5회) 무기 +7강화 성공(5회)\r\n");
}

// The third attempt plays at 7200, so 15 succeeds. The 58.59% of energy gathered so far is lost,
// and as it never filled, the fill count stays 0.
TEST_F(ReinforceModelTest, WorkedExampleWithAThirdDrawOfFifteen) {
    controls.gear = 0;
    for (const int64_t draw : {7321, 6600, 15}) Attempt(draw);
    EXPECT_EQ(model.m_nLevel, 7);
    EXPECT_EQ(model.m_strArtisanEnergy, "0.00%");
    EXPECT_EQ(model.m_strSuccessChance, "45.00%");
    EXPECT_EQ(model.m_llTotalGold, 1920);
    EXPECT_EQ(model.m_llTotalTries, 3);
    EXPECT_EQ(model.m_llLevelTries, 0);
    EXPECT_EQ(model.m_llFullEnergyCount, 0);
    EXPECT_NE(model.m_strLog.find("(3회) 무기 +7강화 성공(3회)\r\n"), std::string::npos);
}

// An attempt succeeds when the draw is below the chance, so at 6000 the draws 0 to 5999 win:
// exactly 6000 cases out of 10000.
TEST_F(ReinforceModelTest, ADrawEqualToTheChanceFailsOneBelowSucceeds) {
    controls.gear = 1;
    Attempt(6000);
    EXPECT_EQ(model.m_strLog, "(1회) 방어구 +7강화 실패\r\n");
    EXPECT_EQ(model.m_llTotalGold, 330);
    // The failure raised the rate to 6600; the reset brings back 6000, which makes 5999 the
    // highest winning draw again.
    model.OnReset();
    Attempt(5999);
    EXPECT_EQ(model.m_nLevel, 7);
}

// The page is read before anything is computed, so typed values count for this attempt. The thumbs
// go to zero before the ranges are set, and the log scrolls after the last write has put the new
// line on the page. Success and failure give the same sequence.
TEST_F(ReinforceModelTest, OperationsRunInTheirOrder) {
    controls.gear = 0;
    Attempt(0);
    EXPECT_EQ(controls.calls,
              (Calls{"read", "write", "pos grace 0", "pos blessing 0", "pos protection 0",
                     "max grace 12", "max blessing 6", "max protection 2", "write", "scroll"}));

    controls.calls.clear();
    Attempt(9999);
    EXPECT_EQ(controls.calls,
              (Calls{"read", "write", "pos grace 0", "pos blessing 0", "pos protection 0",
                     "max grace 12", "max blessing 6", "max protection 2", "write", "scroll"}));

    // With fix-at-maximum on, the failure that fills the energy only drops the thumbs.
    model.OnFixMax();
    // One short of full, so the attempt is not yet certain. The base rate is 4950 after one
    // failure at +7 and the solar bonus adds 4500; draw 9999 is above 9450 and fails, which fills
    // the energy.
    model.m_llArtisanEnergy = 9999;
    controls.calls.clear();
    Attempt(9999);
    EXPECT_EQ(model.m_llArtisanEnergy, 10000);
    EXPECT_EQ(controls.calls, (Calls{"read", "write", "pos grace 0", "pos blessing 0",
                                     "pos protection 0", "write", "scroll"}));
    EXPECT_TRUE(model.m_bFixMax);
    // With full energy the next attempt cannot fail, so the materials are taken out although the
    // switch stays on.
    EXPECT_EQ(model.m_nGrace + model.m_nBlessing + model.m_nProtection, 0);
}

// A refusal returns before the draw and before any charge. Without a gear the page is still
// written and scrolled; at the top level nothing follows the message.
TEST_F(ReinforceModelTest, RefusalsChargeNothingAndDrawNothing) {
    const uint64_t drawsBefore = DrawCount();
    model.OnReinforce();
    EXPECT_EQ(controls.calls,
              (Calls{"read", std::string("message ") + kMsgChooseGear, "write", "scroll"}));

    // The gear is tested first, also at the top level.
    model.m_nLevel = 25;
    // The record starts afresh, so entry 0 is the read and entry 1 the message.
    controls.calls.clear();
    model.OnReinforce();
    EXPECT_EQ(controls.calls[1], std::string("message ") + kMsgChooseGear);

    controls.gear = 0;
    // Levels past 25 can come from typing. INT_MAX has to be refused before anything adds one to
    // the level.
    for (const int level : {25, 26, INT_MAX}) {
        model.m_nLevel = level;
        controls.calls.clear();
        model.OnReinforce();
        EXPECT_EQ(controls.calls, (Calls{"read", std::string("message ") + kMsgTopLevel}));
    }
    EXPECT_EQ(DrawCount(), drawsBefore);
    EXPECT_EQ(model.m_llTotalTries, 0);
    EXPECT_EQ(model.m_llTotalGold, 0);
    EXPECT_TRUE(model.m_strLog.empty());
}

// The energy is filled by hand after the level change, because the change empties it. The success
// to +25 then finds a table rate of 0 and no room for solar materials, so chance, count texts and
// ranges all fall to 0.
TEST_F(ReinforceModelTest, TheLastSuccessReachesPlusTwentyFiveAndStops) {
    controls.gear = 0;
    ChangeLevel(24);
    model.m_llArtisanEnergy = 10000;
    Attempt(9999);
    EXPECT_EQ(model.m_nLevel, 25);
    EXPECT_EQ(model.m_llBaseRate, 0);
    EXPECT_EQ(model.m_strSuccessChance, "0.00%");
    EXPECT_EQ(model.m_strGraceCount, "0/0");
    EXPECT_EQ(controls.rangeMax, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(model.m_strLog, "(1회) 무기 +25강화 성공(1회)\r\n");
    EXPECT_FALSE(controls.specialEnabled);
    model.OnReinforce();
    EXPECT_EQ(controls.calls.back(), std::string("message ") + kMsgTopLevel);
    EXPECT_EQ(model.m_llTotalTries, 1);
}

// The box is ticked again at each read, as a real page would report it. The success line still
// says 3, since the hidden failures were counted.
TEST_F(ReinforceModelTest, HiddenFailuresAreChargedAndCountedButNotLogged) {
    controls.gear = 0;
    controls.onRead = [](ReinforceModel& m) { m.m_bHideFailLog = true; };
    for (const int64_t draw : {9999, 9999, 0}) Attempt(draw);
    EXPECT_EQ(model.m_strLog, "(3회) 무기 +7강화 성공(3회)\r\n");
    EXPECT_EQ(model.m_llTotalGold, 3 * 640);
}

TEST_F(ReinforceModelTest, LogPrintsWholeSixtyFourBitCounters) {
    controls.gear = 0;
    // The new total, 5000000000, is above 2^32 and the level's 3000000001 is above 2^31, so a log
    // format of 32 bits would print other numbers.
    model.m_llTotalTries = 4999999999;
    model.m_llLevelTries = 3000000000;
    Attempt(0);
    EXPECT_EQ(model.m_strLog, "(5000000000회) 무기 +7강화 성공(3000000001회)\r\n");
}

// The switch moves the base rate by 1000 and adds the price of the material that fits the gear:
// 640 + 50 = 690 for a weapon, with the tailoring price of 7 left out.
TEST_F(ReinforceModelTest, SpecialMaterialMovesTheBaseRateAndTheCost) {
    controls.gear = 0;
    model.m_prices.metallurgy = 50;
    model.m_prices.tailoring = 7;
    model.OnSpecialMaterial();
    EXPECT_EQ(controls.calls, (Calls{"write"}));
    EXPECT_EQ(model.m_llBaseRate, 7000);
    EXPECT_EQ(model.m_strSuccessChance, "70.00%");
    EXPECT_EQ(model.m_llAttemptCost, 690);
    model.OnSpecialMaterial();
    EXPECT_EQ(model.m_llBaseRate, 6000);
    EXPECT_EQ(model.m_strSuccessChance, "60.00%");
    EXPECT_EQ(model.m_llAttemptCost, 640);

    // The ceiling makes the switch lossy: 9500 + 1000 is held at 10000, and switching off then
    // takes the full 1000, ending at 9000.
    model.m_llBaseRate = 9500;
    model.OnSpecialMaterial();
    EXPECT_EQ(model.m_llBaseRate, 10000);
    model.OnSpecialMaterial();
    EXPECT_EQ(model.m_llBaseRate, 9000);
}

// The material is allowed up to +15. The success to +16 has to clear the choice as well as disable
// the switch, or the material would stay in with no way to take it out. The rate is then the plain
// 1000 of +16, without the extra 1000.
TEST_F(ReinforceModelTest, SuccessAboveFifteenDisablesTheSpecialMaterialAndResetEnablesIt) {
    controls.gear = 0;
    ChangeLevel(15);
    EXPECT_TRUE(controls.specialEnabled);
    model.OnSpecialMaterial();
    Attempt(0);
    EXPECT_EQ(model.m_nLevel, 16);
    EXPECT_FALSE(model.m_bSpecial);
    EXPECT_FALSE(controls.specialEnabled);
    EXPECT_EQ(model.m_llBaseRate, 1000);
    model.OnReset();
    EXPECT_TRUE(controls.specialEnabled);
}

// Pressing the switch moves the thumbs to their maxima and holds them there after a failure. At +6
// the bonus of 4000 on top of 6000 gives exactly 10000.
TEST_F(ReinforceModelTest, FixAtMaximumHoldsTheSolarMaterialsThroughFailures) {
    controls.gear = 0;
    controls.calls.clear();
    model.OnFixMax();
    EXPECT_EQ(controls.calls,
              (Calls{"pos grace 12", "pos blessing 6", "pos protection 2", "write"}));
    EXPECT_EQ(model.m_strGraceCount, "12/12");
    EXPECT_EQ(model.m_strBlessingCount, "6/6");
    EXPECT_EQ(model.m_strProtectionCount, "2/2");
    EXPECT_EQ(model.m_llSolarBonus, 4000);
    EXPECT_EQ(model.m_strSuccessChance, "100.00%");

    // At +6 the full allowance makes success certain; +7 can still fail.
    ChangeLevel(7);
    model.OnFixMax();
    // The chance here is 4500 + 4500 = 9000, so draw 9999 fails. The bonus remains in force
    // afterwards although the text shows the raised base rate alone.
    Attempt(9999);
    EXPECT_EQ(model.m_nGrace, 12);
    EXPECT_EQ(model.m_llSolarBonus, 4500);
    EXPECT_EQ(model.m_strSuccessChance, "49.50%");  // the base rate, without the bonus

    // Switching off leaves the thumbs where they are; they drop on the success below.
    model.OnFixMax();
    EXPECT_FALSE(model.m_bFixMax);
    EXPECT_EQ(controls.pos, (std::array<int32_t, 3>{12, 6, 2}));

    model.OnFixMax();
    Attempt(0);
    EXPECT_FALSE(model.m_bFixMax);
    EXPECT_EQ(controls.pos, (std::array<int32_t, 3>{0, 0, 0}));
}

// Covers ordinary levels, both sides of the +15 limit for the special material, the neutral range
// and levels outside the tables.
TEST_F(ReinforceModelTest, ChangeOfLevelStartsAFreshSimulationThere) {
    struct Case {
        int level;
        const char* chance;
        int32_t graceMax;
        bool specialEnabled;
    };
    const Case cases[] = {
        {3, "100.00%", 0, true},     {15, "10.00%", 24, true}, {16, "10.00%", 24, false},
        {25, "0.00%", 0, false},     {-3, "0.00%", 0, true},   {INT_MAX, "0.00%", 0, false},
        {INT_MIN, "0.00%", 0, true},
    };
    controls.gear = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A failure and the fix-at-maximum switch leave energy, log, counters and a switch behind,
        // which the change of level must clear.
        Attempt(9999);
        model.OnFixMax();
        model.OnChangeLevel();
        EXPECT_FALSE(controls.levelReadOnly);
        EXPECT_TRUE(model.m_bLevelEditing);
        controls.onRead = [&c](ReinforceModel& m) { m.m_nLevel = c.level; };
        model.OnChangeLevel();
        controls.onRead = nullptr;
        EXPECT_EQ(model.m_nLevel, c.level);
        EXPECT_EQ(model.m_llBaseRate, TableRate(c.level));
        EXPECT_EQ(model.m_strSuccessChance, c.chance);
        EXPECT_EQ(model.m_strArtisanEnergy, "0.00%");
        EXPECT_EQ(controls.rangeMax[0], c.graceMax);
        EXPECT_EQ(controls.specialEnabled, c.specialEnabled);
        EXPECT_TRUE(controls.levelReadOnly);
        EXPECT_FALSE(model.m_bLevelEditing);
        EXPECT_FALSE(model.m_bFixMax);
        EXPECT_EQ(model.m_llTotalTries, 0);
        EXPECT_TRUE(model.m_strLog.empty());
        // Back to +6 for the next case; from +25 its first attempt would be refused and the draw
        // left over.
        model.OnReset();
    }
}

// The second press starts over even when the level is unchanged: the rate raised to 4950 by the
// failure returns to the table's 4500 for +7.
TEST_F(ReinforceModelTest, TwoPressesWithoutTypingStartOverAtTheCurrentLevel) {
    controls.gear = 0;
    Attempt(0);
    Attempt(9999);
    controls.calls.clear();
    model.OnChangeLevel();
    EXPECT_EQ(controls.calls, (Calls{"level open"}));
    model.OnChangeLevel();
    EXPECT_EQ(model.m_nLevel, 7);
    EXPECT_EQ(model.m_llBaseRate, 4500);
    EXPECT_EQ(model.m_strSuccessChance, "45.00%");
    EXPECT_EQ(model.m_llTotalTries, 0);
    EXPECT_EQ(controls.calls.back(), "level closed");
}

// Below +6 the rate is 10000, so the highest draw, 9999, still succeeds. The attempt costs nothing
// whatever the price, and three attempts lead from +3 to +6.
TEST_F(ReinforceModelTest, NeutralLevelsAlwaysSucceedForNothing) {
    controls.gear = 0;
    model.m_prices.destructionCrystal = 1000;
    ChangeLevel(3);
    for (int i = 0; i < 3; ++i) Attempt(9999);
    EXPECT_EQ(model.m_nLevel, 6);
    EXPECT_EQ(model.m_llTotalGold, 0);
    EXPECT_EQ(model.m_llBaseRate, 6000);
}

// The reset sets the level back but leaves the slider ranges alone, so the count text shows the 24
// of +12 and not the 12 of +6.
TEST_F(ReinforceModelTest, ResetAtPlusTwelveKeepsTheRangesOfPlusTwelve) {
    ChangeLevel(12);
    model.OnReset();
    EXPECT_EQ(model.m_nLevel, 6);
    EXPECT_EQ(controls.rangeMax[0], 24);
    EXPECT_EQ(model.m_strGraceCount, "0/24");
}

// New prices change the cost figures, while the chance, the tries and the log of the running
// simulation stay as they are.
TEST_F(ReinforceModelTest, ApplyAndRedrawRecomputeTheFiguresOnly) {
    controls.gear = 0;
    Attempt(9999);
    const std::string log = model.m_strLog;
    controls.onRead = [](ReinforceModel& m) {
        m.m_prices.destructionCrystal = 13;
        m.m_prices.oreha = 20;
        m.m_prices.greatBreakStone = 45;
        m.m_prices.grace = 100;
        m.m_prices.blessing = 200;
        m.m_prices.protection = 600;
    };
    controls.calls.clear();
    model.OnApplyPrices();
    EXPECT_EQ(controls.calls, (Calls{"read", "write"}));
    EXPECT_EQ(model.m_llAttemptCost, 2173);
    // 100 / 1.67 is about 59.9 and is cut down to 59.
    EXPECT_EQ(model.m_llGraceCostPerPct, 59);
    EXPECT_EQ(model.m_strSuccessChance, "66.00%");
    EXPECT_EQ(model.m_llTotalTries, 1);
    EXPECT_EQ(model.m_strLog, log);

    // Twelve, six and two pieces at 100, 200 and 600 cost 3600, which lifts 2173 to 5773. The
    // ratio divides by the cost without them. The bonus takes 6600 to 10600, shown as 100.00%.
    controls.pos = {12, 6, 2};
    model.OnSliderCustomDraw();
    EXPECT_EQ(model.m_llAttemptCost, 5773);
    EXPECT_EQ(model.m_dNoBreathTries, 5773.0 / 2173.0);
    EXPECT_EQ(model.m_llSolarBonus, 4000);
    EXPECT_EQ(model.m_strSuccessChance, "100.00%");
    EXPECT_EQ(model.m_strBlessingCount, "6/6");
}

TEST_F(ReinforceModelTest, ExtremePricesSaturateTheRunningTotal) {
    controls.gear = 0;
    for (const int64_t price : {kInt64Max, kInt64Min}) {
        controls.onRead = [price](ReinforceModel& m) {
            m.m_prices.destructionCrystal = m.m_prices.oreha = m.m_prices.grace = price;
        };
        model.OnReset();
        controls.pos = {12, 6, 2};
        model.OnSliderCustomDraw();
        // Full solar materials make the first attempt at +6 certain, and the second one fails at
        // +7. Both costs already sit at the limit, so the sum must stay there; a wrapping addition
        // would give -2 for the highest price and 0 for the lowest.
        Attempt(9999);
        Attempt(9999);
        EXPECT_EQ(model.m_llTotalGold, price);
    }
}
