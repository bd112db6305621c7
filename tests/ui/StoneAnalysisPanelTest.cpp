#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NumberCases.h"
#include "ScriptedSession.h"
#include "core/Draw.h"
#include "dialog/DialogHost.h"
#include "input/StoneRefusal.h"
#include "input/StoneValue.h"
#include "stone/StoneAdvisor.h"
#include "ui/CStoneSimulator.h"
#include "ui/StoneAnalysisPanel.h"
#include "ui/StonePageTemplate.h"

namespace {

// A run of attempts on one line that all succeed or all fail.
struct Run {
    // Lines count from 1 to 3, as Facet() expects them. A count of 0 plays nothing, which lets one
    // list of runs serve both cases of publishedLateState().
    int nLine;
    bool bSuccess;
    int nCount;
};

// What a label shows when there is no figure or line to name.
const char* const kDash = "—";

// Takes a fraction, not a percentage: 0.5 becomes "50.0000%".
QString Percent(double d) {
    return QString::asprintf("%.4f%%", d * 100.0);
}

// Figures as the tool shows them too.
QString Figure(double d) {
    return QString::fromStdString(StoneFigureText(d));
}

}  // namespace

class StoneAnalysisPanelTest : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the panel goes before the page whose model it
    // reads, and the page before the session that answers its dialogs.
    std::unique_ptr<ScriptedSession> m_pSession;
    std::unique_ptr<CStoneSimulator> m_pPage;
    std::unique_ptr<StoneAnalysisPanel> m_pPanel;

    // Sends real mouse events, so a disabled button ignores the click. The cast is unchecked: nId
    // must belong to a push button.
    void Click(int nId) {
        QTest::mouseClick(static_cast<QPushButton*>(m_pPage->GetDlgItem(nId)), Qt::LeftButton);
    }
    // The field already holds a number, so it is cleared first; otherwise the typed digits would
    // join the old ones. It takes keys only while the page is being set up, that is before an
    // apply or after a reset.
    void Apply(int nSlots) {
        auto* pSlots = static_cast<QLineEdit*>(m_pPage->GetDlgItem(IDC_STONE_SLOTS));
        pSlots->clear();
        QTest::keyClicks(pSlots, QString::number(nSlots));
        Click(IDC_STONE_APPLY);
    }
    void Facet(int nLine, bool bSuccess) {
        // The two rolls stand for success and failure at whatever rate the page has reached, so
        // callers need not follow the rate. The line must still have attempts left: a disabled
        // button would leave the roll queued for the next attempt.
        m_pSession->draws.Push(bSuccess ? 0 : 10000);
        Click(IDC_FACET1 + nLine - 1);
    }
    // Plays the runs strictly in order, which matters because each outcome moves the rate for the
    // next attempt.
    void Play(const std::vector<Run>& runs) {
        for (const Run& run : runs)
            for (int i = 0; i < run.nCount; ++i) Facet(run.nLine, run.bSuccess);
    }

    // The name must exist in the panel, since the result of findChild() is used without a check.
    QString Shown(const QString& name) const { return m_pPanel->findChild<QLabel*>(name)->text(); }
    QSpinBox* Spin(const QString& name) const { return m_pPanel->findChild<QSpinBox*>(name); }
    QLineEdit* ValueField(int nRow) const {
        return m_pPanel->findChild<QLineEdit*>(QString("target%1.value").arg(nRow));
    }
    QCheckBox* Check(const char* name) const { return m_pPanel->findChild<QCheckBox*>(name); }
    // Row nRow (from 1) aims at nMin1/nMin2/nMax3, worth szValue ("" leaves it unused).
    void SetRow(int nRow, int nMin1, int nMin2, int nMax3, const char* szValue = "1") {
        // A row's widgets share a prefix, so row 2 has "target2.min1", "target2.min2",
        // "target2.max3" and "target2.value".
        const QString prefix = QString("target%1.").arg(nRow);
        Spin(prefix + "min1")->setValue(nMin1);
        Spin(prefix + "min2")->setValue(nMin2);
        Spin(prefix + "max3")->setValue(nMax3);
        ValueField(nRow)->setText(szValue);
    }
    // Index 1 is the entry for which Odds() returns kPlainOdds; tableRecomputesAtOnce() checks
    // that.
    void UsePlainOdds() { m_pPanel->findChild<QComboBox*>("odds")->setCurrentIndex(1); }
    // Finds the button by its whole text, so a reworded preset fails here instead of silently
    // clicking nothing.
    void ClickPreset(const char* szText) {
        for (QPushButton* pButton : m_pPanel->findChildren<QPushButton*>())
            if (pButton->text() == QString::fromUtf8(szText)) return pButton->click();
        QFAIL("no such preset");
    }

    // Everything of the page the panel could disturb: the model, every
    // field's text and which controls are enabled.
    std::vector<std::string> PageState() const {
        // The draw count and the pending draws belong to the snapshot because a refresh that used
        // up a roll could leave every field looking the same.
        const StoneModel& model = m_pPage->Model();
        std::vector<std::string> state = {std::to_string(model.m_nSlots),
                                          std::to_string(model.m_nSuccess1),
                                          std::to_string(model.m_nSuccess2),
                                          std::to_string(model.m_nSuccess3),
                                          std::to_string(model.m_nRemaining1),
                                          std::to_string(model.m_nRemaining2),
                                          std::to_string(model.m_nRemaining3),
                                          std::to_string(model.m_llStoneRate),
                                          model.m_strStoneRate,
                                          model.m_strStoneLog,
                                          std::to_string(DrawCount()),
                                          std::to_string(m_pSession->draws.Pending())};
        for (int nId :
             {IDC_STONE_SLOTS, IDC_STONE_RATE, IDC_FACET1, IDC_FACET2, IDC_FACET3, IDC_STONE_APPLY,
              IDC_STONE_RESET, IDC_SUCCESS1, IDC_REMAINING1, IDC_SUCCESS2, IDC_REMAINING2,
              IDC_SUCCESS3, IDC_REMAINING3, IDC_STONE_LOG}) {
            // Each control adds two entries, text then enabled state, after the 12 model and draw
            // values. The position reported by a failed comparison therefore identifies the item:
            // index 12 is the slot field's text and index 13 its enabled state.
            state.push_back(m_pPage->GetDlgItemText(nId));
            state.push_back(m_pPage->GetDlgItem(nId)->isEnabled() ? "enabled" : "disabled");
        }
        return state;
    }

    // Refreshes and checks that the panel shows what the advisor says about
    // the page's state, and that the page is left as it was.
    void RefreshAndCompare() {
        // Must be taken before Refresh(), or a change made by the refresh would be in both
        // snapshots.
        const std::vector<std::string> before = PageState();
        m_pPanel->Refresh();
        QCOMPARE(PageState(), before);

        // Needs at least one readable target with a value. Tables without one belong to
        // VerifyRefused().
        const std::optional<std::vector<StoneValuedTarget>> targets = m_pPanel->Targets();
        QVERIFY(targets && !targets->empty());
        // The advisor gets the same state, targets and odds as the panel, so this checks what the
        // panel reads and shows, not the arithmetic itself. The published figures below pin the
        // arithmetic.
        const StoneValuedAdvice advice =
            StoneAdvisor().Advise(m_pPage->Model().State(), *targets, m_pPanel->Odds());
        QVERIFY(advice.m_error == StoneAdviceError::None);
        QCOMPARE(Shown("expectedValue"), Figure(advice.m_dExpected));
        // The advice counts lines from 0 and the labels from 1. A line without a value shows the
        // dash.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(Shown(QString("line%1Value").arg(k + 1)),
                     advice.m_dNext[k] ? Figure(*advice.m_dNext[k]) : QString(kDash));
        QCOMPARE(Shown("bestLine"),
                 advice.m_nBestLine ? QString("옵션%1").arg(advice.m_nBestLine) : QString(kDash));
        // The chances hold one entry per used row, not per table row, so t moves on only at rows
        // with a value. With rows 1 and 3 filled, row 3 shows m_vecChance[1] and row 2 a dash.
        std::size_t t = 0;
        for (int nRow = 1; nRow <= StoneAnalysisPanel::kTargetRows; ++nRow)
            QCOMPARE(Shown(QString("target%1.chance").arg(nRow)),
                     ValueField(nRow)->text().isEmpty() ? QString(kDash)
                                                        : Percent(advice.m_vecChance[t++]));
    }

    void VerifyRefused(const std::string& strPart) { VerifyRefused(strPart.c_str()); }
    void VerifyRefused(const char* szPart) {
        m_pPanel->Refresh();
        for (const char* name : {"expectedValue", "bestLine", "line1Value", "line2Value",
                                 "line3Value", "target1.chance"})
            QCOMPARE(Shown(name), QString(kDash));
        QVERIFY2(Shown("message").contains(QString::fromUtf8(szPart)),
                 qPrintable(Shown("message")));
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no state carries over. The
    // session comes first so that dialogs and draws are already scripted when the page is created.
    void init() {
        m_pSession = std::make_unique<ScriptedSession>();
        m_pPage = std::make_unique<CStoneSimulator>();
        m_pPage->Create(nullptr);
        m_pPage->show();
        // The panel is handed the model once and later sees every change to it, so the page must
        // outlive the panel.
        m_pPanel = std::make_unique<StoneAnalysisPanel>(std::as_const(*m_pPage).Model());
        m_pPanel->show();
    }

    void cleanup() {
        // Has to be read before the session that owns the draws is released.
        QVERIFY(m_pSession->draws.Error().empty());
        m_pPanel.reset();
        m_pPage.reset();
        m_pSession.reset();
    }

    void refusesBeforeApplyAndAfterReset() {
        VerifyRefused("적용");
        // Seven attempts on a line reach the first row's 7/7.
        Apply(7);
        RefreshAndCompare();
        QVERIFY(Shown("message").isEmpty());
        // One failure puts it out of reach: nothing to gain, no line named.
        Facet(2, false);
        RefreshAndCompare();
        QCOMPARE(Shown("bestLine"), QString(kDash));
        QVERIFY2(Shown("message").contains(QString::fromUtf8("얻을 수 있는 가치가 없어")),
                 qPrintable(Shown("message")));
        Click(IDC_STONE_RESET);
        VerifyRefused("적용");
    }

    void followsEveryClickToTheEnd() {
        SetRow(1, 1, 2, 2, "3");
        SetRow(2, 2, 1, 1);
        Check("eitherOrder")->setChecked(true);
        Apply(3);
        RefreshAndCompare();
        // Nine clicks use up three attempts on each of the three lines, so the last comparison
        // runs on a finished stone. They end at 2, 1 and 2 successes.
        const std::pair<int, bool> clicks[] = {{1, true}, {3, true},  {2, false},
                                               {2, true}, {3, false}, {1, false},
                                               {1, true}, {2, false}, {3, true}};
        for (const auto& [nLine, bSuccess] : clicks) {
            Facet(nLine, bSuccess);
            RefreshAndCompare();
        }
        // With no attempts left there is no line to recommend, though the value of the finished
        // stone is still shown.
        QCOMPARE(Shown("bestLine"), QString(kDash));
        QCOMPARE(Shown("message"), QString::fromUtf8("모든 시도를 마쳤습니다."));
        // 2/1/2 meets 1/2 only the other way round, and misses 2/1 on line 3.
        QCOMPARE(Shown("expectedValue"), "3");
        QCOMPARE(Shown("target1.chance"), "100.0000%");
        QCOMPARE(Shown("target2.chance"), "0.0000%");
    }

    void tableRecomputesAtOnce() {
        SetRow(1, 2, 2, 2);
        Apply(4);
        Facet(1, true);
        // Brings the panel up to date with the attempt just made, so that any later change in the
        // labels comes from the table edits alone.
        m_pPanel->Refresh();
        const std::vector<std::string> before = PageState();
        const QString shown = Shown("expectedValue");
        Spin("target1.min2")->setValue(1);
        QVERIFY(Shown("expectedValue") != shown);
        SetRow(3, 6, 10, 4, "0.5");
        UsePlainOdds();
        QCOMPARE(m_pPanel->Odds(), kPlainOdds);
        // Row 2 has no value and is skipped, so row 3 becomes the second target.
        const std::vector<StoneValuedTarget> expected = {{{2, 1, 2}, 1.0, false},
                                                         {{6, 10, 4}, 0.5, false}};
        QCOMPARE(m_pPanel->Targets(), expected);
        QCOMPARE(Shown("target2.chance"), QString(kDash));
        QCOMPARE(PageState(), before);
        RefreshAndCompare();
    }

    void presetsFillTheTable_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("secondTarget");
        // An empty string in the values means that the preset leaves that row unused.
        QTest::newRow("fall-back")
            << "9/7, 안 되면 7/7" << QStringList{"1000", "1", ""} << QStringList{"7", "7", "4"};
        QTest::newRow("either") << "9/7 또는 7/9" << QStringList{"1", "1", ""}
                                << QStringList{"7", "9", "4"};
    }

    void presetsFillTheTable() {
        QFETCH(QString, preset);
        QFETCH(QStringList, values);
        QFETCH(QStringList, secondTarget);
        // Gives row 3 a value beforehand, so the test also proves that a preset clears rows it
        // does not use.
        SetRow(3, 1, 1, 1, "5");
        Apply(5);
        ClickPreset(preset.toUtf8().constData());
        for (int nRow = 1; nRow <= 3; ++nRow) QCOMPARE(ValueField(nRow)->text(), values[nRow - 1]);
        QCOMPARE(Spin("target1.min1")->value(), 9);
        QCOMPARE(Spin("target1.min2")->value(), 7);
        QCOMPARE(QStringList({Spin("target2.min1")->text(), Spin("target2.min2")->text(),
                              Spin("target2.max3")->text()}),
                 secondTarget);
        RefreshAndCompare();
    }

    void refusesAnUnreadableValueOrAnEmptyTable() {
        Apply(3);
        // setText() puts the text in without the filtering that typed keys pass through.
        ValueField(1)->setText("abc");
        VerifyRefused("가치는");
        ValueField(1)->setText("-1");
        VerifyRefused("가치는");
        // An empty value is not an unreadable one: it takes the row out of use, and with no row
        // left the message is a different one.
        ValueField(1)->setText("");
        VerifyRefused("가치를 입력한 목표");
        ValueField(2)->setText("2");
        RefreshAndCompare();
        QVERIFY(Shown("message").isEmpty());
    }

    // Published figures for the plain percentage: a fresh stone of 10, with
    // line 3 at most 4; every target is worth 1, so the expected value is
    // the chance that one is met.
    void publishedFreshStone_data() {
        QTest::addColumn<int>("min1");
        QTest::addColumn<int>("min2");
        QTest::addColumn<bool>("eitherOrder");
        QTest::addColumn<bool>("alternative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("7/7") << 7 << 7 << false << false << "0.0481448";
        QTest::newRow("9/7") << 9 << 7 << false << false << "0.000707508";
        QTest::newRow("9/7 either order") << 9 << 7 << true << false << "0.0011856";
        QTest::newRow("9/7 or 6/10") << 9 << 7 << false << true << "0.000786546";
    }

    void publishedFreshStone() {
        QFETCH(int, min1);
        QFETCH(int, min2);
        QFETCH(bool, eitherOrder);
        QFETCH(bool, alternative);
        QFETCH(QString, expected);
        Apply(10);
        UsePlainOdds();
        SetRow(1, min1, min2, 4);
        // The row's minimums are always set, but without a value it does not count, so only the
        // "9/7 or 6/10" case has two targets.
        SetRow(2, 6, 10, 4, alternative ? "1" : "");
        Check("eitherOrder")->setChecked(eitherOrder);
        // Nothing has called Refresh() since the slots were applied; the table edits alone must
        // have brought the figure up to date.
        QCOMPARE(Shown("expectedValue"), expected);
        RefreshAndCompare();
    }

    // 8/9, 7/10 and 4/10 made, goal 9/7 with line 3 at most 4: only line 1's
    // last attempt is left, and it must succeed.
    void publishedLateState_data() {
        QTest::addColumn<bool>("endAt45");
        QTest::addColumn<QString>("expected");
        QTest::newRow("75%") << false << "0.75";
        QTest::newRow("45%") << true << "0.45";
    }

    void publishedLateState() {
        QFETCH(bool, endAt45);
        QFETCH(QString, expected);
        Apply(10);
        UsePlainOdds();
        SetRow(1, 9, 7, 4);
        const int nLateSuccesses = endAt45 ? 3 : 0;
        // Successes first hold the chance at 25 %, ten failures lift it to
        // 75 %, and each late success takes it down a step.
        Play({{1, true, 8},
              {2, true, 7 - nLateSuccesses},
              {3, true, 4},
              {1, false, 1},
              {2, false, 3},
              {3, false, 6},
              {2, true, nLateSuccesses}});
        // Confirms that the runs reached the intended rate before the figures are judged by it:
        // three late successes go from 75% through 65% and 55% to 45%.
        QCOMPARE(m_pPage->Model().m_strStoneRate, std::string(endAt45 ? "45%" : "75%"));
        RefreshAndCompare();
        QCOMPARE(Shown("expectedValue"), expected);
        QCOMPARE(Shown("line1Value"), expected);
        QCOMPARE(Shown("line2Value"), QString(kDash));
        QCOMPARE(Shown("line3Value"), QString(kDash));
        QCOMPARE(Shown("bestLine"), QString("옵션1"));
    }

    // The cases the tool answers too (its tests replay the same table): the
    // same refusal, the same line named or not, values shown as typed.
    void answersAsTheToolDoes_data() {
        // Rows carry an index into the shared table instead of the case itself, which would have
        // to be a registered Qt type.
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < std::size(numbers::kStoneCases); ++i)
            QTest::newRow(numbers::kStoneCases[i].name) << static_cast<int>(i);
    }

    void answersAsTheToolDoes() {
        QFETCH(int, index);
        const numbers::StoneCase& c = numbers::kStoneCases[index];
        Apply(c.attempts);
        for (int r = 0; r < 3; ++r) {
            const numbers::StoneRow& row = c.rows[r];
            // A null value in the table means an unused row, which SetRow() takes as an empty
            // string.
            SetRow(r + 1, row.min1, row.min2, row.max3, row.value ? row.value : "");
        }
        Check("eitherOrder")->setChecked(c.eitherOrder);
        if (c.error != StoneAdviceError::None) {
            VerifyRefused(StoneRefusalOf(c.error).m_strWindow);
            return;
        }
        RefreshAndCompare();
        // Pinned by the table as well, because RefreshAndCompare() takes its expectation from the
        // advisor and would follow any change there.
        QCOMPARE(Shown("bestLine") != QString(kDash), c.lineNamed);
        if (c.figure) QCOMPARE(Shown("expectedValue"), QString(c.figure));
        // Filled back in, as a preset fills the table, the value reads as typed.
        m_pPanel->SetTargets(*m_pPanel->Targets());
        QCOMPARE(ValueField(1)->text(), QString(c.value));
        RefreshAndCompare();
    }

    void refusesMoreThanTwelveLeft() {
        Apply(kMaxAdvisedAttempts + 1);
        VerifyRefused("12회");
        Facet(1, true);
        Facet(2, false);
        VerifyRefused("12회");
        Facet(3, true);
        RefreshAndCompare();
        QVERIFY(Shown("message").isEmpty());
    }
};

// The test class is declared in a source file, so its generated moc code is included at the end,
// after the class.
QTEST_MAIN(StoneAnalysisPanelTest)
#include "StoneAnalysisPanelTest.moc"
