#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EverydayPrices.h"
#include "NumberCases.h"
#include "ScriptedWindow.h"
#include "WaitGuard.h"
#include "core/Draw.h"
#include "dialog/DialogHost.h"
#include "reinforce/ReinforceRules.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/budget/BudgetCurve.h"
#include "reinforce/odds/LevelOdds.h"
#include "ui/AnalysisFormat.h"
#include "ui/AnalysisWindow.h"
#include "ui/BudgetPanel.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/LineChart.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/ReinforcePageTemplate.h"
#include "ui/ShellTemplates.h"
#include "ui/StoneAnalysisPanel.h"
#include "ui/StonePageTemplate.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

// Every control of a page as a user could see it: text, enabled, read-only,
// checked, chosen item and thumb.
std::vector<std::string> DumpControls(const Dialog& dlg) {
    std::vector<std::string> dump;
    for (const ControlInfo& info : dlg.Controls()) {
        // Leading with the control's id makes a mismatch between two dumps point to the control
        // that differs.
        std::string line = std::to_string(info.nId) + " " + dlg.GetDlgItemText(info.nId);
        line += info.pWidget->isEnabled() ? " enabled" : " disabled";
        // Each cast gives null for a widget of another kind, so a line holds only the parts that
        // apply to its control.
        if (auto* pEdit = qobject_cast<QLineEdit*>(info.pWidget))
            line += pEdit->isReadOnly() ? " read-only" : " editable";
        if (auto* pButton = qobject_cast<QAbstractButton*>(info.pWidget))
            line += pButton->isChecked() ? " checked" : " unchecked";
        if (auto* pCombo = qobject_cast<QComboBox*>(info.pWidget))
            line += " item " + std::to_string(pCombo->currentIndex());
        if (auto* pSlider = qobject_cast<QSlider*>(info.pWidget))
            line += " thumb " + std::to_string(pSlider->value()) + "/" +
                    std::to_string(pSlider->maximum());
        dump.push_back(line);
    }
    return dump;
}

// Flattens the model to strings in a fixed order, so two dumps can be compared entry by entry. A
// field not listed here can change without PageState noticing, so a new model field needs an entry
// too.
std::vector<std::string> DumpModel(const ReinforceModel& m) {
    std::vector<std::string> dump;
    const reinforce::Prices& p = m.m_prices;
    // A braced list in a range-for needs elements of one type, which is why the 64-bit, 32-bit,
    // boolean and text fields each have their own loop.
    for (int64_t ll : {p.guardianCrystal,
                       p.destructionCrystal,
                       p.grace,
                       p.blessing,
                       p.protection,
                       p.metallurgy,
                       p.tailoring,
                       m.m_llPriceBreakStone,
                       p.greatBreakStone,
                       p.oreha,
                       m.m_llSolarBonus,
                       m.m_llBaseRate,
                       m.m_llArtisanEnergy,
                       m.m_llTotalGold,
                       m.m_llTotalTries,
                       m.m_llLevelTries,
                       m.m_llFullEnergyCount,
                       p.shardPouch,
                       m.m_llGraceCostPerPct,
                       m.m_llBlessingCostPerPct,
                       m.m_llProtectionCostPerPct,
                       m.m_llAttemptCost})
        dump.push_back(std::to_string(ll));
    for (int32_t n : {m.m_nGrace, m.m_nBlessing, m.m_nProtection, m.m_nLevel})
        dump.push_back(std::to_string(n));
    for (bool b : {m.m_bFixMax, m.m_bHideFailLog, m.m_bSpecial, m.m_bLevelEditing})
        dump.push_back(b ? "true" : "false");
    for (const std::string* pText :
         {&m.m_strGraceCount, &m.m_strBlessingCount, &m.m_strProtectionCount, &m.m_strSuccessChance,
          &m.m_strArtisanEnergy, &m.m_strLog})
        dump.push_back(*pText);
    // std::to_string prints a double with six decimals, so a smaller difference between two models
    // does not show in the dump.
    dump.push_back(std::to_string(m.m_dNoBreathTries));
    return dump;
}

