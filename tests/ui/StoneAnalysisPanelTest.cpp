#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedSession.h"
#include "core/Draw.h"
#include "dialog/DialogHost.h"
#include "stone/StoneAdvisor.h"
#include "ui/CStoneSimulator.h"
#include "ui/StoneAnalysisPanel.h"
#include "ui/StonePageTemplate.h"

namespace {

// A run of attempts on one line that all succeed or all fail.
struct Run {
    int nLine;
    bool bSuccess;
    int nCount;
};

const char* const kDash = "—";

QString Percent(double d) {
    return QString::asprintf("%.4f%%", d * 100.0);
}

}  // namespace

class StoneAnalysisPanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedSession> m_pSession;
    std::unique_ptr<CStoneSimulator> m_pPage;
    std::unique_ptr<StoneAnalysisPanel> m_pPanel;

    void Click(int nId) {
        QTest::mouseClick(static_cast<QPushButton*>(m_pPage->GetDlgItem(nId)), Qt::LeftButton);
    }
    void Apply(int nSlots) {
        auto* pSlots = static_cast<QLineEdit*>(m_pPage->GetDlgItem(StoneId::kSlots));
        pSlots->clear();
        QTest::keyClicks(pSlots, QString::number(nSlots));
        Click(StoneId::kApply);
    }
    void Facet(int nLine, bool bSuccess) {
        m_pSession->draws.Push(bSuccess ? 0 : 10000);
        Click(StoneId::kFacet1 + nLine - 1);
    }
    void Play(const std::vector<Run>& runs) {
        for (const Run& run : runs)
            for (int i = 0; i < run.nCount; ++i) Facet(run.nLine, run.bSuccess);
    }

    QString Shown(const char* name) const { return m_pPanel->findChild<QLabel*>(name)->text(); }
    QSpinBox* Spin(const char* name) const { return m_pPanel->findChild<QSpinBox*>(name); }
    QCheckBox* Check(const char* name) const { return m_pPanel->findChild<QCheckBox*>(name); }
    void SetTarget(int nMin1, int nMin2, int nMax3) {
        Spin("min1")->setValue(nMin1);
        Spin("min2")->setValue(nMin2);
        Spin("max3")->setValue(nMax3);
    }
    void UsePlainOdds() { m_pPanel->findChild<QComboBox*>("odds")->setCurrentIndex(1); }

    // Everything of the page the panel could disturb: the model, every
    // field's text and which controls are enabled.
    std::vector<std::string> PageState() const {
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
        for (int nId : {StoneId::kSlots, StoneId::kStoneRate, StoneId::kFacet1, StoneId::kFacet2,
                        StoneId::kFacet3, StoneId::kApply, StoneId::kReset, StoneId::kSuccess1,
                        StoneId::kRemaining1, StoneId::kSuccess2, StoneId::kRemaining2,
                        StoneId::kSuccess3, StoneId::kRemaining3, StoneId::kStoneLog}) {
            state.push_back(m_pPage->GetDlgItemText(nId));
            state.push_back(m_pPage->GetDlgItem(nId)->isEnabled() ? "enabled" : "disabled");
        }
        return state;
    }

    // Refreshes and checks that the panel shows what the advisor says about
    // the page's state, and that the page is left as it was.
    void RefreshAndCompare() {
        const std::vector<std::string> before = PageState();
        m_pPanel->Refresh();
        QCOMPARE(PageState(), before);

        const StoneAdvice advice =
            AdviseStone(m_pPage->Model().State(), m_pPanel->Goal(), m_pPanel->Odds());
        QVERIFY(advice.m_error == StoneAdviceError::None);
        QCOMPARE(Shown("goalChance"), Percent(advice.m_dGoal));
        const char* lineChances[] = {"line1Chance", "line2Chance", "line3Chance"};
        for (int k = 0; k < 3; ++k)
            QCOMPARE(Shown(lineChances[k]),
                     advice.m_dNext[k] ? Percent(*advice.m_dNext[k]) : QString(kDash));
        QCOMPARE(Shown("bestLine"),
                 advice.m_nBestLine ? QString("옵션%1").arg(advice.m_nBestLine) : QString(kDash));
    }

    void VerifyRefused(const char* szPart) {
        m_pPanel->Refresh();
        for (const char* name :
             {"goalChance", "bestLine", "line1Chance", "line2Chance", "line3Chance"})
            QCOMPARE(Shown(name), QString(kDash));
        QVERIFY2(Shown("message").contains(QString::fromUtf8(szPart)),
                 qPrintable(Shown("message")));
    }

