#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EverydayPrices.h"
#include "ScriptedWindow.h"
#include "SolveGate.h"
#include "WaitGuard.h"
#include "reinforce/budget/BudgetCurve.h"
#include "ui/AnalysisFormat.h"
#include "ui/AnalysisWindow.h"
#include "ui/BudgetPanel.h"
#include "ui/BudgetSeries.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ChartSteps.h"
#include "ui/ChartTicks.h"
#include "ui/LineChart.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/ReinforcePageTemplate.h"
#include "ui/ShellTemplates.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

using Points = std::vector<QPointF>;

// A solve the test holds back: it waits until the test opens the gate, or,
// when it heeds the stop, until it is asked to stop; then it solves for real.
BudgetPanel::Solver HeldSolver(std::shared_ptr<Gate> pGate, bool bHeedsStop) {
    return [pGate, bHeedsStop](const BudgetPanel::Question& question,
                               const BudgetPanel::Progress& progress, std::stop_token stop) {
        // A plain condition variable knows nothing of stop tokens, so this callback wakes the wait
        // when a stop is asked for. It takes the mutex first, or the wake could fall between the
        // waiter's check and its sleep and be lost. It must be set up before the lock below: if
        // the stop was already requested, the callback runs at once on this thread and would
        // deadlock on a mutex already held.
        const std::stop_callback wake(stop, [&] {
            const std::lock_guard wakeLock(pGate->mutex);
            pGate->changed.notify_all();
        });
        std::unique_lock lock(pGate->mutex);
        ++pGate->entered;
        // With bHeedsStop false a stop wakes the wait but doesn't satisfy it, so the solve stays
        // held until the gate opens.
        pGate->changed.wait(lock,
                            [&] { return pGate->bOpen || (bHeedsStop && stop.stop_requested()); });
        // Recorded whether or not the solve heeds the stop, so a test can also check that a
        // heedless solve was asked to end.
        pGate->bStopSeen = stop.stop_requested();
        ++pGate->left;
        // Released before the real solve, which may be long; otherwise the counters, Open() and
        // the stop callback would block until it was done.
        lock.unlock();
        return BudgetPanel::Solve(question, progress, stop);
    };
}

// A solve that tells, one at a time, the progress figures the test hands it,
// heedless of any stop, and solves for real once the test lets it finish.
struct Teller {
    std::mutex mutex;
    std::condition_variable changed;
    // Figures wait here in the order they were handed over and are told first in, first out.
    std::deque<double> handed;
    // Goes up after the progress call has returned, so a count of 4 means that the fourth figure
    // has already been passed to the panel.
    int told = 0;
    // Ends the telling once the queue is empty; figures handed over before it are still told.
    bool bFinish = false;

    void Hand(double fraction) {
        const std::lock_guard lock(mutex);
        handed.push_back(fraction);
        changed.notify_all();
    }
    void Finish() {
        const std::lock_guard lock(mutex);
        bFinish = true;
        changed.notify_all();
    }
    int Told() {
        const std::lock_guard lock(mutex);
        return told;
    }
};

// Each budget's solve has a teller of its own.
BudgetPanel::Solver TellingSolver(std::map<int64_t, std::shared_ptr<Teller>> tellers) {
    // The map is copied into the solver but its pointers are shared, so the test and the solve use
    // the same tellers. A budget with no entry makes at() throw.
    return [tellers](const BudgetPanel::Question& question, const BudgetPanel::Progress& progress,
                     std::stop_token stop) {
        Teller& teller = *tellers.at(question.goldLeft);
        std::unique_lock lock(teller.mutex);
        for (;;) {
            teller.changed.wait(lock, [&] { return teller.bFinish || !teller.handed.empty(); });
            // An empty queue after the wait means that bFinish ended it, as the wait returns for
            // one of those two reasons.
            if (teller.handed.empty()) break;
            const double fraction = teller.handed.front();
            teller.handed.pop_front();
            // Called with the mutex held, so Hand() and Told() block meanwhile. A progress
            // function that waited for the test's thread could therefore deadlock here.
            progress(fraction);
            ++teller.told;
        }
        lock.unlock();
        // The real solve gets an empty progress function, so the bar moves by the handed figures
        // alone. The stop is passed on, so a superseded solve can still end early here.
        return BudgetPanel::Solve(question, {}, stop);
    };
}

}  // namespace