// Serves the same comparison as the overload above; here too an unlisted field goes unnoticed.
std::vector<std::string> DumpModel(const StoneModel& m) {
    return {std::to_string(m.m_nSlots),
            std::to_string(m.m_nSuccess1),
            std::to_string(m.m_nSuccess2),
            std::to_string(m.m_nSuccess3),
            std::to_string(m.m_nRemaining1),
            std::to_string(m.m_nRemaining2),
            std::to_string(m.m_nRemaining3),
            std::to_string(m.m_llStoneRate),
            m.m_strStoneRate,
            m.m_strStoneLog};
}

// The request the reinforcement page's state makes, read straight off its model.
LevelRequest RequestOf(const CReinforceSimulator& page) {
    const ReinforceModel& m = page.Model();
    LevelRequest request;
    request.gearSelection = page.m_comboGear.GetCurSel();
    request.state = {m.m_nLevel, m.m_llBaseRate, m.m_llArtisanEnergy, m.m_bSpecial};
    request.prices = m.m_prices;
    // With the maximum fixed, the plan alone describes the choice and the counts stay empty.
    // Otherwise the three counts in the model are the choice, so a grace of 4 with nothing else
    // gives Fixed with 4, 0 and 0.
    request.choice = m.m_bFixMax ? MaterialChoice{SolarPlan::Max, {}}
                                 : MaterialChoice{SolarPlan::Fixed,
                                                  {m.m_nGrace, m.m_nBlessing, m.m_nProtection}};
    return request;
}

// Builds the points a chart series should hold: the attempt number across, the cumulative value of
// its row upwards.
std::vector<QPointF> Cumulative(const LevelOdds& odds) {
    std::vector<QPointF> points;
    for (const AttemptRow& row : odds.attempts) points.emplace_back(row.attempt, row.cumulative);
    return points;
}

}  // namespace

class AnalysisWindowTest : public ScriptedWindowTest {
    Q_OBJECT

private:
    // A user's action on the main window, as a test step.
    using Step = std::function<void(CVelmoraSimulatorDlg&)>;

    static CReinforceSimulator& Reinforce(CVelmoraSimulatorDlg& dlg) {
        return *dlg.ReinforcePage();
    }
    // QVERIFY by default returns only from the function it stands in, so a refused click marks the
    // test as failed while the calling step carries on.
    static void Click(Dialog& page, int nId) { QVERIFY(Bound<ButtonCtrl>(page, nId).UserClick()); }
    static void Type(Dialog& page, int nId, const std::string& text) {
        QVERIFY(Bound<EditCtrl>(page, nId).UserType(text));
    }
    static Step ChooseWeapon() {
        return [](CVelmoraSimulatorDlg& dlg) { Reinforce(dlg).m_comboGear.UserSelect(0); };
    }
    // The same button is clicked before and after the typing: the first click starts the edit, the
    // second takes the level over. The text is captured by value because the step runs after this
    // call has returned.
    static Step ChangeLevel(const std::string& strLevel) {
        return [strLevel](CVelmoraSimulatorDlg& dlg) {
            Click(Reinforce(dlg), IDC_CHANGE_LEVEL);
            Type(Reinforce(dlg), IDC_LEVEL, strLevel);
            Click(Reinforce(dlg), IDC_CHANGE_LEVEL);
        };
    }
    static Step ClickOn(int nId) {
        return [nId](CVelmoraSimulatorDlg& dlg) { Click(Reinforce(dlg), nId); };
    }
    // The draw is queued just before the click that uses it. As the push is part of the step,
    // running the step on two windows queues one equal draw for each. The tests use 9999 for an
    // attempt that fails. Unlike most helpers this one is not static, since it needs the session.
    Step Attempt(int64_t draw) {
        return [this, draw](CVelmoraSimulatorDlg& dlg) {
            m_pSession->draws.Push(draw);
            Click(Reinforce(dlg), IDC_REINFORCE);
        };
    }
    // Types each listed price into its field and applies them with one click at the end, so the
    // page takes them over together.
    static Step SetPrices() {
        return [](CVelmoraSimulatorDlg& dlg) {
            for (const auto& [nId, szPrice] : kEverydayPrices) Type(Reinforce(dlg), nId, szPrice);
            Click(Reinforce(dlg), IDC_APPLY_PRICES);
        };
    }
    static Step DragGrace(int nPos) {
        return [nPos](CVelmoraSimulatorDlg& dlg) {
            QVERIFY(Reinforce(dlg).m_sliderGrace.UserDragTo(nPos));
        };
    }
    static Step SelectTab(int nTab) {
        return [nTab](CVelmoraSimulatorDlg& dlg) { QVERIFY(dlg.Tabs().UserSelect(nTab)); };
    }
    Step Facet(int nLine, bool bSuccess) {
        return [this, nLine, bSuccess](CVelmoraSimulatorDlg& dlg) {
            m_pSession->draws.Push(bSuccess ? 0 : 10000);
            Click(*dlg.StonePage(), IDC_FACET1 + nLine - 1);
        };
    }
    static Step ApplyStone(const std::string& strSlots) {
        return [strSlots](CVelmoraSimulatorDlg& dlg) {
            Type(*dlg.StonePage(), IDC_STONE_SLOTS, strSlots);
            Click(*dlg.StonePage(), IDC_STONE_APPLY);
        };
    }