private slots:
    void init() {
        m_pSession = std::make_unique<ScriptedSession>();
        m_pPage = std::make_unique<CStoneSimulator>();
        m_pPage->Create(nullptr);
        m_pPage->show();
        m_pPanel = std::make_unique<StoneAnalysisPanel>(std::as_const(*m_pPage).Model());
        m_pPanel->show();
    }

    void cleanup() {
        QVERIFY(m_pSession->draws.Error().empty());
        m_pPanel.reset();
        m_pPage.reset();
        m_pSession.reset();
    }

    void refusesBeforeApplyAndAfterReset() {
        VerifyRefused("적용");
        Apply(3);
        RefreshAndCompare();
        QVERIFY(Shown("message").isEmpty());
        Facet(2, true);
        Click(StoneId::kReset);
        VerifyRefused("적용");
    }

    void followsEveryClickToTheEnd() {
        SetTarget(1, 2, 2);
        Check("eitherOrder")->setChecked(true);
        Apply(3);
        RefreshAndCompare();
        const std::pair<int, bool> clicks[] = {{1, true}, {3, true},  {2, false},
                                               {2, true}, {3, false}, {1, false},
                                               {1, true}, {2, false}, {3, true}};
        for (const auto& [nLine, bSuccess] : clicks) {
            Facet(nLine, bSuccess);
            RefreshAndCompare();
        }
        QCOMPARE(Shown("bestLine"), QString(kDash));
        QCOMPARE(Shown("message"), QString::fromUtf8("모든 시도를 마쳤습니다."));
        // 2/1/2 meets 1/2 only the other way round.
        QCOMPARE(Shown("goalChance"), QString("100.0000%"));
    }

    void goalFieldsRecomputeAtOnce() {
        SetTarget(2, 2, 2);
        Apply(4);
        Facet(1, true);
        m_pPanel->Refresh();
        const std::vector<std::string> before = PageState();
        const QString shown = Shown("goalChance");
        Spin("min2")->setValue(1);
        QVERIFY(Shown("goalChance") != shown);
        Check("alternative")->setChecked(true);
        QVERIFY(Spin("orMin1")->isEnabled());
        UsePlainOdds();
        QCOMPARE(m_pPanel->Odds(), kPlainOdds);
        QCOMPARE(m_pPanel->Goal(), (StoneGoal{{2, 1, 2}, StoneTarget{6, 10, 4}, false}));
        QCOMPARE(PageState(), before);
        RefreshAndCompare();
    }

    // Published figures for the plain percentage: a fresh stone of 10.
    void publishedFreshStone_data() {
        QTest::addColumn<int>("min1");
        QTest::addColumn<int>("min2");
        QTest::addColumn<bool>("eitherOrder");
        QTest::addColumn<bool>("alternative");
        QTest::addColumn<QString>("goalChance");
        QTest::newRow("7/7") << 7 << 7 << false << false << "4.8145%";
        QTest::newRow("9/7") << 9 << 7 << false << false << "0.0708%";
        QTest::newRow("9/7 either order") << 9 << 7 << true << false << "0.1186%";
        QTest::newRow("9/7 or 6/10") << 9 << 7 << false << true << "0.0787%";
    }

    void publishedFreshStone() {
        QFETCH(int, min1);
        QFETCH(int, min2);
        QFETCH(bool, eitherOrder);
        QFETCH(bool, alternative);
        QFETCH(QString, goalChance);
        Apply(10);
        UsePlainOdds();
        SetTarget(min1, min2, 4);
        Check("eitherOrder")->setChecked(eitherOrder);
        Check("alternative")->setChecked(alternative);
        QCOMPARE(Shown("goalChance"), goalChance);
        RefreshAndCompare();
    }

    // 8/9, 7/10 and 4/10 made, goal 9/7 with line 3 at most 4: only line 1's
    // last attempt is left, and it must succeed.
    void publishedLateState_data() {
        QTest::addColumn<bool>("endAt45");
        QTest::addColumn<QString>("goalChance");
        QTest::newRow("75%") << false << "75.0000%";
        QTest::newRow("45%") << true << "45.0000%";
    }

    void publishedLateState() {
        QFETCH(bool, endAt45);
        QFETCH(QString, goalChance);
        Apply(10);
        UsePlainOdds();
        SetTarget(9, 7, 4);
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
        QCOMPARE(m_pPage->Model().m_strStoneRate, std::string(endAt45 ? "45%" : "75%"));
        RefreshAndCompare();
        QCOMPARE(Shown("goalChance"), goalChance);
        QCOMPARE(Shown("line1Chance"), goalChance);
        QCOMPARE(Shown("line2Chance"), QString(kDash));
        QCOMPARE(Shown("line3Chance"), QString(kDash));
        QCOMPARE(Shown("bestLine"), QString("옵션1"));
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

QTEST_MAIN(StoneAnalysisPanelTest)
#include "StoneAnalysisPanelTest.moc"
