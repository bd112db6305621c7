// The set tab: its figures are the tool's for the same set and stock, a field
// that cannot be read changes nothing, and its solve is cancelled, replaced
// and ended with the window as the budget tab's is.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EverydayPrices.h"
#include "ScriptedWindow.h"
#include "SetTabDriver.h"
#include "SolveGate.h"
#include "WaitGuard.h"
#include "cli/SetOptions.h"
#include "input/PriceFile.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"
#include "ui/AnalysisFormat.h"
#include "ui/AnalysisWindow.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/ReinforcePageTemplate.h"
#include "ui/SetForm.h"
#include "ui/SetPanel.h"
#include "ui/ShellTemplates.h"
#include "ui/SolveProgressRow.h"

using namespace reinforce;
using namespace reinforce::set;
using settab::Everything;
using settab::Include;
using settab::Shown;
using settab::Type;

namespace {

// A solve the test holds back until it opens the gate or the tab cancels it;
// then it solves for real, or answers that it was cancelled. The hooks' cancel
// is a question, not an event: the held solve asks it now and then.
SetSolver HeldSolver(std::shared_ptr<Gate> pGate) {
    return [pGate](const SetRequest& request, const SetHooks& hooks) {
        {
            std::unique_lock lock(pGate->mutex);
            ++pGate->entered;
            while (!pGate->bOpen && !hooks.cancelled())
                pGate->changed.wait_for(lock, std::chrono::milliseconds(5));
            pGate->bStopSeen = hooks.cancelled();
            ++pGate->left;
        }
        if (hooks.cancelled()) {
            SetSolution solution;
            solution.request = request;
            solution.cancelled = true;
            return solution;
        }
        return SolveSet(request, hooks);
    };
}

// A set as the tab's fields take it and as the tool's arguments give it.
struct SetCase {
    const char* name;
    std::vector<const char*> rows;  // included, each with from and to
    int from;
    int to;
    std::map<QString, QString> fields;  // owned counts, gold, plan counts
    int plan;                           // the plan combo's index
    std::vector<std::string> toolArgs;  // besides the pieces and the prices
};

const SetCase kSets[] = {
    {"two pieces, nothing owned, max",
     {"weapon", "helmet"},
     15,
     18,
     {{"owned.gold", "400,000"}},
     2,
     {"--gold", "400000", "--solar", "max"}},
    {"two armour pieces, grace owned, fixed counts",
     {"chest", "gloves"},
     12,
     15,
     {{"owned.grace", "100"}, {"owned.gold", "60000"}, {"plan.grace", "4"}, {"plan.blessing", "2"}},
     3,
     {"--owned", "grace=100", "--gold", "60000", "--solar", "4,2,0"}},
    {"full set, four materials owned, best",
     {"weapon", "helmet", "shoulder", "chest", "pants", "gloves"},
     15,
     20,
     {{"owned.destruction-crystal", "20000"},
      {"owned.guardian-crystal", "60000"},
      {"owned.great-break-stone", "3000"},
      {"owned.oreha", "2500"},
      {"owned.gold", "1500000"}},
     0,
     {"--owned", "destruction-crystal=20000", "--owned", "guardian-crystal=60000", "--owned",
      "great-break-stone=3000", "--owned", "oreha=2500", "--gold", "1500000", "--solar", "best"}},
};

QString ChanceText(const ChanceInterval& chance) {
    const QString low = ProbabilityText(chance.low);
    const QString high = ProbabilityText(chance.high);
    return low == high ? low : low + " ~ " + high;
}

QString GoldText(const GoldInterval& gold) {
    return gold.low == gold.high ? GroupedText(gold.low)
                                 : GroupedText(gold.low) + " ~ " + GroupedText(gold.high);
}

}  // namespace

class SetPanelTest : public ScriptedWindowTest {
    Q_OBJECT

private:
    static void Ask(SetPanel& panel, const SetCase& c) {
        settab::Ask(panel, {c.rows, c.from, c.to, c.fields, c.plan});
    }

    std::vector<std::string> ToolArgs(const SetCase& c) const {
        std::vector<std::string> args;
        for (const char* szRow : c.rows)
            args.insert(args.end(),
                        {"--piece",
                         std::string(szRow) == "weapon"
                             ? "weapon:" + std::to_string(c.from) + ".." + std::to_string(c.to)
                             : "armour:" + std::to_string(c.from) + ".." + std::to_string(c.to)});
        const Prices& prices = Page().Model().CurrentPrices();
        for (const PriceKey& key : kPriceKeys)
            if (key.member)
                args.insert(args.end(), {"--price", std::string(key.name) + "=" +
                                                        std::to_string(prices.*key.member)});
        args.insert(args.end(), c.toolArgs.begin(), c.toolArgs.end());
        return args;
    }

private slots:
    void init() {
        OpenMainWindow();
        Page().m_comboGear.UserSelect(0);
        TypeEverydayPrices(Page());
    }