    // Gathers what both pages show and hold, which of them is hidden and which tab is selected.
    // Controls and models are both included, so a model that changes without its controls, or the
    // reverse, is noticed too.
    static std::vector<std::string> PageState(CVelmoraSimulatorDlg& dlg) {
        std::vector<std::string> state = DumpControls(*dlg.ReinforcePage());
        for (const std::string& line : DumpControls(*dlg.StonePage())) state.push_back(line);
        for (const std::string& line : DumpModel(dlg.ReinforcePage()->Model()))
            state.push_back(line);
        for (const std::string& line : DumpModel(dlg.StonePage()->Model())) state.push_back(line);
        state.push_back(dlg.ReinforcePage()->isHidden() ? "reinforce hidden" : "reinforce shown");
        state.push_back(dlg.StonePage()->isHidden() ? "stone hidden" : "stone shown");
        state.push_back(std::to_string(dlg.Tabs().GetCurSel()));
        return state;
    }

    // Null until the window has been opened for the first time; closing it keeps the object, so
    // the pointer stays valid afterwards.
    AnalysisWindow* Window() const { return m_pDlg->GetAnalysisWindow(); }
    QString Shown(QWidget* pPanel, const QString& name) const {
        const QLabel* pLabel = pPanel->findChild<QLabel*>(name);
        // A missing label gives a text with its name in place of a null dereference, so the
        // failing comparison says which label was not found.
        return pLabel ? pLabel->text() : QString("(no label %1)").arg(name);
    }
    QString Reinforced(const char* szName) const {
        return Shown(Window()->ReinforcePanel(), szName);
    }
    BudgetPanel* Budget() const { return Window()->ReinforcePanel()->Budget(); }
    QString Budgeted(const char* szName) const { return Shown(Budget(), szName); }
    // Clears the field first, because typed keys would be added to the budget already there, and
    // ends with Return to submit the text.
    void EnterBudget(const QString& strBudget) {
        auto* pField = Budget()->findChild<QLineEdit*>("budget");
        pField->clear();
        QTest::keyClicks(pField, strBudget);
        QTest::keyClick(pField, Qt::Key_Return);
    }

