#include "ui/BudgetPanel.h"

#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "reinforce/analysis/OddsTypes.h"
#include "ui/AnalysisFormat.h"
#include "ui/LineChart.h"
#include "ui/PageRequest.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

const ChanceBound* ChanceOf(const BudgetAnswer& answer, const MaterialChoice& choice) {
    for (const PlanChance& plan : answer.plans)
        if (plan.choice == choice) return &plan.chance;
    return nullptr;
}

std::vector<QPointF> Points(const std::vector<int64_t>& budgets,
                            const std::vector<ChanceBound>& chances) {
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < budgets.size(); ++i)
        points.emplace_back(static_cast<double>(budgets[i]), chances[i].low);
    return points;
}

// A budget as typed: a whole number of gold, digit groups may be set off by commas.
std::optional<int64_t> ParseGold(QString text) {
    text.remove(u',');
    bool bOk = false;
    const qlonglong value = text.trimmed().toLongLong(&bOk);
    if (!bOk || value < 0) return std::nullopt;
    return value;
}

QLabel* NamedLabel(const char* szName) {
    auto* pLabel = new QLabel;
    pLabel->setObjectName(szName);
    return pLabel;
}

}  // namespace

BudgetPanel::BudgetPanel(const ReinforceModel& model, QWidget* pParent)
    : QWidget(pParent), m_pModel(&model), m_pWatcher(new QFutureWatcher<Answer>(this)) {
    m_pTarget = new QSpinBox;
    m_pTarget->setObjectName("target");
    m_pTarget->setPrefix("+");
    m_pBudget = new QLineEdit;
    m_pBudget->setObjectName("budget");
    m_pBudget->setPlaceholderText(Utf8("골드"));
    auto* pAskForm = new QFormLayout;
    pAskForm->addRow(Utf8("목표 단계"), m_pTarget);
    pAskForm->addRow(Utf8("예산"), m_pBudget);

    m_pGoldLeft = NamedLabel("goldLeft");
    m_pCurrent = NamedLabel("current.chance");
    m_pBest = NamedLabel("best.chance");
    m_pMaxChance = NamedLabel("maxChance.chance");
    m_pNextStep = NamedLabel("maxChance.next");
    m_pExpectedGold = NamedLabel("maxChance.expectedGold");
    m_pGrid = NamedLabel("grid");
    auto* pFigureBox = new QGroupBox(Utf8("남은 골드로 목표에 도달할 확률"), this);
    auto* pFigures = new QFormLayout(pFigureBox);
    pFigures->addRow(Utf8("남은 골드"), m_pGoldLeft);
    pFigures->addRow(Utf8("현재 설정"), m_pCurrent);
    pFigures->addRow(Utf8("최적 정책 (기대 골드 최소)"), m_pBest);
    pFigures->addRow(Utf8("최대 확률 계획"), m_pMaxChance);
    pFigures->addRow(Utf8("최대 확률 계획의 다음 시도"), m_pNextStep);
    pFigures->addRow(Utf8("최대 확률 계획의 기대 사용 골드"), m_pExpectedGold);
    pFigures->addRow(Utf8("계산 단위"), m_pGrid);

    auto* pChartBox = new QGroupBox(Utf8("예산별 도달 확률"), this);
    m_pChart = new LineChart(Utf8("예산 (골드)"));
    m_pChart->setObjectName("budgetChart");
    (new QVBoxLayout(pChartBox))->addWidget(m_pChart);

    m_pMessage = NamedLabel("budgetMessage");
    m_pMessage->setWordWrap(true);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pAskForm);
    pLayout->addWidget(pFigureBox);
    pLayout->addWidget(pChartBox, 1);
    pLayout->addWidget(m_pMessage);

    connect(m_pTarget, &QSpinBox::valueChanged, this, [this] {
        m_bTargetChosen = true;
        Refresh();
    });
    connect(m_pBudget, &QLineEdit::editingFinished, this, [this] { OnBudgetEdited(); });
    // Questions asked while a solve runs wait for it; then the newest alone is asked.
    connect(m_pWatcher, &QFutureWatcher<Answer>::finished, this, [this] {
        const Answer answer = m_pWatcher->result();
        m_bSolving = false;
        const std::optional<Question> current = CurrentQuestion();
        if (current == answer.question)
            Show(answer);
        else if (current)
            Ask(*current);
    });
    Refresh();
}