class BudgetPanelTest : public ScriptedWindowTest {
    Q_OBJECT

private:
    void ChangeLevel(const std::string& strLevel) {
        QVERIFY(Bound<ButtonCtrl>(Page(), IDC_CHANGE_LEVEL).UserClick());
        QVERIFY(Bound<EditCtrl>(Page(), IDC_LEVEL).UserType(strLevel));
        QVERIFY(Bound<ButtonCtrl>(Page(), IDC_CHANGE_LEVEL).UserClick());
    }
    // Weapon gear at +12 with everyday prices.
    void PreparePage() {
        Page().m_comboGear.UserSelect(0);
        TypeEverydayPrices(Page());
        ChangeLevel("12");
    }

    // A missing label yields a text with its name rather than a null dereference, so a failed
    // comparison says which label was not found.
    static QString Shown(const BudgetPanel& panel, const char* szName) {
        const QLabel* pLabel = panel.findChild<QLabel*>(szName);
        return pLabel ? pLabel->text() : QString("(no label %1)").arg(szName);
    }
    // Sends real key presses and Return, unlike EnterBudget(), so the field's own handling of
    // input is tested too.
    static void Type(BudgetPanel& panel, const QString& strBudget) {
        auto* pField = panel.findChild<QLineEdit*>("budget");
        pField->clear();
        QTest::keyClicks(pField, strBudget);
        QTest::keyClick(pField, Qt::Key_Return);
    }
    // True when both the figures and the chart are enabled; its negation therefore holds as soon
    // as either one is greyed.
    static bool FiguresEnabled(const BudgetPanel& panel) {
        return panel.findChild<QGroupBox*>("figures")->isEnabled() &&
               panel.findChild<LineChart*>("budgetChart")->isEnabled();
    }
    // isVisibleTo() asks whether the bar would show if the panel did, so the answer doesn't depend
    // on the panel itself being on screen.
    static bool ProgressShown(const BudgetPanel& panel) {
        return panel.findChild<QProgressBar*>("solveProgress")->isVisibleTo(&panel);
    }

    // How many pixels of the chart are close to the colour.
    static int PixelsOf(const QImage& image, const QColor& colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Adds up the differences of the three channels, which lets slightly blended edge
                // pixels count. Off by 7 in each channel gives 21 and counts; off by 8 in each
                // gives 24 and doesn't.
                if (std::abs(pixel.red() - colour.red()) +
                        std::abs(pixel.green() - colour.green()) +
                        std::abs(pixel.blue() - colour.blue()) <
                    24)
                    ++count;
            }
        return count;
    }