    // The budget panel asks about the page's state and shows what the library answers.
    void VerifyBudgetFigures(int64_t llGoldLeft, int nTarget) {
        QTRY_VERIFY_WITH_TIMEOUT(!Budget()->IsSolving(), kWaitGuardMs);
        const ReinforceModel& m = m_pDlg->ReinforcePage()->Model();
        BudgetRequest request;
        request.range.first.gearSelection = m_pDlg->ReinforcePage()->m_comboGear.GetCurSel();
        request.range.first.state = {m.m_nLevel, m.m_llBaseRate, m.m_llArtisanEnergy, m.m_bSpecial};
        request.range.toLevel = nTarget;
        request.range.first.prices = m.m_prices;
        request.range.first.choice = RequestOf(*m_pDlg->ReinforcePage()).choice;
        QCOMPARE(Budget()->CurrentQuestion(), (BudgetPanel::Question{request, llGoldLeft}));

        // The chart's row of budgets starts at the cheapest first attempt.
        const auto& series = Budget()->findChild<LineChart*>("budgetChart")->GetSeries();
        QCOMPARE(series.size(), std::size_t{3});
        std::vector<int64_t> budgets;
        for (const QPointF& point : series.back().points)
            budgets.push_back(static_cast<int64_t>(point.x()));
        const std::vector<FixedPlanOdds> plans = FixedPlansFrom(request);
        QCOMPARE(budgets.front(), BudgetRow(plans, 2).front());
        BudgetQuestion question;
        question.request = request;
        question.budget = llGoldLeft;
        question.curvePoints = BudgetPanel::kCurvePoints;
        question.curveReach = llGoldLeft;
        const BudgetSolution solution = SolveBudget(question);
        const BudgetAnswer& answer = *solution.answer;
        const BudgetCurve& curve = *solution.curve;
        QCOMPARE(curve.budgets, budgets);

        QCOMPARE(Budgeted("budgetMessage"), QString());
        QCOMPARE(Budgeted("goldLeft"), QString::number(llGoldLeft));
        QCOMPARE(Budgeted("maxChance.chance"), ChanceText(answer.maxChance.chance));
        for (const PlanChance& other : answer.plans) {
            if (other.choice == request.range.first.choice)
                QCOMPARE(Budgeted("current.chance"), ChanceText(other.chance));
            if (other.choice.plan == SolarPlan::Best)
                QCOMPARE(Budgeted("best.chance"), ChanceText(other.chance));
        }
        if (answer.maxChance.attempt)
            QVERIFY(Budgeted("maxChance.next").startsWith(CountsText(answer.maxChance.counts)));
        for (std::size_t i = 0; i < curve.budgets.size(); ++i)
            QCOMPARE(series.back().points[i],
                     QPointF(static_cast<double>(curve.budgets[i]), curve.maxChance[i].low));
        QCOMPARE(Budget()->findChild<LineChart*>("budgetChart")->Mark(),
                 std::optional<double>(static_cast<double>(llGoldLeft)));
    }

    void OpenWindow() {
        // Sends the menu command directly, so tests that are not about the key or the menu do not
        // depend on either.
        m_pDlg->OnSysCommand(kIdmAnalysis, 0);
        QVERIFY(Window() && Window()->isVisible());
    }