BudgetPanel::~BudgetPanel() {
    // A solve under way ends at once; its answer is no longer wanted.
    m_pWatcher->disconnect();
    if (m_pCancel) m_pCancel->store(true);
}

void BudgetPanel::EnterBudget(int64_t gold) {
    m_pBudget->setText(QString::number(gold));
    OnBudgetEdited();
}

void BudgetPanel::OnBudgetEdited() {
    m_llBudget = ParseGold(m_pBudget->text());
    m_bBudgetUnreadable = !m_llBudget && !m_pBudget->text().trimmed().isEmpty();
    m_llSpent = 0;
    m_llLastTotal = m_pModel->TotalGold();
    Refresh();
}

std::optional<BudgetPanel::Question> BudgetPanel::CurrentQuestion() const {
    if (!m_llBudget || !Refusal().isEmpty()) return std::nullopt;
    const std::optional<LevelRequest> page = PageRequest(*m_pModel);
    if (!page) return std::nullopt;
    Question question;
    BudgetRequest& request = question.request;
    request.gearSelection = page->gearSelection;
    request.start = page->state;
    request.targetLevel = m_pTarget->value();
    request.prices = page->prices;
    request.choice = page->choice;
    if (!CheckBudgetRequest(request).empty()) return std::nullopt;
    question.goldLeft = std::max<int64_t>(*m_llBudget - m_llSpent, 0);
    return question;
}

bool BudgetPanel::IsSolving() const {
    return m_bSolving;
}

QString BudgetPanel::Refusal() const {
    if (QString strRefusal = PageRefusal(*m_pModel); !strRefusal.isEmpty()) return strRefusal;
    if (m_bBudgetUnreadable) return Utf8("예산은 0 이상의 정수(골드)로 입력하세요.");
    if (!m_llBudget) return Utf8("예산을 골드로 입력하면 계산합니다.");
    return {};
}

void BudgetPanel::Refresh() {
    const int64_t total = m_pModel->TotalGold();
    if (total > m_llLastTotal) m_llSpent += total - m_llLastTotal;
    m_llLastTotal = total;

    // The target follows the page to the next level unless the player chose a later one.
    const int level = m_pModel->Level();
    if (level < kTopLevel) {
        const QSignalBlocker blocker(m_pTarget);
        m_pTarget->setRange(std::max(level, kStartLevel - 1) + 1, kTopLevel);
        if (!m_bTargetChosen || m_pTarget->value() <= level) {
            m_pTarget->setValue(level + 1);
            m_bTargetChosen = false;
        }
    }

    if (const QString strRefusal = Refusal(); !strRefusal.isEmpty()) return ShowMessage(strRefusal);
    const std::optional<Question> question = CurrentQuestion();
    if (!question) return ShowMessage(Utf8("현재 상태로는 계산할 수 없습니다."));
    if (!m_bSolving)
        Ask(*question);
    else if (m_asked != question)
        m_pCancel->store(true);  // a newer question: the answer in the works is not wanted
}

void BudgetPanel::Ask(const Question& question) {
    m_bSolving = true;
    m_asked = question;
    m_pCancel = std::make_shared<std::atomic<bool>>(false);
    m_pMessage->setText(Utf8("계산하는 중…"));
    m_pWatcher->setFuture(QtConcurrent::run(&BudgetPanel::Solve, question, m_pCancel));
}