    void cleanup() { CloseMainWindow(); }

    // The tab asks the library the tool's question and shows its answer.
    void figuresAreTheTools_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kSets)); ++i)
            QTest::newRow(kSets[i].name) << i;
    }
    void figuresAreTheTools() {
        QFETCH(int, index);
        const SetCase& c = kSets[index];
        SetPanel panel(Page().Model());
        Ask(panel, c);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QCOMPARE(Shown(panel, "setMessage"), QString());

        SetOptions options;
        const std::vector<std::string> args = ToolArgs(c);
        QCOMPARE(QString::fromStdString(ParseSetOptions(args, options)), QString());
        QVERIFY(panel.ShownRequest() && SameRequest(*panel.ShownRequest(), options.request));
        const SetAnswer answer = AnalyseSet(options.request);

        QCOMPARE(Shown(panel, "finish.chance"), ChanceText(*answer.probability));
        QVERIFY(Shown(panel, "finish.method")
                    .startsWith(answer.samples > 0
                                    ? Utf8("표본 %1세트").arg(GroupedText(answer.samples))
                                    : Utf8("정확히 계산")));
        QCOMPARE(Shown(panel, "gold.expected"), GroupedText(std::llround(answer.expectedGold)));
        QCOMPARE(Shown(panel, "gold.50"), GoldText(answer.goldFor[0]));
        QCOMPARE(Shown(panel, "gold.90"), GoldText(answer.goldFor[1]));
        QCOMPARE(Shown(panel, "gold.99"), GoldText(answer.goldFor[2]));
        QCOMPARE(Shown(panel, "plan.bound") == Utf8("최적 계획에서만 계산합니다"), !answer.plan);
        if (answer.plan) {
            QCOMPARE(Shown(panel, "plan.bound"),
                     GroupedText(std::llround(answer.plan->leastAnyPlan)));
            QCOMPARE(Shown(panel, "plan.expectedGold"),
                     GroupedText(std::llround(answer.plan->expectedGold)));
        }
        std::vector<MaterialFigures> materials = answer.materials;
        std::stable_sort(materials.begin(), materials.end(), [](const auto& a, const auto& b) {
            return a.probabilityEnough < b.probabilityEnough;
        });
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const QString rank = QString::number(i + 1);
            const MaterialFigures& m = materials[i];
            QCOMPARE(Shown(panel, "enough." + rank + ".name"), StockLabel(m.material));
            QCOMPARE(Shown(panel, "enough." + rank + ".chance"),
                     ProbabilityText(m.probabilityEnough));
            QCOMPARE(panel.findChild<QProgressBar*>("enough." + rank)->value(),
                     static_cast<int>(std::lround(m.probabilityEnough * 10000)));
            QCOMPARE(Shown(panel, "buy." + rank + ".for90"), GroupedText(m.shortfallFor[1]));
            QCOMPARE(Shown(panel, "buy." + rank + ".expected"),
                     QString::number(m.expectedShortfall, 'f', 1));
        }
        for (std::size_t i = 0; i < answer.pieces.size(); ++i) {
            const QString rank = "piece." + QString::number(i + 1);
            QCOMPARE(Shown(panel, rank + ".attempts"),
                     QString::number(answer.pieces[i].expectedAttempts, 'f', 2));
            QCOMPARE(Shown(panel, rank + ".gold"),
                     GroupedText(std::llround(answer.pieces[i].expectedGold)));
        }
    }

    // The page's piece goes into its row with its state, and the row asks
    // from there; a piece of the other gear is refused in the row.
    void pageGivesItsPiece() {
        QVERIFY(Bound<ButtonCtrl>(Page(), IDC_CHANGE_LEVEL).UserClick());
        QVERIFY(Bound<EditCtrl>(Page(), IDC_LEVEL).UserType("17"));
        QVERIFY(Bound<ButtonCtrl>(Page(), IDC_CHANGE_LEVEL).UserClick());
        const ReinforceModel& model = Page().Model();
        SetPanel panel(Page().Model());
        panel.findChild<QPushButton*>("weapon.fromPage")->click();
        QVERIFY(panel.findChild<QCheckBox*>("weapon.include")->isChecked());
        QCOMPARE(panel.findChild<QLineEdit*>("weapon.from")->text(), "17");
        QCOMPARE(panel.findChild<QLineEdit*>("weapon.to")->text(), "20");
        QVERIFY(Shown(panel, "weapon.state")
                    .contains(QString::fromStdString(FormatBasisPoints(model.BaseRate()))));
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        const SetPiece& piece = panel.ShownRequest()->pieces.at(0);
        QVERIFY(piece.state ==
                (analysis::LevelState{17, model.BaseRate(), model.ArtisanEnergy(), false}));
        QCOMPARE(piece.target, 20);

        panel.findChild<QPushButton*>("helmet.fromPage")->click();
        QVERIFY(!panel.findChild<QCheckBox*>("helmet.include")->isChecked());
        QCOMPARE(Shown(panel, "helmet.state"), Utf8("강화 페이지의 장비는 무기입니다"));
        QVERIFY(!panel.IsSolving());
        // A level typed over the page's drops the page's state.
        Type(panel, "weapon.from", "16");
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(panel.ShownRequest()->pieces.at(0).state == analysis::FreshLevelState(16, false));
    }

    // A bad field names itself and changes nothing: no other field, no
    // figure, no solve. Put right, it leaves the tab as it was.
    void badFieldChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("names");
        const auto row = [](const char* szTag, const char* szField, const char* szText,
                            const char* szNames) {
            QTest::newRow(szTag) << QString(szField) << Utf8(szText) << Utf8(szNames);
        };
        row("level not a number", "weapon.from", "abc", "무기 현재 단계");
        row("level past the top", "weapon.to", "26", "무기 목표 단계");
        row("target at the level", "weapon.to", "15", "무기 목표 단계");
        row("target below the level", "helmet.to", "3", "투구 목표 단계");
        row("row left out is read too", "gloves.from", "-2", "장갑 현재 단계");
        row("negative count", "owned.grace", "-1", "보유 태양의 은총");
        row("fraction of a count", "owned.oreha", "1.5", "보유 중급 오레하 결정");
        row("stone count past 64 bits", "owned.guardian-crystal", "9223372036854775808",
            "보유 수호석 결정");
        row("gold in bad groups", "owned.gold", "1,00", "보유 골드");
        row("gold past 64 bits", "owned.gold", "99999999999999999999", "보유 골드");
        row("plan count not a number", "plan.grace", "x", "고정 태양의 은총");
    }
    void badFieldChangesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, names);
        SetPanel panel(Page().Model());
        settab::Ask(
            panel,
            {{"weapon", "helmet"}, 15, 17, {{"owned.grace", "40"}, {"owned.gold", "200000"}}, 3});
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        const std::map<QString, QString> before = Everything(panel);
        QCOMPARE(Shown(panel, "setMessage"), QString());

        Type(panel, field, text);
        QVERIFY(!panel.IsSolving());
        const QString message = Shown(panel, "setMessage");
        QVERIFY2(message.startsWith(names), qPrintable(message));
        std::map<QString, QString> after = Everything(panel);
        QCOMPARE(after[field], text);
        after[field] = before.at(field);
        // A refused target shows in its row, and nowhere else.
        const QString stateName = field.section('.', 0, 0) + ".state";
        if (after.count(stateName) && after[stateName] != before.at(stateName)) {
            QVERIFY(after[stateName].contains(Utf8("목표")));
            after[stateName] = before.at(stateName);
        }
        QVERIFY(after == before);

        Type(panel, field, before.at(field));
        QVERIFY(!panel.IsSolving());
        QCOMPARE(Shown(panel, "setMessage"), QString());
        QVERIFY(Everything(panel) == before);
    }

    // While a new question is solved the figures before stay, greyed; the
    // same question again is not asked again.
    void figuresGreyWhileSolving() {
        auto pGate = std::make_shared<Gate>();
        pGate->Open();
        SetPanel panel(Page().Model(), nullptr, HeldSolver(pGate));
        settab::Ask(panel, {{"weapon"}, 15, 17, {{"owned.gold", "100000"}}, 1});
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        const QString first = Shown(panel, "finish.chance");
        QVERIFY(first != Utf8(kDash));
        const int asked = pGate->Entered();

        pGate->Close();
        Type(panel, "owned.gold", "20000");
        QVERIFY(panel.IsSolving());
        QVERIFY(!panel.findChild<QLabel*>("finish.chance")->isEnabled());
        QCOMPARE(Shown(panel, "finish.chance"), first);
        pGate->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(panel.findChild<QLabel*>("finish.chance")->isEnabled());
        QVERIFY(Shown(panel, "finish.chance") != first);
        panel.Refresh();
        QVERIFY(!panel.IsSolving());
        QCOMPARE(pGate->Entered(), asked + 1);
    }

    // Past a second a bar and a button show; the button stops the solve,
    // whose figures never come, and only a change asks again.
    void progressBarCancels() {
        auto pGate = std::make_shared<Gate>();
        SetPanel panel(Page().Model(), nullptr, HeldSolver(pGate));
        panel.show();
        Include(panel, "weapon");
        QVERIFY(panel.IsSolving());
        auto* pBar = panel.findChild<QProgressBar*>("setProgress");
        QVERIFY(!pBar->isVisibleTo(&panel));
        QTRY_VERIFY_WITH_TIMEOUT(pBar->isVisibleTo(&panel), kWaitGuardMs);
        QTest::mouseClick(panel.findChild<QPushButton*>("setCancel"), Qt::LeftButton);
        QVERIFY(!panel.IsSolving());
        QVERIFY(!pBar->isVisibleTo(&panel));
        QVERIFY(Shown(panel, "setMessage").contains(Utf8("취소")));
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Left(), 1, kWaitGuardMs);
        QVERIFY(pGate->StopSeen());
        QCoreApplication::processEvents();
        QCOMPARE(Shown(panel, "finish.chance"), Utf8(kDash));
        panel.Refresh();
        QVERIFY(!panel.IsSolving());

        pGate->Open();
        Type(panel, "owned.gold", "90000");
        QVERIFY(panel.IsSolving());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(Shown(panel, "finish.chance") != Utf8(kDash));
        QCOMPARE(Shown(panel, "setMessage"), QString());
    }

    // The bar is busy until the solve tells its share, then fills with it.
    void progressBarFills() {
        auto pGate = std::make_shared<Gate>();
        const SetSolver held = HeldSolver(pGate);
        SetPanel panel(Page().Model(), nullptr,
                       [held](const SetRequest& request, const SetHooks& hooks) {
                           hooks.progress(0.25);
                           return held(request, hooks);
                       });
        Include(panel, "weapon");
        auto* pBar = panel.findChild<QProgressBar*>("setProgress");
        QCOMPARE(pBar->maximum(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(pBar->value(), SolveProgressRow::kSteps / 4, kWaitGuardMs);
        QCOMPARE(pBar->maximum(), SolveProgressRow::kSteps);
        Type(panel, "owned.gold", "5000");
        QCOMPARE(pBar->maximum(), 0);
        pGate->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
    }

    // A newer question cancels the one under way, whose answer never shows.
    void newerQuestionReplaces() {
        auto pGate = std::make_shared<Gate>();
        SetPanel panel(Page().Model(), nullptr, HeldSolver(pGate));
        Include(panel, "weapon");
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Entered(), 1, kWaitGuardMs);
        Type(panel, "owned.gold", "70000");
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Left(), 1, kWaitGuardMs);
        QVERIFY(pGate->StopSeen());
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Entered(), 2, kWaitGuardMs);
        pGate->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(panel.ShownRequest() && panel.ShownRequest()->stock.gold == 70000);
        QCOMPARE(pGate->Left(), 2);
    }

    // The tab goes at once with its solve: the thread hears the cancel.
    void goingStopsTheSolve() {
        auto pGate = std::make_shared<Gate>();
        auto pPanel = std::make_unique<SetPanel>(Page().Model(), nullptr, HeldSolver(pGate));
        Include(*pPanel, "weapon");
        QTRY_COMPARE_WITH_TIMEOUT(pGate->Entered(), 1, kWaitGuardMs);
        pPanel.reset();
        QCOMPARE(pGate->Left(), 1);
        QVERIFY(pGate->StopSeen());
    }

    // Closed, the window ends the tab's solve at once; opened again, it asks again.
    void closingTheWindowStopsItsSolve() {
        m_pDlg->OnSysCommand(kIdmAnalysis, 0);
        AnalysisWindow* pWindow = m_pDlg->GetAnalysisWindow();
        QVERIFY(pWindow && pWindow->isVisible());
        SetPanel& panel = *pWindow->ReinforcePanel()->Set();
        Ask(panel, kSets[2]);
        QVERIFY(panel.IsSolving());
        pWindow->close();
        QVERIFY(!panel.IsSolving());
        QVERIFY(Shown(panel, "setMessage").contains(Utf8("멈췄습니다")));
        m_pDlg->OnSysCommand(kIdmAnalysis, 0);
        QVERIFY(panel.IsSolving());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsSolving(), kWaitGuardMs);
        QVERIFY(panel.ShownRequest() && panel.ShownRequest()->stock.gold == 1500000);
    }
};

QTEST_MAIN(SetPanelTest)
#include "SetPanelTest.moc"