private slots:
    void init() {
        OpenMainWindow();
        PreparePage();
    }

    void cleanup() { CloseMainWindow(); }

    // Between two budgets of the row the chance is at least the lower
    // budget's and at most the higher one's.
    void stepsThroughBudgets_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<Points>("below");
        QTest::addColumn<Points>("above");
        QTest::newRow("none") << Points{} << Points{} << Points{};
        QTest::newRow("one budget") << Points{{5, 0.5}} << Points{{5, 0.5}} << Points{{5, 0.5}};
        // Three budgets make five points, one corner being added between each pair. Below keeps
        // 0.1 from 10 to 20 and jumps to 0.3 there; above jumps to 0.3 already at 10 and then runs
        // flat to 20.
        QTest::newRow("rising") << Points{{10, 0.1}, {20, 0.3}, {40, 0.9}}
                                << Points{{10, 0.1}, {20, 0.1}, {20, 0.3}, {40, 0.3}, {40, 0.9}}
                                << Points{{10, 0.1}, {10, 0.3}, {20, 0.3}, {20, 0.9}, {40, 0.9}};
        // Equal neighbours still get their corner, so a point may appear twice, as {7, 0} does
        // below and {0, 0} above. The number of points thus depends on the number of budgets
        // alone.
        QTest::newRow("flat then certain")
            << Points{{0, 0.0}, {7, 0.0}, {9, 1.0}}
            << Points{{0, 0.0}, {7, 0.0}, {7, 0.0}, {9, 0.0}, {9, 1.0}}
            << Points{{0, 0.0}, {0, 0.0}, {7, 0.0}, {7, 1.0}, {9, 1.0}};
    }
    void stepsThroughBudgets() {
        QFETCH(Points, points);
        QFETCH(Points, below);
        QFETCH(Points, above);
        QCOMPARE(StepsBelow(points), below);
        QCOMPARE(StepsAbove(points), above);
    }

    void axisTicksAreRound_data() {
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("largest");
        QTest::addColumn<int>("most");
        QTest::addColumn<std::vector<double>>("ticks");
        // Ticks are multiples of the step that lie inside the range, so neither end need carry
        // one. Steps of 5000 give four ticks here, while steps of 2000 would give ten, from 4000
        // to 22000, where at most five are allowed.
        QTest::newRow("budget row")
            << 2526.0 << 22734.0 << 5 << std::vector<double>{5000, 10000, 15000, 20000};
        QTest::newRow("twenty apart")
            << 0.0 << 100.0 << 6 << std::vector<double>{0, 20, 40, 60, 80, 100};
        // Steps of 20 would need six ticks, one more than allowed, so the next round step, 50, is
        // taken.
        QTest::newRow("fifty apart") << 0.0 << 100.0 << 5 << std::vector<double>{0, 50, 100};
        QTest::newRow("a billion") << 0.0 << 1e9 << 4 << std::vector<double>{0, 5e8, 1e9};
        // There is room for ten ticks, and steps of 0.5 would need only seven, but the step
        // doesn't go below 1.
        QTest::newRow("whole steps only") << 0.0 << 3.0 << 10 << std::vector<double>{0, 1, 2, 3};
        QTest::newRow("one value") << 7.0 << 7.0 << 3 << std::vector<double>{7};
        // Steps of 2 would give four ticks, 102 to 108, and steps of 10 none at all; steps of 5
        // give the one that fits.
        QTest::newRow("one round value") << 101.0 << 109.0 << 1 << std::vector<double>{105};
        // Steps of 2 give 102 and 104, one too many, and steps of 5 give nothing, so the axis goes
        // without ticks rather than over the limit.
        QTest::newRow("two where one fits") << 101.0 << 104.0 << 1 << std::vector<double>{};
        QTest::newRow("no room") << 0.0 << 100.0 << 0 << std::vector<double>{};
    }
    void axisTicksAreRound() {
        QFETCH(double, least);
        QFETCH(double, largest);
        QFETCH(int, most);
        QFETCH(std::vector<double>, ticks);
        QCOMPARE(AxisTicks(least, largest, most), ticks);
    }

    void goldIsGrouped_data() {
        QTest::addColumn<qlonglong>("gold");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "0";
        QTest::newRow("three digits") << 999LL << "999";
        QTest::newRow("four digits") << 1000LL << "1,000";
        QTest::newRow("seven digits") << 1620000LL << "1,620,000";
        // Six digits after the sign: the sign must not count as a digit, or a comma would follow
        // it directly.
        QTest::newRow("negative") << -123456LL << "-123,456";
        QTest::newRow("64-bit limit")
            << std::numeric_limits<qlonglong>::max() << "9,223,372,036,854,775,807";
    }
    void goldIsGrouped() {
        QFETCH(qlonglong, gold);
        QFETCH(QString, text);
        QCOMPARE(GroupedText(gold), text);
    }

    // The setting, the policy and the plan as steps, none wider than the one
    // before and the plan's dashed; the plan's bracket a band named in the legend.
    void budgetSeries_data() {
        QTest::addColumn<bool>("exact");
        QTest::newRow("bracketed") << false;
        QTest::newRow("exact") << true;
    }
    void budgetSeries() {
        QFETCH(bool, exact);
        // Placed second among the choices below, so its line has to be found by matching the
        // choice rather than by taking the first plan.
        const MaterialChoice setting{SolarPlan::Fixed, {1, 0, 0}};
        BudgetCurve curve;
        curve.budgets = {100, 200, 300};
        // Low and high differ at every budget. The exact row gets the same numbers, so it is the
        // flag, not equal ends, that must remove the band.
        curve.maxChance = {{0.1, 0.2}, {0.4, 0.5}, {0.9, 1.0}};
        curve.choices = {{SolarPlan::None, {}}, setting, {SolarPlan::Best, {}}};
        // One plan for each choice, in the same order: the second belongs to the setting and the
        // third to SolarPlan::Best, which supplies the policy's line. The first, for
        // SolarPlan::None, must not be drawn.
        curve.plans = {{{0.0, 0.0}, {0.1, 0.1}, {0.2, 0.2}},
                       {{0.05, 0.05}, {0.3, 0.3}, {0.6, 0.6}},
                       {{0.1, 0.1}, {0.4, 0.4}, {0.9, 0.9}}};
        const std::vector<LineChart::Series> series = BudgetSeries(curve, setting, exact);
        QCOMPARE(series.size(), std::size_t{3});
        QCOMPARE(series[0].strName, Utf8("현재 설정"));
        QCOMPARE(series[0].points, (Points{{100, 0.05}, {200, 0.3}, {300, 0.6}}));
        QCOMPARE(series[1].strName, Utf8("기대 골드 최소 정책"));
        QCOMPARE(series[1].points, (Points{{100, 0.1}, {200, 0.4}, {300, 0.9}}));
        QCOMPARE(series[2].strName, Utf8("최대 확률 계획"));
        // The low ends of maxChance; the high ends 0.2, 0.5 and 1.0 go to the band instead. The
        // points equal the policy's, so the names checked here are what tell the two lines apart.
        QCOMPARE(series[2].points, (Points{{100, 0.1}, {200, 0.4}, {300, 0.9}}));
        for (const LineChart::Series& line : series) {
            QVERIFY(line.bSteps);
            QVERIFY(!line.strName.contains(Utf8("최적")));
        }
        // Later lines are drawn over earlier ones, so a line wider than its successor still shows
        // at the edges where they coincide.
        QVERIFY(series[0].dWidth > series[1].dWidth && series[1].dWidth >= series[2].dWidth);
        QCOMPARE(series[2].style, Qt::DashLine);
        const std::vector<double> upper =
            exact ? std::vector<double>{} : std::vector<double>{0.2, 0.5, 1.0};
        QCOMPARE(series[2].upper, upper);
        QCOMPARE(series[2].strBandName.isEmpty(), exact);
        QVERIFY(series[0].upper.empty() && series[1].upper.empty());
    }

    // The policy's line drawn under the plan's shows beside it where the two
    // are the same; greyed, the chart shows neither colour.
    void bothLinesShowWhereTheyMeet_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("current") << true;
        QTest::newRow("greyed") << false;
    }
    void bothLinesShowWhereTheyMeet() {
        QFETCH(bool, enabled);
        BudgetCurve curve;
        curve.budgets = {1000, 2000, 3000, 4000};
        curve.maxChance = {{0.2, 0.2}, {0.5, 0.5}, {0.7, 0.7}, {1.0, 1.0}};
        curve.choices = {{SolarPlan::Best, {}}};
        // The plan of the one choice, Best, equals maxChance, so the policy's line and the plan's
        // coincide at every budget.
        curve.plans = {curve.maxChance};
        std::vector<LineChart::Series> series = BudgetSeries(curve, {SolarPlan::Max, {}}, true);
        // Takes the series by reference, so the calls after the loop below draw the shortened
        // lines. A new chart each time keeps nothing from the last drawing, and grab() paints it
        // without showing a window.
        auto pixels = [&](const QColor& colour) {
            LineChart chart(Utf8("예산 (골드)"));
            chart.resize(420, 260);
            chart.SetSeries(series);
            chart.setEnabled(enabled);
            return PixelsOf(chart.grab().toImage(), colour);
        };
        const int policy = pixels(kBestColour);
        const int plan = pixels(kMaxChanceColour);
        // What the legend alone holds of each, with the lines gone.
        for (LineChart::Series& line : series) line.points = {{1000, 0.0}};
        const int least = 50;
        // Comparing with the flag tests both ways: an enabled chart must gain over 50 pixels of
        // the colour from its line, and a greyed one must not.
        QCOMPARE(policy > pixels(kBestColour) + least, enabled);
        QCOMPARE(plan > pixels(kMaxChanceColour) + least, enabled);
    }

    // While a new question is solved the figures of the one before stay,
    // greyed; they come back with the new answer.
    void figuresGreyWhileSolving() {
        auto pGate = std::make_shared<Gate>();
        BudgetPanel panel(Page().Model(), nullptr, HeldSolver(pGate, false));
        panel.EnterBudget(9000);
        QVERIFY(panel.IsSolving());
        QVERIFY(!FiguresEnabled(panel));
        pGate->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(FiguresEnabled(panel));
        const QString firstChance = Shown(panel, "maxChance.chance");
        QVERIFY(firstChance != Utf8(kDash));
        QCOMPARE(Shown(panel, "goldLeft"), "9000");

        pGate->Close();
        panel.EnterBudget(4000);
        QVERIFY(panel.IsSolving());
        QVERIFY(!FiguresEnabled(panel));
        QCOMPARE(Shown(panel, "maxChance.chance"), firstChance);
        QCOMPARE(Shown(panel, "goldLeft"), "9000");
        pGate->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(FiguresEnabled(panel));
        QCOMPARE(Shown(panel, "goldLeft"), "4000");
        QVERIFY(Shown(panel, "maxChance.chance") != firstChance);
        // The same question again is not solved again.
        panel.Refresh();
        QVERIFY(!panel.IsSolving());
        QCOMPARE(pGate->Entered(), 2);
    }

    // A long solve shows a bar whose button stops it; the figures make way
    // for a message, and only an edit of the fields asks again.
    void progressBarCancels() {
        auto pGate = std::make_shared<Gate>();
        BudgetPanel panel(Page().Model(), nullptr, HeldSolver(pGate, true));
        panel.show();
        panel.EnterBudget(9000);
        QVERIFY(!ProgressShown(panel));
        QTRY_VERIFY_WITH_TIMEOUT(ProgressShown(panel), kWaitGuardMs);
        QTest::mouseClick(panel.findChild<QPushButton*>("cancelSolve"), Qt::LeftButton);
        QVERIFY(!panel.IsSolving());
        QVERIFY(!ProgressShown(panel));
        QVERIFY(FiguresEnabled(panel));
        QVERIFY(Shown(panel, "budgetMessage").contains(Utf8("취소")));
        QCOMPARE(Shown(panel, "maxChance.chance"), Utf8(kDash));
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Left(), 1, kWaitGuardMs);
        QVERIFY(pGate->StopSeen());

        // The page moving on asks anew; coming back to the question cancelled
        // drops that solve, once under way, rather than show its answer as this one's.
        ChangeLevel("13");
        panel.Refresh();
        QVERIFY(panel.IsSolving());
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Entered(), 2, kWaitGuardMs);
        ChangeLevel("12");
        panel.Refresh();
        QVERIFY(!panel.IsSolving());
        QVERIFY(Shown(panel, "budgetMessage").contains(Utf8("취소")));
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Left(), 2, kWaitGuardMs);
        QCoreApplication::processEvents();
        QCOMPARE(Shown(panel, "maxChance.chance"), Utf8(kDash));

        pGate->Open();
        panel.EnterBudget(9000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "goldLeft"), "9000");
        QCOMPARE(Shown(panel, "budgetMessage"), QString());
    }

    // The bar fills with the progress the solve tells and reaches its end;
    // a newer question starts it afresh, and what the solve before still
    // tells never shows.
    void progressBarFills() {
        const std::map<int64_t, std::shared_ptr<Teller>> tellers = {
            {9000, std::make_shared<Teller>()}, {5000, std::make_shared<Teller>()}};
        BudgetPanel panel(Page().Model(), nullptr, TellingSolver(tellers));
        const auto* pBar = panel.findChild<QProgressBar*>("solveProgress");
        panel.EnterBudget(9000);
        QCOMPARE(pBar->value(), pBar->minimum());
        Teller& first = *tellers.at(9000);
        const auto at = [pBar](double fraction) {
            return pBar->minimum() +
                   static_cast<int>(std::lround(fraction * (pBar->maximum() - pBar->minimum())));
        };
        for (const double fraction : {0.25, 0.6, 1.0}) {
            first.Hand(fraction);
            QTRY_COMPARE_WITH_TIMEOUT(pBar->value(), at(fraction), kWaitGuardMs);
        }
        QCOMPARE(pBar->value(), pBar->maximum());
        QVERIFY(pBar->maximum() > pBar->minimum());

        panel.EnterBudget(5000);
        QCOMPARE(pBar->value(), pBar->minimum());
        first.Hand(0.9);
        QTRY_COMPARE_WITH_TIMEOUT(first.Told(), 4, kWaitGuardMs);
        QCoreApplication::processEvents();
        QCOMPARE(pBar->value(), pBar->minimum());
        // Heedless of its stop, the solve before holds the worker until it ends.
        first.Finish();
        Teller& second = *tellers.at(5000);
        second.Hand(0.5);
        QTRY_COMPARE_WITH_TIMEOUT(pBar->value(), at(0.5), kWaitGuardMs);

        second.Finish();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "goldLeft"), "5000");
    }

    // A newer question stops the solve under way, whose answer never shows.
    void newerQuestionSupersedes() {
        auto pGate = std::make_shared<Gate>();
        BudgetPanel panel(Page().Model(), nullptr, HeldSolver(pGate, true));
        panel.EnterBudget(9000);
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Entered(), 1, kWaitGuardMs);
        pGate->Open();
        panel.EnterBudget(5000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "goldLeft"), "5000");
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Left(), 2, kWaitGuardMs);
        QCoreApplication::processEvents();
        QCOMPARE(Shown(panel, "goldLeft"), "5000");
    }

    // The panel goes mid-solve only once its solve has ended, told to stop
    // where it waits; whatever the solve had sent on its way never arrives.
    void closingStopsAndJoinsTheSolve_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("held at the gate") << true;
        QTest::newRow("solving") << false;
    }
    void closingStopsAndJoinsTheSolve() {
        QFETCH(bool, held);
        auto pGate = std::make_shared<Gate>();
        if (!held) pGate->Open();
        auto pPanel =
            std::make_unique<BudgetPanel>(Page().Model(), nullptr, HeldSolver(pGate, true));
        pPanel->EnterBudget(9000);
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Entered(), 1, kWaitGuardMs);
        pPanel.reset();
        QCOMPARE(pGate->Left(), 1);
        QCOMPARE(pGate->StopSeen(), held);
        QCoreApplication::processEvents();
    }

    // Closed, the window drops its solve; opened again, it asks again.
    void closingTheWindowStopsItsSolve() {
        m_pDlg->OnSysCommand(kIdmAnalysis, 0);
        AnalysisWindow* pWindow = m_pDlg->GetAnalysisWindow();
        QVERIFY(pWindow && pWindow->isVisible());
        BudgetPanel& panel = *pWindow->ReinforcePanel()->Budget();
        panel.EnterBudget(9000);
        QVERIFY(panel.IsSolving());
        pWindow->close();
        QVERIFY(!panel.IsSolving());
        QCOMPARE(Shown(panel, "maxChance.chance"), Utf8(kDash));
        m_pDlg->OnSysCommand(kIdmAnalysis, 0);
        QVERIFY(panel.IsSolving());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "goldLeft"), "9000");
    }

    // At the top there is no level left to aim at.
    void targetFollowsTheLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("canChoose");
        QTest::newRow("+12") << "12"
                             << "+13" << true;
        QTest::newRow("+24") << "24"
                             << "+25" << true;
        QTest::newRow("+25") << "25" << Utf8(kDash) << false;
    }
    void targetFollowsTheLevel() {
        QFETCH(QString, level);
        QFETCH(QString, target);
        QFETCH(bool, canChoose);
        auto pGate = std::make_shared<Gate>();
        pGate->Open();
        BudgetPanel panel(Page().Model(), nullptr, HeldSolver(pGate, false));
        panel.EnterBudget(1000);
        for (const std::string& strLevel : {std::string("25"), level.toStdString()}) {
            ChangeLevel(strLevel);
            panel.Refresh();
        }
        const auto* pTarget = panel.findChild<QSpinBox*>("target");
        QCOMPARE(pTarget->text(), target);
        QCOMPARE(pTarget->isEnabled(), canChoose);
        QCOMPARE(panel.CurrentQuestion().has_value(), canChoose);
        if (!canChoose) QVERIFY(Shown(panel, "budgetMessage").contains("+25"));
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
    }

    // A budget that cannot be read is named in the message and stays in its field.
    void budgetRefusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("twenty digits") << "99999999999999999999" << Utf8("너무 큽니다");
        QTest::newRow("past the limit") << "9223372036854775808" << Utf8("너무 큽니다");
        // The commas are in the right places, so this is refused for its size, whereas 1,0,0 below
        // is refused for its form.
        QTest::newRow("grouped past the limit")
            << "9,223,372,036,854,775,808" << Utf8("너무 큽니다");
        QTest::newRow("misplaced commas") << "1,0,0" << Utf8("읽을 수 없습니다");
        QTest::newRow("letters") << "abc" << Utf8("읽을 수 없습니다");
        QTest::newRow("negative") << "-5" << Utf8("읽을 수 없습니다");
        QTest::newRow("fraction") << "12.5" << Utf8("읽을 수 없습니다");
        // The largest 64-bit value is still accepted, one less than the refused
        // 9223372036854775808; an empty message marks the row as valid.
        QTest::newRow("at the limit") << "9223372036854775807" << QString();
    }
    void budgetRefusals() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto pGate = std::make_shared<Gate>();
        // The gate is never opened. At the limit a solve does start, and it ends because
        // destroying the panel asks it to stop.
        BudgetPanel panel(Page().Model(), nullptr, HeldSolver(pGate, true));
        Type(panel, typed);
        QCOMPARE(panel.findChild<QLineEdit*>("budget")->text(), typed);
        if (message.isEmpty()) {
            QCOMPARE(panel.CurrentQuestion()->goldLeft, std::numeric_limits<int64_t>::max());
            return;
        }
        const QString shown = Shown(panel, "budgetMessage");
        QVERIFY2(shown.contains(message) && shown.contains(typed), qPrintable(shown));
        QVERIFY(!panel.CurrentQuestion());
        QVERIFY(!panel.IsSolving());
    }

    // Why the next attempt is the one shown, and why no expected gold is, in
    // plain words; nothing to say when the plan's own step and its gold show.
    void stepIsExplained_data() {
        QTest::addColumn<std::optional<MaterialChoice>>("fixedPlan");
        QTest::addColumn<bool>("expectedGold");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("the plan's own step")
            << std::optional<MaterialChoice>() << true << QStringList();
        QTest::newRow("the policy's step over one level")
            << std::optional<MaterialChoice>(MaterialChoice{SolarPlan::Best, {}}) << true
            << QStringList{Utf8("기대 골드 최소 정책이"), Utf8("다음 시도는")};
        QTest::newRow("the policy's step over several levels")
            << std::optional<MaterialChoice>(MaterialChoice{SolarPlan::Best, {}}) << false
            << QStringList{Utf8("기대 골드 최소 정책이"), Utf8("기대 사용 골드는 표시하지")};
        QTest::newRow("no solar material")
            << std::optional<MaterialChoice>(MaterialChoice{SolarPlan::None, {}}) << true
            << QStringList{Utf8("보조재료를 쓰지 않는 계획이")};
        QTest::newRow("the finer steps' plan")
            << std::optional<MaterialChoice>() << false
            << QStringList{Utf8("더 잘게 나눈 골드 단위"), Utf8("기대 사용 골드는 표시하지")};
    }
    void stepIsExplained() {
        QFETCH(std::optional<MaterialChoice>, fixedPlan);
        QFETCH(bool, expectedGold);
        QFETCH(QStringList, said);
        auto solver = [fixedPlan, expectedGold](const BudgetPanel::Question& question,
                                                const BudgetPanel::Progress& progress,
                                                std::stop_token stop) {
            BudgetPanel::Answer answer = BudgetPanel::Solve(question, progress, stop);
            answer.budget.maxChance.fixedPlan = fixedPlan;
            if (!expectedGold) answer.budget.expectedGold.reset();
            return answer;
        };
        BudgetPanel panel(Page().Model(), nullptr, solver);
        panel.EnterBudget(9000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        const QString note = Shown(panel, "maxChance.note");
        QCOMPARE(note.isEmpty(), said.isEmpty());
        for (const QString& words : said) QVERIFY2(note.contains(words), qPrintable(note));
        QCOMPARE(Shown(panel, "maxChance.expectedGold") == Utf8(kDash), !expectedGold);
    }

    // The steps the answer was solved on, each figure's where finer.
    void gridIsShown_data() {
        QTest::addColumn<SolveGrid>("grid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exact") << SolveGrid{{10, 10}, true, {10, 10}, {10, 10}}
                               << Utf8("1골드 단위와 같음 (정확)");
        QTest::newRow("the plan's steps alone")
            << SolveGrid{{300, 200}, false, {300, 200}, {300, 200}}
            << Utf8("300골드 (범위로 표시)");
        QTest::newRow("the high figure finer")
            << SolveGrid{{300, 200}, false, {100, 50}, {300, 200}}
            << Utf8("300골드, 상한은 100골드 단위 (범위로 표시)");
        QTest::newRow("both figures finer")
            << SolveGrid{{300, 200}, false, {100, 50}, {100, 50}}
            << Utf8("300골드, 상한·하한은 100골드 단위 (범위로 표시)");
    }
    void gridIsShown() {
        QFETCH(SolveGrid, grid);
        QFETCH(QString, shown);
        auto solver = [grid](const BudgetPanel::Question& question,
                             const BudgetPanel::Progress& progress, std::stop_token stop) {
            BudgetPanel::Answer answer = BudgetPanel::Solve(question, progress, stop);
            answer.budget.grid = grid;
            answer.budget.maxChance.chance = {0.4, 0.5};  // a bracket, where the steps round
            return answer;
        };
        BudgetPanel panel(Page().Model(), nullptr, solver);
        panel.EnterBudget(9000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "grid"), shown);
    }

    // Stones at a tenth of the 64-bit limit per ten, the whole of it to
    // spend: the solve refuses, and no figure shows wrapped gold.
    void pricesPastTheLimitAreRefused() {
        QVERIFY(
            Bound<EditCtrl>(Page(), IDC_PRICE_DESTRUCTION_CRYSTAL).UserType("922337203685477580"));
        QVERIFY(Bound<ButtonCtrl>(Page(), IDC_APPLY_PRICES).UserClick());
        ChangeLevel("6");
        BudgetPanel panel(Page().Model());
        panel.EnterBudget(std::numeric_limits<int64_t>::max());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY2(Shown(panel, "budgetMessage").contains(Utf8("가격이 너무 높습니다")),
                 qPrintable(Shown(panel, "budgetMessage")));
        for (const QLabel* pLabel : panel.findChildren<QLabel*>()) {
            QVERIFY2(!pLabel->text().contains(u'-'), qPrintable(pLabel->text()));
            QVERIFY2(!pLabel->text().contains("100.00%"), qPrintable(pLabel->text()));
        }
    }

    // The tool's digits: never certain below 1 nor none above 0.
    void chancesReadAsTheToolWritesThem_data() {
        QTest::addColumn<double>("chance");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0%";
        QTest::newRow("1e-15") << 1e-15 << "1.00e-13%";
        QTest::newRow("0.00004") << 0.00004 << "0.00400%";
        QTest::newRow("0.99996") << 0.99996 << "99.996%";
        QTest::newRow("1 - 1e-15") << 1.0 - 1e-15 << "100% less 9.99e-14%";
        QTest::newRow("certain") << 1.0 << "100%";
    }
    void chancesReadAsTheToolWritesThem() {
        QFETCH(double, chance);
        QFETCH(QString, text);
        QCOMPARE(ProbabilityText(chance), text);
        QCOMPARE(ChanceText({chance, chance}), text);
    }

    // Figures the two roundings agree on are exact, though the steps round.
    void figuresThatMeetAreExact() {
        auto solver = [](const BudgetPanel::Question& question,
                         const BudgetPanel::Progress& progress, std::stop_token stop) {
            BudgetPanel::Answer answer = BudgetPanel::Solve(question, progress, stop);
            answer.budget.grid = SolveGrid{{300, 200}, false, {100, 50}, {300, 200}};
            answer.budget.maxChance.chance = {0.43, 0.43};
            return answer;
        };
        BudgetPanel panel(Page().Model(), nullptr, solver);
        panel.EnterBudget(9000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "grid"),
                 Utf8("300골드, 상한은 100골드 단위 (올림과 내림이 같아 정확)"));
    }

    // Certain with the policy, as the tool says: as sure, for the least gold,
    // not surely likelier.
    void aCertainPolicyIsAsSure() {
        BudgetPanel panel(Page().Model());
        panel.EnterBudget(1'000'000'000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "maxChance.chance"), "100%");
        const QString note = Shown(panel, "maxChance.note");
        QVERIFY2(note.contains(Utf8("확실히 목표에 닿고 쓰는 골드의 평균이 가장 적어")),
                 qPrintable(note));
        QVERIFY2(!note.contains(Utf8("닿기 쉬워")), qPrintable(note));
    }

    // No attempt within the gold: no expected gold, and the reason.
    void noAttemptShowsNoExpectedGold() {
        BudgetPanel panel(Page().Model());
        panel.EnterBudget(0);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "maxChance.expectedGold"), Utf8(kDash));
        QVERIFY2(Shown(panel, "maxChance.note").contains(Utf8("시도할 수 없으므로")),
                 qPrintable(Shown(panel, "maxChance.note")));
    }

    // The chart's gold is a double: at the 64-bit limit it rounds past it,
    // and its labels stay there rather than wrap below 0.
    void axisGoldNeverWraps_data() {
        QTest::addColumn<double>("gold");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0";
        QTest::newRow("rounded") << 1619999.6 << "1,620,000";
        QTest::newRow("the limit as a double") << 0x1p63 << "9,223,372,036,854,775,807";
        QTest::newRow("below the limit") << 0x1p62 << "4,611,686,018,427,387,904";
    }
    void axisGoldNeverWraps() {
        QFETCH(double, gold);
        QFETCH(QString, text);
        QCOMPARE(GroupedGoldText(gold), text);
    }

    // The whole of the 64-bit limit to spend at everyday prices: a sound
    // question, answered without a figure of wrapped gold.
    void theWholeLimitToSpendIsAnswered() {
        BudgetPanel panel(Page().Model());
        panel.EnterBudget(std::numeric_limits<int64_t>::max());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "maxChance.chance"), "100%");
        QCOMPARE(Shown(panel, "goldLeft"), "9223372036854775807");
        for (const QLabel* pLabel : panel.findChildren<QLabel*>())
            QVERIFY2(!pLabel->text().contains(u'-'), qPrintable(pLabel->text()));
        const LineChart* pChart = panel.findChild<LineChart*>("budgetChart");
        QVERIFY(!pChart->GetSeries().empty());
        QCOMPARE(GroupedGoldText(*pChart->Mark()), "9,223,372,036,854,775,807");
        panel.resize(640, 640);
        QVERIFY(!panel.grab().isNull());  // its axis drawn up to the limit
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a Q_OBJECT class defined in a source file has no header through which its generated
// code could be built.
QTEST_MAIN(BudgetPanelTest)
#include "BudgetPanelTest.moc"