    // The reinforcement panel shows the exact odds of the page's state.
    void VerifyReinforceFigures() {
        const CReinforceSimulator& page = *m_pDlg->ReinforcePage();
        const LevelRequest request = RequestOf(page);
        // Both requests share level, rates and prices and differ only in the choice of materials,
        // so any gap between the two columns comes from the plan.
        LevelRequest bestRequest = request;
        bestRequest.choice = {SolarPlan::Best, {}};
        const LevelOdds current = AnalyseLevel(request);
        const LevelOdds best = AnalyseLevel(bestRequest);

        QCOMPARE(Reinforced("message"), QString());
        QVERIFY(Reinforced("state").startsWith(
            QString("+%1 → +%2 · ").arg(page.Model().m_nLevel).arg(page.Model().m_nLevel + 1)));
        QCOMPARE(Reinforced("current.nextChance"),
                 QString::fromStdString(FormatBasisPoints(current.attempts.front().chance)));
        // The two columns use the same label names behind different prefixes, such as
        // "current.gold90" and "best.gold90", so one loop checks both.
        for (const auto& [szColumn, pOdds] :
             {std::pair{"current.", &current}, std::pair{"best.", &best}}) {
            const QString column(szColumn);
            const LevelOdds& odds = *pOdds;
            const SolarCounts& next = odds.attempts.front().counts;
            QCOMPARE(Shown(Window()->ReinforcePanel(), column + "nextCounts"),
                     QString("%1/%2/%3").arg(next.grace).arg(next.blessing).arg(next.protection));
            // The expected gold is a fractional average, and the label shows it rounded to whole
            // gold.
            QCOMPARE(Shown(Window()->ReinforcePanel(), column + "expectedGold"),
                     QString::number(std::llround(odds.expectedGold)));
            // The second entry of goldFor is the one shown under gold90.
            QCOMPARE(Shown(Window()->ReinforcePanel(), column + "gold90"),
                     QString::number(odds.goldFor[1]));
            QCOMPARE(Shown(Window()->ReinforcePanel(), column + "pityAttempt"),
                     QString("%1번째").arg(odds.lastAttempt));
        }
        // The best plan may not cost more on average than the page's own. When both plans
        // coincide, their sums can still differ by rounding, and the tiny factor allows for that.
        QVERIFY(best.expectedGold <= current.expectedGold * (1 + 1e-12));
        const auto& series =
            Window()->ReinforcePanel()->findChild<LineChart*>("chart")->GetSeries();
        QCOMPARE(series.size(), std::size_t{2});
        // The order of the series matters: the page's own plan comes first, the best plan second.
        QCOMPARE(series[0].points, Cumulative(current));
        QCOMPARE(series[1].points, Cumulative(best));
    }

private slots:
    void init() { OpenMainWindow(); }

    void cleanup() {
        QVERIFY(m_pSession->draws.Error().empty());
        QCOMPARE(m_pSession->draws.Pending(), std::size_t{0});
        CloseMainWindow();
    }

    // The hook the window follows the pages by: after the initialisation and
    // each handler, never for a click nothing handles, and no longer once its
    // context is gone.
    void observersRunAfterHandlers() {
        CStoneSimulator page;
        std::vector<std::string> seen;
        auto pContext = std::make_unique<QObject>();
        page.AddHandledObserver(pContext.get(),
                                [&] { seen.push_back(page.Model().m_strStoneLog); });
        page.Create(nullptr);
        // Creating the page has called the observer once, with the log still empty.
        QCOMPARE(seen, std::vector<std::string>{""});
        page.show();
        Type(page, IDC_STONE_SLOTS, "2");
        // Typing alone adds no entry. The apply and the facet click below add one each, which
        // brings the count from 1 to 3.
        QCOMPARE(seen.size(), std::size_t{1});
        Click(page, IDC_STONE_APPLY);
        m_pSession->draws.Push(0);
        Click(page, IDC_FACET1);
        QCOMPARE(seen.size(), std::size_t{3});
        QVERIFY(!seen.back().empty());  // run once the handler had finished
        // Destroying the context must end the observation, so the reset click leaves the count at
        // 3.
        pContext.reset();
        Click(page, IDC_STONE_RESET);
        QCOMPARE(seen.size(), std::size_t{3});
    }

