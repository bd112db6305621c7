#include "ui/ReinforceAnalysisPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>
#include <string>
#include <utility>

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/LevelOdds.h"
#include "ui/AnalysisFormat.h"
#include "ui/BudgetPanel.h"
#include "ui/LineChart.h"
#include "ui/PageRequest.h"
#include "ui/SetPanel.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

struct FigureRow {
    const char* szLabel;
    const char* szName;
};

// The rows of the figures table, in the order ShowOdds fills them.
constexpr FigureRow kFigureRows[] = {
    {"다음 시도 성공 확률", "nextChance"},
    {"다음 시도 은총/축복/가호", "nextCounts"},
    {"특수 보조재료", "special"},
    {"다음 시도 비용", "nextCost"},
    {"기대 시도 횟수", "expectedAttempts"},
    {"기대 골드", "expectedGold"},
    {"50% 확보 골드", "gold50"},
    {"90% 확보 골드", "gold90"},
    {"99% 확보 골드", "gold99"},
    {"장기백 시도", "pityAttempt"},
    {"장기백 도달 확률", "pityChance"},
};

QString Text(const std::string& str) {
    return QString::fromStdString(str);
}

QString CountsCell(const SolarCounts& counts) {
    return QString("%1/%2/%3").arg(counts.grace).arg(counts.blessing).arg(counts.protection);
}

// The chance of success by each attempt, attempt 1 first.
std::vector<QPointF> CumulativeOf(const LevelOdds& odds) {
    std::vector<QPointF> points;
    points.reserve(odds.attempts.size());
    for (const AttemptRow& row : odds.attempts) points.emplace_back(row.attempt, row.cumulative);
    return points;
}

}  // namespace

ReinforceAnalysisPanel::ReinforceAnalysisPanel(const ReinforceModel& model, QWidget* pParent)
    : QWidget(pParent), m_pModel(&model) {
    m_pState = new QLabel;
    m_pState->setObjectName("state");
    m_pSetting = new QLabel;
    m_pSetting->setObjectName("setting");

    auto* pFigureBox = new QGroupBox(Utf8("다음 단계까지"), this);
    auto* pGrid = new QGridLayout(pFigureBox);
    pGrid->addWidget(new QLabel(Utf8("현재 설정")), 0, 1);
    pGrid->addWidget(new QLabel(Utf8("최적 정책")), 0, 2);
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        const int nRow = static_cast<int>(i) + 1;
        pGrid->addWidget(new QLabel(Utf8(kFigureRows[i].szLabel)), nRow, 0);
        m_pCurrent[i] = new QLabel;
        m_pCurrent[i]->setObjectName(QString("current.") + kFigureRows[i].szName);
        m_pBest[i] = new QLabel;
        m_pBest[i]->setObjectName(QString("best.") + kFigureRows[i].szName);
        pGrid->addWidget(m_pCurrent[i], nRow, 1);
        pGrid->addWidget(m_pBest[i], nRow, 2);
    }

    auto* pChartBox = new QGroupBox(Utf8("시도 횟수별 누적 성공 확률"), this);
    m_pChart = new LineChart(Utf8("시도 횟수"));
    m_pChart->setObjectName("chart");
    (new QVBoxLayout(pChartBox))->addWidget(m_pChart);

    m_pMessage = new QLabel;
    m_pMessage->setObjectName("message");
    m_pMessage->setWordWrap(true);

    auto* pNextLevel = new QWidget;
    auto* pNextLayout = new QVBoxLayout(pNextLevel);
    pNextLayout->addWidget(m_pState);
    pNextLayout->addWidget(m_pSetting);
    pNextLayout->addWidget(pFigureBox);
    pNextLayout->addWidget(pChartBox, 1);
    pNextLayout->addWidget(m_pMessage);

    m_pBudget = new BudgetPanel(model);
    m_pTabs = new QTabWidget;
    m_pTabs->addTab(pNextLevel, Utf8("다음 단계"));
    m_pTabs->addTab(m_pBudget, Utf8("예산"));
    m_pSet = new SetPanel(model);
    m_pTabs->addTab(m_pSet, Utf8("세트"));
    (new QVBoxLayout(this))->addWidget(m_pTabs);
    Refresh();
}

void ReinforceAnalysisPanel::ShowBudget() {
    m_pTabs->setCurrentWidget(m_pBudget);
}

