/*
 * Drives the reinforcement page mostly on its own, without the main window, and checks the texts,
 * slider positions and messages after user actions. A ScriptedSession supplies the random draws
 * and records the messages, so each outcome is fixed in advance. RecordingPage notes each exchange
 * between controls and model, which makes the number and order of reads and writes testable,
 * including those that run later from the event loop. init therefore lets the events of the first
 * showing run and then clears the record.
 */
#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedSession.h"
#include "core/Draw.h"
#include "dialog/DataExchange.h"
#include "dialog/DialogHost.h"
#include "reinforce/ReinforceTexts.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ReinforcePageTemplate.h"

namespace QTest {
// Gives QCOMPARE a readable form of std::string. The specialization has to be declared before the
// first comparison that would use it.
template <>
char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}
}  // namespace QTest

namespace {

// The page with a record of its reads ('R') and writes ('W'), so that a test
// can see when the solar recomputation ran.
class RecordingPage : public CReinforceSimulator {
public:
    // Grows until a test clears it. Tests that compare the whole string clear it just before the
    // action they look at.
    std::string m_strExchanges;

protected:
    bool UpdateData(bool bSaveAndValidate) override {
        // Noted before the base class runs, so the letters stand in the order in which the
        // exchanges begin.
        m_strExchanges += bSaveAndValidate ? 'R' : 'W';
        return CReinforceSimulator::UpdateData(bSaveAndValidate);
    }
};

}  // namespace

class ReinforcePageTest : public QObject {
    Q_OBJECT

private:
    // Declared before the page and so destroyed after it, which keeps the draws and the message
    // host available for as long as the page exists.
    std::unique_ptr<ScriptedSession> m_pSession;
    std::unique_ptr<RecordingPage> m_pPage;

    RecordingPage& Page() { return *m_pPage; }
    std::string Text(int nId) { return m_pPage->GetDlgItemText(nId); }
    // Returns whether the user could click at all, not whether the action succeeded: a refused
    // attempt still counts as a click.
    bool Click(int nId) { return Bound<ButtonCtrl>(Page(), nId).UserClick(); }
    bool Type(int nId, const std::string& text) {
        return Bound<EditCtrl>(Page(), nId).UserType(text);
    }
    bool Check(int nId) { return Bound<ButtonCtrl>(Page(), nId).GetCheck() == 1; }
    bool Enabled(int nId) { return Page().GetDlgItem(nId)->isEnabled(); }
    // Always in the order grace, blessing, protection, which is the order of the expected lists.
    std::vector<int> Positions() {
        return {Page().m_sliderGrace.GetPos(), Page().m_sliderBlessing.GetPos(),
                Page().m_sliderProtection.GetPos()};
    }
    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const ShownMessage& message : m_pSession->host.TakeMessages())
            texts.push_back(message.text);
        return texts;
    }
    // Queues exactly one draw and checks that it was used. It is therefore unsuitable for attempts
    // that are refused, as those leave the draw pending; such tests call Click directly.
    void Attempt(int64_t draw) {
        m_pSession->draws.Push(draw);
        QVERIFY(Click(IDC_REINFORCE));
        QCOMPARE(m_pSession->draws.Pending(), 0u);
    }
    // The first press unlocks the field and the second one takes the text. The outcome is not
    // checked here, so a test can also pass an empty level.
    void ChangeLevel(const std::string& level) {
        QVERIFY(Click(IDC_CHANGE_LEVEL));
        QVERIFY(Type(IDC_LEVEL, level));
        QVERIFY(Click(IDC_CHANGE_LEVEL));
    }
    void ChooseWeapon() { QVERIFY(Page().m_comboGear.UserSelect(0)); }

