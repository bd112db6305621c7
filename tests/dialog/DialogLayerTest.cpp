/*
 * Exercises the dialog layer through one sample dialog that has a control of each kind in use and
 * a member behind most of them. Tests set members and call UpdateData(false) to show them, or
 * change the controls and call UpdateData(true) to read them back. User acts are simulated through
 * the control wrappers, and the handlers they reach append to a list that the tests compare. A
 * ScopedAutoAnswer stands in for the user at message boxes, file questions and modal runs, and
 * keeps a record of them. It is set up before the dialog and taken down after it.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog/Controls.h"
#include "dialog/DataExchange.h"
#include "dialog/Dialog.h"
#include "dialog/DialogHost.h"
#include "dialog/NumberText.h"

namespace {

enum : int {
    IDC_INT = 100,
    IDC_INT64 = 101,
    IDC_DOUBLE = 102,
    IDC_TEXT = 103,
    IDC_SLIDER = 104,
    IDC_CHECK = 105,
    IDC_BUTTON = 106,
    IDC_LOG = 107,
    IDC_COMBO = 108,
    IDC_DIGITS = 109,
    IDC_READONLY = 110,
    IDC_TAB = 111,
};

// Positions and sizes are in dialog units, not pixels. dialogUnitsFollowTheFont repeats the
// numbers of the IDC_INT row and the 260 by 180 of kTemplate, so they must change together.
constexpr ControlTemplate kControls[] = {
    {kNoId, ControlKind::Label, "값", 4, 4, 30, 8, kStyleNone},
    {IDC_INT, ControlKind::Edit, "", 40, 4, 60, 14, kStyleNone},
    {IDC_INT64, ControlKind::Edit, "", 40, 20, 60, 14, kStyleNone},
    {IDC_DOUBLE, ControlKind::Edit, "", 40, 36, 60, 14, kStyleNone},
    {IDC_TEXT, ControlKind::Edit, "", 40, 52, 60, 14, kStyleNone},
    {IDC_SLIDER, ControlKind::Trackbar, "", 40, 68, 100, 15, kStyleNone},
    {IDC_CHECK, ControlKind::CheckBox, "확인란", 40, 86, 60, 10, kStyleNone},
    {IDC_BUTTON, ControlKind::PushButton, "단추", 40, 100, 50, 14, kStyleNone},
    {IDC_LOG, ControlKind::Edit, "", 150, 4, 100, 60, kMultiLine | kReadOnly | kVScroll},
    {IDC_COMBO, ControlKind::ComboBox, "", 150, 70, 72, 54, kStyleNone},
    {IDC_DIGITS, ControlKind::Edit, "", 150, 90, 60, 14, kDigitsOnly},
    {IDC_READONLY, ControlKind::Edit, "", 150, 106, 60, 14, kReadOnly | kCentred | kNoBorder},
    {IDC_TAB, ControlKind::Tab, "", 4, 130, 200, 40, kNoTabStop},
};

constexpr DialogTemplate kTemplate = {
    900, nullptr, 260, 180, "굴림", 9, true, false, kControls,
};

// A page binding one member of every exchange form, recording its handlers.
class SampleDialog : public Dialog {
public:
    SampleDialog() : Dialog(kTemplate) {}

    // The tests rely on these starting values: they are expected on the controls right after
    // Create, and a failed read must leave them as they are, for instance 3.5 in m_dValue.
    int m_nValue = 1;
    int64_t m_llValue = 2;
    double m_dValue = 3.5;
    std::string m_strValue = "글";
    int m_nPos = 0;
    int m_nCheck = 0;
    std::string m_strLog;
    // These wrappers refer to no control until DoDataExchange has bound them, so they are usable
    // only once the first exchange has run.
    SliderCtrl m_slider;
    ComboCtrl m_combo;
    TabCtrl m_tab;
    EditCtrl m_editLog;

    // Each handler adds its name, and mostly the state it saw at that moment, so that one
    // comparison covers which handlers ran, in what order and with what value.
    std::vector<std::string> m_vecCalls;
    // Runs inside every exchange, as a control's notification would arrive.
    std::function<void()> m_duringExchange;
    // The thumb's position at each run of OnTrackbarsMoved, and what it does then.
    std::vector<int> m_vecMoves;
    std::function<void()> m_onMoved;
    std::function<void()> m_onButton;

    // The entry is added before the hook runs, so whatever the hook records comes after "button".
    void OnButton() {
        m_vecCalls.push_back("button");
        if (m_onButton) m_onButton();
    }
    void OnCheck() { m_vecCalls.push_back("check " + std::to_string(ButtonCheck())); }
    void OnScroll() { m_vecCalls.push_back("scroll " + std::to_string(m_slider.GetPos())); }
    void OnCombo() { m_vecCalls.push_back("combo " + std::to_string(m_combo.GetCurSel())); }
    void OnTab() { m_vecCalls.push_back("tab " + std::to_string(m_tab.GetCurSel())); }

protected:
    // The order of these calls matters. The wrappers are bound first, and a read goes through the
    // fields from top to bottom, so a field that cannot be read leaves those below it unread. The
    // hook comes last, when the wrappers are bound and the exchange is still under way.
    void DoDataExchange(DataExchange& dx) override {
        dx.Control(IDC_SLIDER, m_slider);
        dx.Control(IDC_COMBO, m_combo);
        dx.Control(IDC_TAB, m_tab);
        dx.Control(IDC_LOG, m_editLog);
        dx.Text(IDC_INT, m_nValue);
        dx.Text(IDC_INT64, m_llValue);
        dx.Text(IDC_DOUBLE, m_dValue);
        dx.Text(IDC_TEXT, m_strValue);
        dx.SliderPos(IDC_SLIDER, m_nPos);
        dx.Check(IDC_CHECK, m_nCheck);
        dx.Text(IDC_LOG, m_strLog);
        if (m_duringExchange) m_duringExchange();
    }

    void OnTrackbarsMoved() override {
        // The position is noted before the hook can move the thumb, so each entry is what that run
        // found.
        m_vecMoves.push_back(m_slider.GetPos());
        if (m_onMoved) m_onMoved();
    }

    bool OnInitDialog() override {
        // The base call has to come first, because the lines below work through wrappers that the
        // exchange binds.
        Dialog::OnInitDialog();
        m_slider.SetRangeMax(10);
        m_combo.InsertString(0, "하나");
        m_combo.InsertString(1, "둘");
        m_tab.InsertItem(0, "가");
        m_tab.InsertItem(1, "나");
        return true;
    }

private:
    // Asks the check box itself through a temporary wrapper; m_nCheck changes only at an exchange
    // and would lag behind a click.
    int ButtonCheck() {
        ButtonCtrl box;
        box.Attach(*this, IDC_CHECK);
        return box.GetCheck();
    }

    static constexpr MessageEntry<SampleDialog> kMessageMap[] = {
        {Notification::Click, IDC_BUTTON, &SampleDialog::OnButton},
        {Notification::Click, IDC_CHECK, &SampleDialog::OnCheck},
        {Notification::Scroll, IDC_SLIDER, &SampleDialog::OnScroll},
        {Notification::SelChange, IDC_COMBO, &SampleDialog::OnCombo},
        {Notification::SelChange, IDC_TAB, &SampleDialog::OnTab},
    };

public:
    // Gives the base the table that ties notifications to handlers. The fixture calls this before
    // Create.
    void Map() { MapMessages(kMessageMap); }
};

}  // namespace

class DialogLayerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SampleDialog> m_pDlg;
    std::unique_ptr<ScopedAutoAnswer> m_pHost;

    void SetText(int nId, const char* text) { m_pDlg->SetDlgItemText(nId, text); }

private slots:
    // Qt Test calls this before each test function, and again for each row of a data-driven one,
    // so no test sees what another left behind. The host comes first, so that it is already in
    // place while the dialog is created.
    void init() {
        m_pHost = std::make_unique<ScopedAutoAnswer>();
        m_pDlg = std::make_unique<SampleDialog>();
        m_pDlg->Map();
        m_pDlg->Create(nullptr);
    }

    void cleanup() {
        // The dialog goes while the host is still in place, the reverse of init.
        m_pDlg.reset();
        m_pHost.reset();
    }

    // The first four checks need no UpdateData, since Create has already shown the members.
    // Doubles are written with up to 15 significant digits: 2.65669581224114 has exactly 15 and
    // comes out whole, while 1.0 / 3.0 is cut to fifteen 3s.
    void writesEveryFormInOrder() {
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_INT), "1");
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_INT64), "2");
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_DOUBLE), "3.5");
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_TEXT), "글");
        m_pDlg->m_dValue = 2.65669581224114;
        m_pDlg->m_llValue = INT64_MIN;
        m_pDlg->UpdateData(false);
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_DOUBLE), "2.65669581224114");
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_INT64), "-9223372036854775808");
        m_pDlg->m_dValue = 1.0 / 3.0;
        m_pDlg->UpdateData(false);
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_DOUBLE), "0.333333333333333");
    }

    // The bits column picks the field, and with it the type of the member. Reading skips leading
    // blanks, takes one sign that must touch the digits, and stops at the first other character,
    // so "12 34" gives 12. A number out of range is refused, not clamped. The value column is not
    // used in rows that fail.
    void readsIntegers_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("value");
        QTest::newRow("leading blanks") << 32 << " 42" << true << 42LL;
        QTest::newRow("tab and newline") << 32 << "\t\n7" << true << 7LL;
        QTest::newRow("trailing text") << 32 << "-7x" << true << -7LL;
        QTest::newRow("second number ignored") << 32 << "12 34" << true << 12LL;
        QTest::newRow("plus sign") << 32 << "+5" << true << 5LL;
        QTest::newRow("empty") << 32 << "" << false << 0LL;
        QTest::newRow("blanks only") << 32 << "   " << false << 0LL;
        QTest::newRow("letters") << 32 << "abc" << false << 0LL;
        QTest::newRow("sign alone") << 32 << "-" << false << 0LL;
        QTest::newRow("blank after sign") << 32 << "- 5" << false << 0LL;
        QTest::newRow("two signs") << 32 << "+-5" << false << 0LL;
        QTest::newRow("too big for 32") << 32 << "99999999999" << false << 0LL;
        QTest::newRow("32 max") << 32 << "2147483647" << true << 2147483647LL;
        QTest::newRow("32 min") << 32 << "-2147483648" << true << -2147483648LL;
        QTest::newRow("32 max + 1") << 32 << "2147483648" << false << 0LL;
        QTest::newRow("fits 64") << 64 << "99999999999" << true << 99999999999LL;
        QTest::newRow("64 max") << 64 << "9223372036854775807" << true << qlonglong(INT64_MAX);
        QTest::newRow("64 min") << 64 << "-9223372036854775808" << true << qlonglong(INT64_MIN);
        QTest::newRow("64 max + 1") << 64 << "9223372036854775808" << false << 0LL;
        QTest::newRow("64 min - 1") << 64 << "-9223372036854775809" << false << 0LL;
        // The range check goes by the value and not by the number of digits, so a long run of
        // zeros does no harm.
        QTest::newRow("leading zeros") << 64 << "-0000000000000000000000012" << true << -12LL;
        // Only ASCII digits count, though Unicode classes this character as a digit too.
        QTest::newRow("full-width digit") << 64 << "１" << false << 0LL;
    }

    void readsIntegers() {
        QFETCH(int, bits);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qlonglong, value);
        const int nId = bits == 32 ? IDC_INT : IDC_INT64;
        // A refused text must leave the member as it was, so its value is kept for the comparison.
        const int64_t before = bits == 32 ? m_pDlg->m_nValue : m_pDlg->m_llValue;
        m_pDlg->SetDlgItemText(nId, text.toStdString());

        QCOMPARE(m_pDlg->UpdateData(true), ok);
        const int64_t read = bits == 32 ? m_pDlg->m_nValue : m_pDlg->m_llValue;
        QCOMPARE(read, ok ? value : before);
        // The other fields still hold readable text, so a bad one brings exactly one box, titled
        // with the application's name.
        const std::vector<ShownMessage> expected =
            ok ? std::vector<ShownMessage>{}
               : std::vector<ShownMessage>{
                     {QCoreApplication::applicationName().toStdString(), "정수를 입력하십시오."}};
        QCOMPARE(m_pHost->Messages() == expected, true);
    }

    // Every control is given something different from its member, so that a value read and a value
    // kept can be told apart: 7.25 on the control against 3.5 in m_dValue.
    void failedReadStopsAtTheField() {
        m_pDlg->show();
        SetText(IDC_INT, "10");
        SetText(IDC_INT64, "x20");
        SetText(IDC_DOUBLE, "7.25");
        SetText(IDC_TEXT, "새 글");
        Bound<SliderCtrl>(*m_pDlg, IDC_SLIDER).SetPos(4);

        QVERIFY(!m_pDlg->UpdateData(true));
        QCOMPARE(m_pDlg->m_nValue, 10);  // before the field: read
        QCOMPARE(m_pDlg->m_llValue, 2);  // the field and after it: kept
        QCOMPARE(m_pDlg->m_dValue, 3.5);
        QCOMPARE(m_pDlg->m_strValue, "글");
        QCOMPARE(m_pDlg->m_nPos, 0);
        // The field at fault gets the focus with its whole text selected, so that typing replaces
        // it.
        auto* pField = static_cast<QLineEdit*>(m_pDlg->GetDlgItem(IDC_INT64));
        QCOMPARE(m_pDlg->focusWidget(), pField);
        QCOMPARE(pField->selectedText(), "x20");
        QCOMPARE(m_pHost->Messages().size(), 1u);

        // The closing write puts the stored values back, the failed field included.
        m_pDlg->UpdateData(false);
        QCOMPARE(pField->text(), "2");
        QCOMPARE(m_pDlg->GetDlgItemText(IDC_DOUBLE), "3.5");
    }

    // Doubles follow the same pattern as integers: blanks are skipped, the longest number is taken
    // and the rest dropped, so "  -1e3x" gives -1000. The decimal point is a full stop, so "1,5"
    // is read as 1 without complaint. Infinity is accepted.
    void readsDoubles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "2.5" << true << 2.5;
        QTest::newRow("blanks, sign, exponent, tail") << "  -1e3x" << true << -1000.0;
        QTest::newRow("plus") << "+.5" << true << 0.5;
        QTest::newRow("infinity") << "inf" << true << qInf();
        QTest::newRow("comma is no point") << "1,5" << true << 1.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("two signs") << "--1" << false << 0.0;
    }

    void readsDoubles() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        SetText(IDC_DOUBLE, text.toUtf8().constData());
        QCOMPARE(m_pDlg->UpdateData(true), ok);
        // 3.5 is the member's starting value, which a refused text leaves alone.
        QCOMPARE(m_pDlg->m_dValue, ok ? value : 3.5);
        if (!ok) QCOMPARE(m_pHost->Messages().at(0).text, "숫자를 입력하십시오.");
    }

    // Writing and reading are not symmetrical. A 2 is shown as the third state but read back as 0,
    // because only a checked box reads as 1, so a write followed by a read can change the member.
    // Values outside 0 to 2 are shown as clear.
    void checkStatesReadAsZeroOrOne_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("readBack");
        QTest::newRow("clear") << 0 << 0 << 0;
        QTest::newRow("checked") << 1 << 1 << 1;
        QTest::newRow("indeterminate") << 2 << 2 << 0;
        QTest::newRow("3 is written as clear") << 3 << 0 << 0;
        QTest::newRow("-1 is written as clear") << -1 << 0 << 0;
    }

    void checkStatesReadAsZeroOrOne() {
        QFETCH(int, written);
        QFETCH(int, shown);
        QFETCH(int, readBack);
        m_pDlg->m_nCheck = written;
        m_pDlg->UpdateData(false);
        QCOMPARE(Bound<ButtonCtrl>(*m_pDlg, IDC_CHECK).GetCheck(), shown);
        QVERIFY(m_pDlg->UpdateData(true));
        QCOMPARE(m_pDlg->m_nCheck, readBack);
    }

    void notificationsAreIgnoredDuringExchange() {
        m_pDlg->show();
        // Each act is chosen from the current state so that it really changes something: the
        // slider goes one up, below its maximum of 10, and the combo and the tab go to their other
        // item. A combo with nothing chosen, at -1, takes item 0.
        auto act = [this] {
            Bound<ButtonCtrl>(*m_pDlg, IDC_BUTTON).UserClick();
            Bound<ButtonCtrl>(*m_pDlg, IDC_CHECK).UserClick();
            m_pDlg->m_slider.UserDragTo(m_pDlg->m_slider.GetPos() + 1);
            m_pDlg->m_combo.UserSelect(m_pDlg->m_combo.GetCurSel() == 0 ? 1 : 0);
            m_pDlg->m_tab.UserSelect(1 - m_pDlg->m_tab.GetCurSel());
        };
        m_pDlg->m_duringExchange = act;
        m_pDlg->UpdateData(true);
        m_pDlg->UpdateData(false);
        SetText(IDC_INT, "");
        m_pDlg->UpdateData(true);  // fails, with its box shown inside the exchange
        QVERIFY(m_pDlg->m_vecCalls.empty());
        // The exchange must be marked as over after a failed read too, or later notifications
        // would go on being ignored.
        QVERIFY(!m_pDlg->IsExchanging());

        // The same acts outside an exchange bring one call each, which shows that the empty list
        // above came from the exchange and not from acts that never notify.
        m_pDlg->m_duringExchange = nullptr;
        act();
        QCOMPARE(m_pDlg->m_vecCalls.size(), 5u);
    }

    // The result of a User call says whether the user could act, not whether anything changed:
    // choosing the same item again returns true and notifies nobody. A handler runs only for a
    // change made by the user.
    void userActionsNotifyAndProgramChangesDoNot() {
        m_pDlg->show();
        SampleDialog& dlg = *m_pDlg;
        dlg.m_slider.SetPos(3);
        dlg.m_combo.SetCurSel(1);
        dlg.m_tab.SetCurSel(1);
        dlg.m_slider.SetRangeMax(2);  // pulls the thumb back, unnotified
        QVERIFY(dlg.m_vecCalls.empty());
        QCOMPARE(dlg.m_slider.GetPos(), 2);

        ButtonCtrl check = Bound<ButtonCtrl>(dlg, IDC_CHECK);
        QVERIFY(check.UserClick());
        // The thumb stands at 2, the new maximum, so a drag to 99 leaves it where it is.
        QVERIFY(dlg.m_slider.UserDragTo(99));  // held at the maximum
        QVERIFY(dlg.m_combo.UserSelect(0));
        QVERIFY(dlg.m_combo.UserSelect(0));  // the same item: no change
        QVERIFY(dlg.m_tab.UserSelect(0));
        QVERIFY(dlg.m_tab.UserSelect(0));  // the selected tab again: nothing
        const std::vector<std::string> expected = {"check 1", "combo 0", "tab 0"};
        QCOMPARE(dlg.m_vecCalls, expected);  // at 2 already: no move, no scroll
        // Held at the minimum, 0; this is a real move from 2, so it is the fourth call recorded.
        QVERIFY(dlg.m_slider.UserDragTo(-5));
        QCOMPARE(dlg.m_vecCalls.back(), "scroll 0");

        // A disabled or hidden control refuses the click, so the box stays checked and the list
        // stays at four entries.
        check.EnableWindow(false);
        QVERIFY(!check.UserClick());
        QCOMPARE(check.GetCheck(), 1);
        dlg.hide();
        QVERIFY(!Bound<ButtonCtrl>(dlg, IDC_BUTTON).UserClick());
        QCOMPARE(dlg.m_vecCalls.size(), 4u);
    }

    void trackbarMovesBringOneRunOfTheHookAfterTheEvent() {
        SampleDialog& dlg = *m_pDlg;
        int nObserved = 0;
        QObject context;
        dlg.AddHandledObserver(&context, [&nObserved] { ++nObserved; });
        dlg.show();
        QCoreApplication::processEvents();
        QCOMPARE(dlg.m_vecMoves, std::vector<int>{0});  // shown, with a trackbar
        QCOMPARE(nObserved, 1);

        // Moves by the program and by an exchange inside a handler: one run, after it.
        dlg.m_onButton = [&dlg] {
            dlg.m_slider.SetPos(4);
            dlg.m_nPos = 6;
            dlg.UpdateData(false);
            // Noted inside the handler, where the count is still 1, from the showing: the thumb
            // has gone to 4 and then to 6, but the hook waits for the handler to end and then runs
            // once, at 6.
            dlg.m_vecCalls.push_back("runs so far " + std::to_string(dlg.m_vecMoves.size()));
        };
        QVERIFY(Bound<ButtonCtrl>(dlg, IDC_BUTTON).UserClick());
        QCOMPARE(dlg.m_vecCalls.back(), "runs so far 1");
        QCOMPARE(dlg.m_vecMoves, (std::vector<int>{0, 6}));

        // A change of range alone pulls the thumb back without a run.
        dlg.m_onButton = [&dlg] { dlg.m_slider.SetRangeMax(2); };
        QVERIFY(Bound<ButtonCtrl>(dlg, IDC_BUTTON).UserClick());
        QCOMPARE(dlg.m_slider.GetPos(), 2);
        QCOMPARE(dlg.m_vecMoves.size(), 2u);

        // A run that moves a thumb brings one more; one that moves none ends it.
        dlg.m_onMoved = [&dlg] { dlg.m_slider.SetPos(dlg.m_slider.GetPos() - 1); };
        QVERIFY(dlg.m_slider.UserDragTo(1));
        // The drag gives a run at 1, which moves the thumb to 0 and so brings a run at 0. That one
        // asks for -1, is held at 0 and moves nothing, so the chain ends.
        QCOMPARE(dlg.m_vecMoves, (std::vector<int>{0, 6, 1, 0}));

        // Outside any handler the run waits for the event loop.
        dlg.m_onMoved = nullptr;
        nObserved = 0;
        dlg.m_slider.SetPos(2);
        // No run has been added yet; the new position is recorded only once events are processed.
        QCOMPARE(dlg.m_vecMoves.size(), 4u);
        QCoreApplication::processEvents();
        QCOMPARE(dlg.m_vecMoves.back(), 2);
        QCOMPARE(nObserved, 1);
    }

    // Filling a combo chooses nothing, so it stays at -1 with an empty text, while a tab control
    // selects its first tab. SetItemHeight returns 0 for success, not the old height.
    void comboStartsWithNothingChosen() {
        QCOMPARE(m_pDlg->m_combo.GetCount(), 2);
        QCOMPARE(m_pDlg->m_combo.GetCurSel(), -1);
        QCOMPARE(m_pDlg->m_combo.GetWindowText(), "");
        QCOMPARE(m_pDlg->m_combo.SetItemHeight(0, 15), 0);
        QCOMPARE(m_pDlg->m_combo.GetItemHeight(0), 15);
        QCOMPARE(m_pDlg->m_tab.GetCurSel(), 0);
        QCOMPARE(m_pDlg->m_tab.GetItemText(1), "나");
    }

    // The digits-only style filters key presses alone: "1a-2 3" typed key by key leaves "123".
    // UserType replaces the whole text at once as a paste would, and "-5x" goes in unfiltered. It
    // is refused only where the user could not edit, in a read-only or disabled field.
    void digitsOnlyBlocksTypingButNotPasting() {
        m_pDlg->show();
        auto* pField = static_cast<QLineEdit*>(m_pDlg->GetDlgItem(IDC_DIGITS));
        QTest::keyClicks(pField, "1a-2 3");
        QCOMPARE(pField->text(), "123");
        EditCtrl digits = Bound<EditCtrl>(*m_pDlg, IDC_DIGITS);
        QVERIFY(digits.UserType("-5x"));
        QCOMPARE(digits.GetWindowText(), "-5x");

        EditCtrl readOnly = Bound<EditCtrl>(*m_pDlg, IDC_READONLY);
        QVERIFY(readOnly.IsReadOnly());
        QVERIFY(!readOnly.UserType("9"));
        QCOMPARE(readOnly.GetWindowText(), "");
        readOnly.SetReadOnly(false);
        QVERIFY(readOnly.UserType("9"));
        digits.EnableWindow(false);
        QVERIFY(!digits.UserType("7"));
        QCOMPARE(digits.GetWindowText(), "-5x");
    }

    void logKeepsItsTextAndScrollsToTheNewestLine() {
        m_pDlg->show();
        EditCtrl& log = m_pDlg->m_editLog;
        std::string text;
        for (int i = 0; i < 60; ++i) text += "줄 " + std::to_string(i) + "\r\n";
        m_pDlg->m_strLog = text;
        m_pDlg->UpdateData(false);
        QCOMPARE(log.GetWindowText(), text);
        auto* pWidget = static_cast<QPlainTextEdit*>(log.Widget());
        // Sixty lines each ending in CR LF make 61 blocks, the last one empty.
        QCOMPARE(pWidget->document()->blockCount(), 61);
        QVERIFY(!log.IsLastLineVisible());
        // The line count is more than is needed to reach the end; the scroll stops there.
        log.LineScroll(log.GetLineCount());
        QVERIFY(log.IsLastLineVisible());
        QVERIFY(log.GetFirstVisibleLine() > 0);

        // Written text that extends the old is appended; a CR LF split across
        // two appends is still one line break.
        log.AppendText("끝\r");
        log.AppendText("\n");
        QCOMPARE(log.GetWindowText(), text + "끝\r\n");
        // One more block than before: had the split CR LF counted as two breaks, there would be
        // 63.
        QCOMPARE(pWidget->document()->blockCount(), 62);
        QVERIFY(m_pDlg->UpdateData(true));
        QCOMPARE(m_pDlg->m_strLog, text + "끝\r\n");

        m_pDlg->m_strLog.clear();
        m_pDlg->UpdateData(false);
        QCOMPARE(log.GetWindowText(), "");
        QCOMPARE(pWidget->toPlainText(), "");
    }

    // A log written through its own exchange: a longer text gets only its
    // tail appended, nothing shown is removed; a shorter one is set whole.
    void logExchangeAppendsOnlyTheNewTail() {
        EditCtrl& log = m_pDlg->m_editLog;
        auto* pWidget = static_cast<QPlainTextEdit*>(log.Widget());
        // Runs a single write exchange on the log alone, without going through DoDataExchange,
        // which writes the same control with Text.
        auto write = [this](const std::string& text) {
            DataExchange dx(*m_pDlg, false);
            dx.Log(IDC_LOG, text);
        };
        write("하나\r\n");
        int nRemoved = 0;
        // Connected after the first write, so that only later changes count. Setting the whole
        // text anew would report the old characters as removed, while a pure append reports none.
        connect(pWidget->document(), &QTextDocument::contentsChange, this,
                [&nRemoved](int, int removed, int) { nRemoved += removed; });
        write("하나\r\n둘\r\n");
        write("하나\r\n둘\r\n셋\r\n");
        QCOMPARE(nRemoved, 0);
        QCOMPARE(log.GetWindowText(), "하나\r\n둘\r\n셋\r\n");
        QCOMPARE(pWidget->document()->blockCount(), 4);

        write("");
        QVERIFY(nRemoved > 0);
        QCOMPARE(log.GetWindowText(), "");
        QCOMPARE(pWidget->toPlainText(), "");
    }

    void messageBoxesAreRecordedInOrder() {
        QCoreApplication::setApplicationName("Velmora_Simulator");
        QCOMPARE(m_pDlg->MessageBox("하나"), kIdOk);
        QCOMPARE(m_pDlg->MessageBox("둘"), kIdOk);
        const std::vector<ShownMessage> expected = {{"Velmora_Simulator", "하나"},
                                                    {"Velmora_Simulator", "둘"}};
        // TakeMessages hands over the list and empties it, while Messages only looks.
        QVERIFY(m_pHost->TakeMessages() == expected);
        QVERIFY(m_pHost->Messages().empty());
    }

    // Each file question takes the next answer set aside, in order; with
    // none left it is cancelled. Every question is recorded as asked.
    void fileQuestionsTakeTheNextAnswer() {
        const FileQuestion open{FileQuestion::Purpose::Open, "열기", "/tmp/a.txt", "*.txt"};
        const FileQuestion save{FileQuestion::Purpose::Save, "저장", "", "*"};
        // Three answers meet four questions. The second answer is itself a cancellation and is
        // used up like the others, so the third question gets c.txt; the fourth finds nothing left
        // and is cancelled as well.
        m_pHost->AnswerNextFileQuestion("/tmp/b.txt");
        m_pHost->AnswerNextFileQuestion(std::nullopt);
        m_pHost->AnswerNextFileQuestion("/tmp/c.txt");
        QCOMPARE(AskFileName(m_pDlg.get(), open), std::optional<std::string>("/tmp/b.txt"));
        QCOMPARE(AskFileName(m_pDlg.get(), save), std::optional<std::string>());
        QCOMPARE(AskFileName(m_pDlg.get(), open), std::optional<std::string>("/tmp/c.txt"));
        QCOMPARE(AskFileName(m_pDlg.get(), save), std::optional<std::string>());
        QVERIFY(m_pHost->FileQuestions() == (std::vector<FileQuestion>{open, save, open, save}));
        QVERIFY(m_pHost->Messages().empty() && m_pHost->ModalCaptions().empty());
    }

    void modalRunsEndAtOnce() {
        // Both tables are static because a constexpr object may refer only to objects of static
        // storage duration.
        static constexpr ControlTemplate kOkOnly[] = {
            {kIdOk, ControlKind::PushButton, "확인", 10, 10, 50, 14, kDefaultButton},
        };
        static constexpr DialogTemplate kBox = {901, "상자", 80,    40,     "굴림",
                                                9,   false,  false, kOkOnly};
        Dialog box(kBox);
        std::string seen;
        // The hook runs while the modal dialog is up, with its controls already made, so it can
        // read the button's text before the run ends with kIdOk.
        m_pHost->m_onModal = [&seen](Dialog& dlg) { seen = dlg.GetDlgItemText(kIdOk); };
        QCOMPARE(box.DoModal(), kIdOk);
        QCOMPARE(seen, "확인");
        QCOMPARE(m_pHost->ModalCaptions(), std::vector<std::string>{"상자"});
        QVERIFY(!box.isVisible());
    }

    void dialogUnitsFollowTheFont() {
        QCOMPARE(MulDiv(5, 7, 4), 9);  // 8.75
        QCOMPARE(MulDiv(2, 3, 4), 2);  // 1.5 rounds away from zero
        QCOMPARE(MulDiv(-2, 3, 4), -2);
        // The base units depend on the font found at run time, so the expected sizes are worked
        // out from them, with 4 units to the base width and 8 to the base height. A base width of
        // 7 would make 260 units 455 pixels.
        const BaseUnits units = m_pDlg->GetBaseUnits();
        QVERIFY(units.x > 0 && units.y > 0);
        QCOMPARE(m_pDlg->size(), QSize(MulDiv(260, units.x, 4), MulDiv(180, units.y, 8)));
        QCOMPARE(m_pDlg->GetDlgItem(IDC_INT)->geometry(),
                 QRect(MulDiv(40, units.x, 4), MulDiv(4, units.y, 8), MulDiv(60, units.x, 4),
                       MulDiv(14, units.y, 8)));
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DialogLayerTest)
#include "DialogLayerTest.moc"