void ReinforceAnalysisPanel::ShowSet() {
    m_pTabs->setCurrentWidget(m_pSet);
}

void ReinforceAnalysisPanel::Refresh() {
    m_pBudget->Refresh();
    m_pSet->Refresh();
    const std::optional<LevelRequest> request = PageRequest(*m_pModel);
    if (!request) {
        const QString strRefusal = PageRefusal(*m_pModel);
        ShowRefusal(strRefusal.isEmpty() ? Utf8("현재 상태로는 계산할 수 없습니다.") : strRefusal);
        return;
    }
    const ReinforceModel& model = *m_pModel;
    m_pState->setText(Utf8("+%1 → +%2 · %3 · 기본 확률 %4 · 장인의 기운 %5")
                          .arg(model.Level())
                          .arg(model.Level() + 1)
                          .arg(Utf8(IsWeapon(request->gearSelection) ? "무기" : "방어구"))
                          .arg(Text(FormatBasisPoints(model.BaseRate())))
                          .arg(Text(FormatBasisPoints(model.ArtisanEnergy()))));
    m_pSetting->setText(model.FixMax()
                            ? Utf8("현재 설정: 보조재료 최댓값 고정")
                            : Utf8("현재 설정: 매 시도 ") + CountsText(request->choice.counts));

    const LevelOdds current = AnalyseLevel(*request);
    const LevelOdds& best = BestOdds(*request);
    ShowOdds(current, m_pCurrent);
    ShowOdds(best, m_pBest);
    m_pChart->SetSeries({{Utf8("현재 설정"), kCurrentColour, CumulativeOf(current), {}},
                         {Utf8("최적 정책"), kBestColour, CumulativeOf(best), {}}});
    m_pMessage->clear();
}

// The best policy takes milliseconds where the page's own setting takes
// microseconds; a drag of a solar trackbar leaves it as it was.
const LevelOdds& ReinforceAnalysisPanel::BestOdds(const LevelRequest& request) {
    LevelRequest best = request;
    // Weapons are folded to selection 0 and other gear to 1, so switching between two armour
    // pieces with all else equal gives the same request and needs no new analysis.
    best.gearSelection = IsWeapon(request.gearSelection) ? 0 : 1;
    best.choice = {SolarPlan::Best, {}};
    // An empty optional differs from any request, so the first call computes. The request is
    // stored after the answer: should AnalyseLevel throw, the old pair still belongs together.
    if (m_bestRequest != best) {
        m_bestOdds = AnalyseLevel(best);
        m_bestRequest = best;
    }
    return m_bestOdds;
}

void ReinforceAnalysisPanel::ShowOdds(const LevelOdds& odds, const FigureLabels& labels) {
    // Only the number of rows is checked here. Two texts swapped below would still compile and put
    // each figure beside the wrong label.
    static_assert(std::size(kFigureRows) == kFigureCount);
    // The list must hold at least one attempt, as front() on an empty vector is undefined.
    const AttemptRow& next = odds.attempts.front();
    const QString texts[kFigureCount] = {
        Text(FormatBasisPoints(next.chance)),
        CountsCell(next.counts),
        Utf8(odds.special ? "사용" : "사용 안 함"),
        QString::number(static_cast<qlonglong>(next.cost)),
        QString::asprintf("%.2f", odds.expectedAttempts),
        GoldText(odds.expectedGold),
        QString::number(static_cast<qlonglong>(odds.goldFor[0])),
        QString::number(static_cast<qlonglong>(odds.goldFor[1])),
        QString::number(static_cast<qlonglong>(odds.goldFor[2])),
        Utf8("%1번째").arg(odds.lastAttempt),
        ProbabilityText(odds.lastAttemptProbability),
    };
    for (std::size_t i = 0; i < kFigureCount; ++i) labels[i]->setText(texts[i]);
}

// Leaves no figure or curve of an earlier state standing beside the refusal: both columns turn to
// dashes and the chart gets an empty list of series.
void ReinforceAnalysisPanel::ShowRefusal(const QString& strMessage) {
    m_pState->setText(QString());
    m_pSetting->setText(QString());
    for (FigureLabels* pLabels : {&m_pCurrent, &m_pBest})
        for (QLabel* pLabel : *pLabels) pLabel->setText(Utf8(kDash));
    m_pChart->SetSeries({});
    m_pMessage->setText(strMessage);
}