private slots:
    void init() {
        m_pSession = std::make_unique<ScriptedSession>();
        m_pPage = std::make_unique<RecordingPage>();
        m_pPage->Create(nullptr);
        // Showing the page queues a recomputation. It must run now, or its letters would turn up
        // in the record of the first test action.
        QCoreApplication::processEvents();
        m_pPage->m_strExchanges.clear();
    }

    void cleanup() {
        m_pPage.reset();
        m_pSession.reset();
    }

    void templateIsPage103() {
        const DialogTemplate& tpl = Page().Template();
        QCOMPARE(tpl.nId, 103);
        QCOMPARE(tpl.cx, 540);
        QCOMPARE(tpl.cy, 278);
        // The template has 67 controls, but the list below names only the 39 that Controls()
        // reports.
        QCOMPARE(tpl.controls.size(), std::size_t{67});
        const std::vector<int> ids = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                      1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019,
                                      1020, 1021, 1022, 1023, 1024, 1026, 1027, 1025, 1028, 1030,
                                      1031, 1029, 1032, 1033, 1034, 1035, 1036, 1037, 1039};
        std::vector<int> built;
        for (const ControlInfo& info : Page().Controls()) built.push_back(info.nId);
        // The order counts as well as the set, and it is not purely numeric: 1025 follows 1027,
        // and 1029 follows 1031.
        QCOMPARE(built, ids);
        QVERIFY(!Enabled(IDC_AUTO_REINFORCE));
        QVERIFY(!Enabled(IDC_PRICE_BREAK_STONE));
        QCOMPARE(Text(IDC_AUTO_REINFORCE), "연속강화");
    }

    void startState() {
        QCOMPARE(Text(IDC_LEVEL), "6");
        QCOMPARE(Text(IDC_ARTISAN_ENERGY), "0.00%");
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "60.00%");
        QCOMPARE(Text(IDC_GRACE_COUNT), "0/12");
        QCOMPARE(Text(IDC_BLESSING_COUNT), "0/6");
        QCOMPARE(Text(IDC_PROTECTION_COUNT), "0/2");
        // The attempt has a cost even while the prices are still zero.
        QCOMPARE(Text(IDC_ATTEMPT_COST), "330");
        QCOMPARE(Text(IDC_NO_BREATH_TRIES), "1");
        for (const int nId : {IDC_PRICE_GRACE, IDC_TOTAL_GOLD, IDC_TOTAL_TRIES, IDC_LEVEL_TRIES,
                              IDC_FULL_ENERGY_COUNT, IDC_GRACE_COST_PER_PCT})
            QCOMPARE(Text(nId), "0");
        QCOMPARE(Text(IDC_LOG), "");
        // The level is locked until the change button is pressed.
        QVERIFY(Page().m_editLevel.IsReadOnly());
        QVERIFY(Enabled(IDC_SPECIAL));
        QVERIFY(!Check(IDC_SPECIAL) && !Check(IDC_FIX_MAX) && !Check(IDC_HIDE_FAIL_LOG));
        // No gear is chosen at the start, which is why most tests begin with ChooseWeapon.
        QCOMPARE(Page().m_comboGear.GetCurSel(), -1);
        QCOMPARE(Page().m_comboGear.GetCount(), 2);
        QCOMPARE(Page().m_comboGear.GetLBText(0), "선택 무기");
        QCOMPARE(Page().m_comboGear.GetLBText(1), "선택 방어구");
        QCOMPARE(Page().m_comboGear.GetItemHeight(1), 15);
        QCOMPARE(Page().m_sliderGrace.GetRangeMax(), 12);
    }

    void noGearRefusesTheAttempt() {
        // No draw is queued, so the click has to be refused before one is needed.
        QVERIFY(Click(IDC_REINFORCE));
        QCOMPARE(MessageTexts(), std::vector<std::string>{reinforce::kMsgChooseGear});
        QCOMPARE(Text(IDC_TOTAL_TRIES), "0");
        QCOMPARE(m_pSession->draws.Pending(), 0u);
    }

    void workedExample() {
        ChooseWeapon();
        struct Step {
            int64_t draw;
            const char *energy, *chance, *gold, *tries, *levelTries, *fills, *level;
        };
        // A draw succeeds only below the chance in hundredths of a percent: 6600 against 66.00%
        // still fails. A failure adds 6.00 points, a tenth of the base 60.00%, and energy of 0.465
        // times the chance: 60.00 gives 27.90, then 66.00 adds 30.69 for 58.59. The fourth failure
        // would reach 128.34 and is held at 100.00, which counts as one fill. After that even 9999
        // succeeds.
        const Step steps[] = {
            {7321, "27.90%", "66.00%", "640", "1", "1", "0", "6"},
            {6600, "58.59%", "72.00%", "1280", "2", "2", "0", "6"},
            {8000, "92.07%", "78.00%", "1920", "3", "3", "0", "6"},
            {9000, "100.00%", "84.00%", "2560", "4", "4", "1", "6"},
            {9999, "0.00%", "45.00%", "3200", "5", "0", "1", "7"},
        };
        for (const Step& step : steps) {
            Attempt(step.draw);
            QCOMPARE(Text(IDC_ARTISAN_ENERGY), step.energy);
            QCOMPARE(Text(IDC_SUCCESS_CHANCE), step.chance);
            QCOMPARE(Text(IDC_TOTAL_GOLD), step.gold);
            QCOMPARE(Text(IDC_TOTAL_TRIES), step.tries);
            QCOMPARE(Text(IDC_LEVEL_TRIES), step.levelTries);
            QCOMPARE(Text(IDC_FULL_ENERGY_COUNT), step.fills);
            QCOMPARE(Text(IDC_LEVEL), step.level);
        }
        // The log names the level aimed at, +7 while the item is at +6, and each entry ends with a
        // line break, the last one included.
        QCOMPARE(Text(IDC_LOG),
                 "(1회) 무기 +7강화 실패\r\n(2회) 무기 +7강화 실패\r\n(3회) 무기 +7강화 실패\r\n"
                 "(4회) 무기 +7강화 실패\r\n(5회) 무기 +7강화 성공(5회)\r\n");
        QVERIFY(Page().m_editLog.IsLastLineVisible());
        QVERIFY(MessageTexts().empty());
    }

    void choosingAGearKindResets() {
        ChooseWeapon();
        // A draw of 0 lies below every chance above zero, so this attempt succeeds.
        Attempt(0);
        QCOMPARE(Text(IDC_LEVEL), "7");
        QVERIFY(Page().m_comboGear.UserSelect(1));
        QCOMPARE(Text(IDC_LEVEL), "6");
        QCOMPARE(Text(IDC_TOTAL_TRIES), "0");
        QCOMPARE(Text(IDC_LOG), "");
        QCOMPARE(Text(IDC_ATTEMPT_COST), "330");
        // The entry is numbered 1 again, so the count behind the log was reset along with the
        // visible figures.
        Attempt(9999);
        QCOMPARE(Text(IDC_LOG), "(1회) 방어구 +7강화 실패\r\n");
    }

    void specialMaterial() {
        ChooseWeapon();
        // Cleared after the gear is chosen, so that only the four clicks are recorded.
        Page().m_strExchanges.clear();
        QVERIFY(Click(IDC_SPECIAL));
        QVERIFY(Check(IDC_SPECIAL));
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "70.00%");
        QVERIFY(Click(IDC_SPECIAL));
        QVERIFY(!Check(IDC_SPECIAL));
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "60.00%");

        // 95.00 plus the 10.00 of the material is held at 100.00. Taking the material out
        // subtracts 10.00 from that held value, which gives 90.00 and not 95.00.
        Page().Model().m_llBaseRate = 9500;
        QVERIFY(Click(IDC_SPECIAL));
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "100.00%");
        QVERIFY(Click(IDC_SPECIAL));
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "90.00%");
        QCOMPARE(Page().m_strExchanges, "WWWW");  // the page is never read
    }

    void fixAtMaximum() {
        QVERIFY(Click(IDC_FIX_MAX));
        QCOMPARE(Positions(), (std::vector<int>{12, 6, 2}));
        QCOMPARE(Text(IDC_GRACE_COUNT), "12/12");
        QCOMPARE(Text(IDC_BLESSING_COUNT), "6/6");
        QCOMPARE(Text(IDC_PROTECTION_COUNT), "2/2");
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "100.00%");
        // Counted in hundredths of a percent: the base of 6000 and the bonus of 4000 make 10000,
        // shown as 100.00%.
        QCOMPARE(Page().Model().m_llSolarBonus, int64_t{4000});
        QVERIFY(Click(IDC_FIX_MAX));
        QVERIFY(!Check(IDC_FIX_MAX));
        // Releasing the box leaves the thumbs where they are; it does not bring back the positions
        // from before.
        QCOMPARE(Positions(), (std::vector<int>{12, 6, 2}));
    }

    void changeOfLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("chance");
        QTest::addColumn<bool>("special");
        QTest::newRow("+3") << "3"
                            << "100.00%" << true;
        // The highest level here that still allows the special material; the next row is the first
        // that does not.
        QTest::newRow("+15") << "15"
                             << "10.00%" << true;
        QTest::newRow("+16") << "16"
                             << "10.00%" << false;
        QTest::newRow("+25") << "25"
                             << "0.00%" << false;
    }

    void changeOfLevel() {
        QFETCH(QString, level);
        QFETCH(QString, chance);
        QFETCH(bool, special);
        ChooseWeapon();
        // Leaves a try, some energy and a log entry behind, so the zeros checked below are the
        // work of the level change.
        Attempt(9999);
        QVERIFY(Click(IDC_CHANGE_LEVEL));
        QVERIFY(!Page().m_editLevel.IsReadOnly());
        QCOMPARE(Page().m_strExchanges.back(), 'W');  // the first press exchanges nothing
        QVERIFY(Type(IDC_LEVEL, level.toStdString()));
        QVERIFY(Click(IDC_CHANGE_LEVEL));
        QVERIFY(Page().m_editLevel.IsReadOnly());
        QCOMPARE(Text(IDC_LEVEL), level.toStdString());
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), chance.toStdString());
        QCOMPARE(Text(IDC_ARTISAN_ENERGY), "0.00%");
        QCOMPARE(Text(IDC_TOTAL_TRIES), "0");
        QCOMPARE(Text(IDC_LOG), "");
        QCOMPARE(Enabled(IDC_SPECIAL), special);
    }

    void levelsBelowSixAlwaysSucceedForNothing() {
        ChooseWeapon();
        // With a price set, a total of zero shows that these levels are free and not merely that
        // the materials cost nothing.
        QVERIFY(Type(IDC_PRICE_DESTRUCTION_CRYSTAL, "1000"));
        ChangeLevel("3");
        // A draw of 9999 fails at any chance below 100.00%, so three successes from +3 to +6 show
        // that the chance is full each time.
        for (int i = 0; i < 3; ++i) Attempt(9999);
        QCOMPARE(Text(IDC_LEVEL), "6");
        QCOMPARE(Text(IDC_TOTAL_GOLD), "0");
    }

    void levelTwentyFiveRefusesEveryAttempt() {
        ChooseWeapon();
        ChangeLevel("25");
        QVERIFY(Type(IDC_PRICE_GRACE, "77"));
        m_pPage->m_strExchanges.clear();
        QVERIFY(Click(IDC_REINFORCE));
        QCOMPARE(MessageTexts(), std::vector<std::string>{reinforce::kMsgTopLevel});
        // The page is read before the attempt is refused and is not written back, so the typed
        // price stays in its field.
        QCOMPARE(Page().m_strExchanges, "R");
        QCOMPARE(Text(IDC_TOTAL_TRIES), "0");
        QCOMPARE(Text(IDC_PRICE_GRACE), "77");
    }

    void twoPressesWithoutTypingStartOverAtTheLevel() {
        ChooseWeapon();
        // The success leads to +7 and the failure after it raises the chance, so there is
        // something to start over from.
        Attempt(0);
        Attempt(9999);
        QVERIFY(Click(IDC_CHANGE_LEVEL));
        QVERIFY(Click(IDC_CHANGE_LEVEL));
        QCOMPARE(Text(IDC_LEVEL), "7");
        // Back to the base chance of +7, without the increase from the failure.
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "45.00%");
        QCOMPARE(Text(IDC_TOTAL_TRIES), "0");
        // The reset button differs from the two presses: it returns to +6 and not to the current
        // level.
        QVERIFY(Click(IDC_RESET));
        QCOMPARE(Text(IDC_LEVEL), "6");
    }

    void emptyLevelPromptsTwiceAndKeepsTheLevel() {
        ChooseWeapon();
        Attempt(0);
        ChangeLevel("");
        // The parentheses make a list of two copies of the prompt: one change with an empty field
        // shows it twice.
        QCOMPARE(MessageTexts(), std::vector<std::string>(2, DataExchange::kIntegerPrompt));
        QCOMPARE(Text(IDC_LEVEL), "7");
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "45.00%");
        // The level is kept, but the tries start over just as with a valid level.
        QCOMPARE(Text(IDC_TOTAL_TRIES), "0");
    }

    void applyUpdatesOnlyTheCostFigures() {
        ChooseWeapon();
        // Moves the tries, the chance and the log away from their starting values, so a reset
        // caused by applying the prices would be seen.
        Attempt(9999);
        const std::string log = Text(IDC_LOG);
        const std::vector<std::pair<int, const char*>> prices = {
            {IDC_PRICE_DESTRUCTION_CRYSTAL, "13"}, {IDC_PRICE_OREHA, "20"},
            {IDC_PRICE_GREAT_BREAK_STONE, "45"},   {IDC_PRICE_GRACE, "100"},
            {IDC_PRICE_BLESSING, "200"},           {IDC_PRICE_PROTECTION, "600"}};
        for (const auto& [nId, price] : prices) QVERIFY(Type(nId, price));
        QVERIFY(Click(IDC_APPLY_PRICES));
        QCOMPARE(Text(IDC_ATTEMPT_COST), "2173");
        // Five graces add 8.35 points, so one adds 1.67. At a price of 100 that is 59.88 for each
        // point, cut down to 59 and not rounded.
        QCOMPARE(Text(IDC_GRACE_COST_PER_PCT), "59");
        QCOMPARE(Text(IDC_BLESSING_COST_PER_PCT), "60");
        QCOMPARE(Text(IDC_PROTECTION_COST_PER_PCT), "60");
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "66.00%");
        QCOMPARE(Text(IDC_TOTAL_TRIES), "1");
        QCOMPARE(Text(IDC_LEVEL), "6");
        QCOMPARE(Text(IDC_LOG), log);

        QVERIFY(Click(IDC_FIX_MAX));
        // The solar materials add 12 x 100 + 6 x 200 + 2 x 600 = 3600 to the 2173 from before.
        QCOMPARE(Text(IDC_ATTEMPT_COST), "5773");
        QCOMPARE(Text(IDC_NO_BREATH_TRIES), "2.65669581224114");
    }

    void typedPriceIsReplacedByACheckBoxClick_data() {
        QTest::addColumn<int>("box");
        QTest::newRow("fix at maximum") << int(IDC_FIX_MAX);
        QTest::newRow("special material") << int(IDC_SPECIAL);
    }

    void typedPriceIsReplacedByACheckBoxClick() {
        QFETCH(int, box);
        QVERIFY(Type(IDC_PRICE_METALLURGY, "500"));
        // The click writes the page from the model without reading it first, so the typed 500 is
        // lost and the model keeps its 0.
        QVERIFY(Click(box));
        QCOMPARE(Text(IDC_PRICE_METALLURGY), "0");
        QCOMPARE(Page().Model().m_prices.metallurgy, int64_t{0});
    }

    void emptyPriceBringsThePromptAndGetsItsValueBack() {
        // Applied first, so that the model holds a 30 to put back into the emptied field.
        QVERIFY(Type(IDC_PRICE_GRACE, "30"));
        QVERIFY(Click(IDC_APPLY_PRICES));
        QVERIFY(Type(IDC_PRICE_GRACE, ""));
        QVERIFY(Type(IDC_PRICE_OREHA, "9"));
        // Moving the thumb makes the page read its fields, and that is where the empty price is
        // met.
        QVERIFY(Page().m_sliderGrace.UserDragTo(3));
        QCOMPARE(MessageTexts(), std::vector<std::string>{DataExchange::kIntegerPrompt});
        QCOMPARE(Text(IDC_PRICE_GRACE), "30");
        // Reading stopped at the empty field: the oreha price after it was not read.
        QCOMPARE(Text(IDC_PRICE_OREHA), "0");
    }

    void aThumbMoveBringsOneRecomputationAfterTheEvent() {
        QVERIFY(Page().m_sliderGrace.UserDragTo(5));
        // One read and one write for the whole move.
        QCOMPARE(Page().m_strExchanges, "RW");
        QCOMPARE(Text(IDC_GRACE_COUNT), "5/12");
        // The base of 60.00 plus five graces at 1.67 each.
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "68.35%");

        // The failure's reset of the thumbs brings one recomputation at the end.
        ChooseWeapon();
        QVERIFY(Page().m_sliderGrace.UserDragTo(5));
        Page().m_strExchanges.clear();
        Attempt(9999);
        // The first three letters belong to the attempt itself, as the repetition below shows. The
        // closing read and write are the recomputation after the thumbs went back to 0.
        QCOMPARE(Page().m_strExchanges, "RWWRW");
        QCOMPARE(Text(IDC_GRACE_COUNT), "0/12");

        // Thumbs already at 0: no recomputation, and the text keeps the base rate.
        Page().m_strExchanges.clear();
        Attempt(9999);
        QCOMPARE(Page().m_strExchanges, "RWW");
        // Two failures have added 6.00 points each to the base of 60.00.
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "72.00%");
    }

    void aRangeChangeAloneBringsNone() {
        ChooseWeapon();
        ChangeLevel("10");
        Page().m_strExchanges.clear();
        // The success leads from +10 to +11, where the slider runs to 24. The thumb stays at 0,
        // and a new range without a moved thumb must not queue a recomputation.
        Attempt(0);
        QCOMPARE(Page().m_sliderGrace.GetRangeMax(), 24);
        QCOMPARE(Page().m_strExchanges, "RWW");
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "15.00%");
    }

    void energyFillingDropsTheThumbsAndTheChanceShowsCertainty() {
        ChooseWeapon();
        QVERIFY(Click(IDC_FIX_MAX));
        ChangeLevel("7");
        // Pressed again after the change of level, so that the three attempts start with the box
        // checked.
        QVERIFY(Click(IDC_FIX_MAX));
        for (int i = 0; i < 3; ++i) Attempt(9999);
        // The thumbs are at 0 although the box is still checked: with the energy full, success is
        // certain and solar materials would add nothing.
        QCOMPARE(Positions(), (std::vector<int>{0, 0, 0}));
        QCOMPARE(Text(IDC_ARTISAN_ENERGY), "100.00%");
        QCOMPARE(Text(IDC_SUCCESS_CHANCE), "100.00%");
        QVERIFY(Check(IDC_FIX_MAX));
    }

    void showingThePageRecomputes() {
        ChooseWeapon();
        Attempt(9999);
        Page().hide();
        Page().m_strExchanges.clear();
        Page().show();
        // show() only queues the recomputation; it runs once the events are processed.
        QCOMPARE(Page().m_strExchanges, "");
        QCoreApplication::processEvents();
        QCOMPARE(Page().m_strExchanges, "RW");
    }

    void logGetsOnlyItsNewLines() {
        ChooseWeapon();
        for (int i = 0; i < 3; ++i) Attempt(9999);
        QVERIFY(Click(IDC_HIDE_FAIL_LOG));
        Attempt(9999);
        Attempt(0);
        QCOMPARE(Text(IDC_LOG), Page().Model().m_strLog);
        // Three failures from before the box was checked, no entry for the fourth, one for the
        // success, and the empty line after the last line break make five.
        QCOMPARE(Page().m_editLog.GetLineCount(), 5);
        QVERIFY(Page().m_editLog.IsLastLineVisible());
        QVERIFY(Click(IDC_RESET));
        // A reset must empty the field, so adding new lines is not enough for every change of the
        // log.
        QCOMPARE(Text(IDC_LOG), "");
    }

    void hostedBehindTheFirstTab() {
        // A window of its own with the ordinary page, while the recording page of init stays
        // unused. It is destroyed at the end of the function, before cleanup releases the session.
        CVelmoraSimulatorDlg dlg;
        dlg.Create(nullptr);
        CReinforceSimulator* pPage = dlg.ReinforcePage();
        QCOMPARE(pPage->parentWidget(), dlg.Tabs().ClientArea());
        QVERIFY(pPage->isVisible());
        QCOMPARE(pPage->GetDlgItemText(IDC_SUCCESS_CHANCE), "60.00%");
        QVERIFY(dlg.Tabs().UserSelect(1));
        QVERIFY(!pPage->isVisible());
        QVERIFY(dlg.Tabs().UserSelect(0));
        QVERIFY(pPage->isVisible());
    }
};

QTEST_MAIN(ReinforcePageTest)
#include "ReinforcePageTest.moc"