BudgetPanel::Answer BudgetPanel::Solve(const Question& question,
                                       std::shared_ptr<const std::atomic<bool>> cancelled) {
    Answer answer;
    answer.question = question;
    BudgetQuestion ask;
    ask.request = question.request;
    ask.budget = question.goldLeft;
    ask.curvePoints = kCurvePoints;
    ask.curveReach = question.goldLeft;
    SolveHooks hooks;
    if (cancelled) hooks.cancelled = [cancelled] { return cancelled->load(); };
    // Thrown on the worker thread, it would end the program when the answer is read.
    try {
        BudgetSolution solution = SolveBudget(ask, hooks);
        answer.budget = std::move(*solution.answer);
        answer.curve = std::move(*solution.curve);
    } catch (const std::invalid_argument&) {
        answer.solved = false;
    } catch (const SolveCancelled&) {
        answer.solved = false;
    }
    return answer;
}

void BudgetPanel::Show(const Answer& answer) {
    if (!answer.solved) return ShowMessage(Utf8("이 가격과 예산으로는 계산할 수 없습니다."));
    const BudgetAnswer& budget = answer.budget;
    const MaterialChoice setting = answer.question.request.choice;
    m_pGoldLeft->setText(QString::number(static_cast<qlonglong>(answer.question.goldLeft)));
    m_pCurrent->setText(ChanceText(*ChanceOf(budget, setting)));
    m_pBest->setText(ChanceText(*ChanceOf(budget, {SolarPlan::Best, {}})));
    m_pMaxChance->setText(ChanceText(budget.maxChance.chance));
    const PlanStep& step = budget.maxChance;
    m_pNextStep->setText(step.attempt ? CountsText(step.counts) + Utf8(" · 특수 보조재료 ") +
                                            Utf8(step.special ? "사용" : "사용 안 함")
                                      : Utf8("더 시도하지 않음 (목표에 닿을 수 없음)"));
    m_pExpectedGold->setText(budget.expectedGold ? GoldText(*budget.expectedGold) : Utf8(kDash));
    const SolveGrid& grid = budget.grid;
    const int64_t width =
        grid.widths.empty() ? 1 : *std::max_element(grid.widths.begin(), grid.widths.end());
    m_pGrid->setText(grid.exact ? Utf8("1골드 단위와 같음 (정확)")
                                : Utf8("%1골드 (범위로 표시)").arg(width));

    const BudgetCurve& curve = answer.curve;
    std::vector<LineChart::Series> series;
    for (std::size_t i = 0; i < curve.choices.size(); ++i) {
        const bool bSetting = curve.choices[i] == setting;
        const bool bBest = curve.choices[i].plan == SolarPlan::Best;
        if (!bSetting && !bBest) continue;
        series.push_back({Utf8(bBest ? "최적 정책" : "현재 설정"),
                          bBest ? kBestColour : kCurrentColour,
                          Points(curve.budgets, curve.plans[i]),
                          {}});
    }
    LineChart::Series maxChance{
        Utf8("최대 확률 계획"), kMaxChanceColour, Points(curve.budgets, curve.maxChance), {}};
    if (!answer.curve.grid.exact)
        for (const ChanceBound& chance : curve.maxChance) maxChance.upper.push_back(chance.high);
    series.push_back(std::move(maxChance));
    m_pChart->SetSeries(std::move(series));
    m_pChart->SetMark(static_cast<double>(answer.question.goldLeft));
    m_pMessage->clear();
}

void BudgetPanel::ShowMessage(const QString& strMessage) {
    for (QLabel* pLabel :
         {m_pGoldLeft, m_pCurrent, m_pBest, m_pMaxChance, m_pNextStep, m_pExpectedGold, m_pGrid})
        pLabel->setText(Utf8(kDash));
    m_pChart->SetSeries({});
    m_pChart->SetMark(std::nullopt);
    m_pMessage->setText(strMessage);
}