    void opensOnceFromF2AndTheMenu() {
        QVERIFY(!Window());
        m_pDlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get(), kWaitGuardMs));
        QTest::keyClick(m_pDlg.get(), Qt::Key_F2);
        AnalysisWindow* pWindow = Window();
        QVERIFY(pWindow && pWindow->isVisible());
        QCOMPARE(pWindow->windowTitle(), "확률 분석");
        QVERIFY(pWindow->isWindow());

        pWindow->close();
        QVERIFY(!pWindow->isVisible());
        QList<QAction*> actions = m_pDlg->SystemMenu()->actions();
        QCOMPARE(actions.back()->text(), "확률 분석(&P)");
        actions.back()->trigger();
        QCOMPARE(Window(), pWindow);
        QVERIFY(pWindow->isVisible());

        // Every command of its block opens the same window; none is modal.
        for (unsigned nID = kIdmAnalysis; nID <= kIdmAnalysis + 0xF; ++nID) {
            pWindow->hide();
            m_pDlg->OnSysCommand(nID, 0);
            QCOMPARE(Window(), pWindow);
            QVERIFY(pWindow->isVisible());
        }
        QVERIFY(m_pSession->host.ModalCaptions().empty());
        QVERIFY(m_pDlg->isVisible());
    }

    // The same actions on two main windows, one with the analysis window
    // open, refreshed, closed and opened again between them, leave both in
    // the same state: the window only reads the pages.
    void leavesThePagesAsTheyWere() {
        CVelmoraSimulatorDlg twin;
        twin.Create(nullptr);
        QCoreApplication::processEvents();
        OpenWindow();
        // The two windows must agree before the first step, or a later difference could not be
        // blamed on that step.
        QCOMPARE(PageState(*m_pDlg), PageState(twin));

        // The order matters: the stone steps follow the switch to tab 1, and the stone is applied
        // before its facets are cut. The list mixes failed and successful attempts, toggles and a
        // last level of 25, where the panel has nothing to compute, so refusals are covered as
        // well.
        const std::vector<Step> steps = {
            ChooseWeapon(),       SetPrices(),       Attempt(9999),     ClickOn(IDC_SPECIAL),
            DragGrace(5),         Attempt(9999),     ChangeLevel("15"), ClickOn(IDC_SPECIAL),
            ClickOn(IDC_FIX_MAX), Attempt(9999),     Attempt(0),        SelectTab(1),
            ApplyStone("3"),      Facet(1, true),    Facet(3, false),   SelectTab(2),
            SelectTab(0),         ChangeLevel("25"),
        };
        for (const Step& step : steps) {
            step(*m_pDlg);
            step(twin);
            // Comparing after the step, after the refresh and close, and after reopening shows
            // which of these actions made the windows differ.
            QCOMPARE(PageState(*m_pDlg), PageState(twin));
            Window()->ReinforcePanel()->Refresh();
            Window()->StonePanel()->Refresh();
            Window()->close();
            QCOMPARE(PageState(*m_pDlg), PageState(twin));
            OpenWindow();
            QCOMPARE(PageState(*m_pDlg), PageState(twin));
        }
        // None of the steps may have brought up a message box.
        QVERIFY(m_pSession->host.Messages().empty());
    }

    // After each handler the panel shows the odds of the page's new state.
    void followsTheReinforcementPage() {
        OpenWindow();
        // With no gear chosen the panel asks for a weapon or armour and shows a dash in place of
        // the figures.
        QVERIFY(Reinforced("message").contains("무기 또는 방어구"));
        QCOMPARE(Reinforced("best.expectedGold"), QString(kDash));
        ChooseWeapon()(*m_pDlg);
        VerifyReinforceFigures();
        SetPrices()(*m_pDlg);
        VerifyReinforceFigures();
        QCOMPARE(Reinforced("current.nextChance"), "60.00%");

        // A failed attempt at 60 % brings the energy to 27.90 % and the base rate up a step.
        Attempt(9999)(*m_pDlg);
        VerifyReinforceFigures();
        QVERIFY(Reinforced("state").contains("장인의 기운 27.90%"));
        QCOMPARE(Reinforced("current.nextChance"), "66.00%");

        ChangeLevel("12")(*m_pDlg);
        VerifyReinforceFigures();
        QVERIFY(Reinforced("state").contains("+12 → +13"));
        // The 27.90 % gathered by the failed attempt belonged to the old level, so a change of
        // level starts again from zero.
        QVERIFY(Reinforced("state").contains("장인의 기운 0.00%"));

        // Read before the special option is switched on, so the last check can tell that the cost
        // really moved.
        const QString before = Reinforced("current.expectedGold");
        ClickOn(IDC_SPECIAL)(*m_pDlg);
        VerifyReinforceFigures();
        QCOMPARE(Reinforced("current.special"), "사용");
        QVERIFY(Reinforced("current.expectedGold") != before);

        // The page reads a price typed but not applied when it comes back into view.
        Type(Reinforce(*m_pDlg), IDC_PRICE_METALLURGY, "90000");
        SelectTab(1)(*m_pDlg);
        SelectTab(0)(*m_pDlg);
        QCoreApplication::processEvents();
        QCOMPARE(m_pDlg->ReinforcePage()->Model().m_prices.metallurgy, 90000);
        VerifyReinforceFigures();

        DragGrace(4)(*m_pDlg);
        VerifyReinforceFigures();
        QVERIFY(Reinforced("setting").contains("은총 4 · 축복 0 · 가호 0"));
        // The slider still stands at 4, but fixing the maximum takes precedence over the counts in
        // the request as well as in the text shown.
        ClickOn(IDC_FIX_MAX)(*m_pDlg);
        VerifyReinforceFigures();
        QVERIFY(Reinforced("setting").contains("최댓값 고정"));
    }

    void refusesWhereNothingCanBeComputed_data() {
        // An empty message marks a row where the odds must be computed. The rows sit on both sides
        // of the limits: 5 and 25 are refused, 6 and 24 are accepted. The row without gear uses
        // level 10, so only the missing gear can cause its refusal.
        QTest::addColumn<bool>("chooseGear");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
        QTest::newRow("no gear") << false << "10"
                                 << "무기 또는 방어구";
        QTest::newRow("+25") << true << "25"
                             << "+25에 도달";
        QTest::newRow("+40") << true << "40"
                             << "+25에 도달";
        QTest::newRow("+5") << true << "5"
                            << "+6부터 +24까지";
        QTest::newRow("+24") << true << "24"
                             << "";
        QTest::newRow("+6") << true << "6"
                            << "";
    }

    void refusesWhereNothingCanBeComputed() {
        QFETCH(bool, chooseGear);
        QFETCH(QString, level);
        QFETCH(QString, message);
        OpenWindow();
        if (chooseGear) ChooseWeapon()(*m_pDlg);
        ChangeLevel(level.toStdString())(*m_pDlg);
        if (message.isEmpty()) {
            VerifyReinforceFigures();
            return;
        }
        // On failure this prints the message actually shown, which a plain check would leave out.
        QVERIFY2(Reinforced("message").contains(message), qPrintable(Reinforced("message")));
        for (const char* szName : {"current.nextChance", "best.expectedGold", "best.pityChance"})
            QCOMPARE(Reinforced(szName), QString(kDash));
        // A refusal must also empty the chart, or an earlier curve would stand beside the message.
        QVERIFY(Window()->ReinforcePanel()->findChild<LineChart*>("chart")->GetSeries().empty());
    }

    void budgetFiguresFollowThePage() {
        OpenWindow();
        SetPrices()(*m_pDlg);
        ChooseWeapon()(*m_pDlg);
        Window()->ReinforcePanel()->ShowBudget();
        QVERIFY(Budgeted("budgetMessage").contains("예산"));
        EnterBudget("abc");
        QVERIFY(Budgeted("budgetMessage").contains("정수"));
        QCOMPARE(Budgeted("maxChance.chance"), kDash);

        EnterBudget("20,000");
        VerifyBudgetFigures(20000, 7);
        const int64_t llCost = m_pDlg->ReinforcePage()->Model().m_llAttemptCost;
        Attempt(9999)(*m_pDlg);
        VerifyBudgetFigures(20000 - llCost, 7);

        // A new level brings a new target; the gold spent so far stays spent.
        ChangeLevel("12")(*m_pDlg);
        VerifyBudgetFigures(20000 - llCost, 13);
        const int64_t llBudget = 30 * m_pDlg->ReinforcePage()->Model().m_llAttemptCost;
        EnterBudget(QString::number(llBudget));
        VerifyBudgetFigures(llBudget, 13);
        Budget()->findChild<QSpinBox*>("target")->setValue(14);
        VerifyBudgetFigures(llBudget, 14);
        // More than the page could spend: the plan is sure of the target.
        EnterBudget("1000000000");
        VerifyBudgetFigures(1000000000, 14);
        QCOMPARE(Budgeted("maxChance.chance"), "100%");
    }

    // The tool's --budget reads the same table (its tests replay it): one
    // rule for digit groups.
    void budgetFieldReadsDigitGroupsAsTheToolDoes_data() {
        QTest::addColumn<int>("index");
        // Each row passes an index into the table and is named after the typed text, so a failure
        // shows the input itself.
        for (std::size_t i = 0; i < std::size(numbers::kGoldCases); ++i)
            QTest::newRow(numbers::kGoldCases[i].typed) << static_cast<int>(i);
    }

    void budgetFieldReadsDigitGroupsAsTheToolDoes() {
        QFETCH(int, index);
        const numbers::GoldCase& c = numbers::kGoldCases[index];
        OpenWindow();
        SetPrices()(*m_pDlg);
        ChooseWeapon()(*m_pDlg);
        Window()->ReinforcePanel()->ShowBudget();
        EnterBudget(QString::fromUtf8(c.typed));
        const std::optional<BudgetPanel::Question> question = Budget()->CurrentQuestion();
        if (c.gold < 0) {
            QVERIFY(!question);
            const char* szSays = *c.typed ? "정수" : "예산을";
            QVERIFY2(Budgeted("budgetMessage").contains(QString::fromUtf8(szSays)),
                     qPrintable(Budgeted("budgetMessage")));
        } else {
            QVERIFY(question);
            QCOMPARE(question->goldLeft, c.gold);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!Budget()->IsSolving(), kWaitGuardMs);
    }

    // The pity attempt at +23 comes after 221 failures, as full energy makes it certain.
    void pityAttemptAtTheTop() {
        OpenWindow();
        ChooseWeapon()(*m_pDlg);
        ChangeLevel("23")(*m_pDlg);
        VerifyReinforceFigures();
        QCOMPARE(Reinforced("current.pityAttempt"), "222번째");
    }

    void showsThePanelOfThePageInView() {
        OpenWindow();
        QCOMPARE(Window()->CurrentPanel(), Window()->ReinforcePanel());
        SelectTab(1)(*m_pDlg);
        QCOMPARE(Window()->CurrentPanel(), Window()->StonePanel());
        StoneAnalysisPanel* pStone = Window()->StonePanel();
        QVERIFY(Shown(pStone, "message").contains("적용"));
        ApplyStone("3")(*m_pDlg);
        // Three attempts cannot reach the first row's 7/7: nothing to gain yet.
        QVERIFY(Shown(pStone, "message").contains("얻을 수 있는 가치가 없어"));
        // Lowers the first target to one success on each of the first two lines and at most one on
        // the third, which a stone with three slots can reach.
        for (const char* szName : {"target1.min1", "target1.min2", "target1.max3"})
            pStone->findChild<QSpinBox*>(szName)->setValue(1);
        QVERIFY(Shown(pStone, "message").isEmpty());
        const QString fresh = Shown(pStone, "expectedValue");
        Facet(1, true)(*m_pDlg);
        // Kept for the end of the test: after the window is reopened the same stone must still
        // give this value.
        const QString goal = Shown(pStone, "expectedValue");
        QVERIFY(goal != fresh && goal != kDash);

        SelectTab(2)(*m_pDlg);  // "각인" has no page: the stone page stays in view
        QCOMPARE(Window()->CurrentPanel(), Window()->StonePanel());
        SelectTab(0)(*m_pDlg);
        QCOMPARE(Window()->CurrentPanel(), Window()->ReinforcePanel());

        // Opened while the stone page is in view, it shows the stone panel at once.
        Window()->close();
        SelectTab(1)(*m_pDlg);
        OpenWindow();
        QCOMPARE(Window()->CurrentPanel(), Window()->StonePanel());
        QCOMPARE(Shown(pStone, "expectedValue"), goal);
    }
};

// QTEST_MAIN runs the private slots, with init and cleanup around each test and each data row. The
// class is declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
