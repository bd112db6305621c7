#include "ui/BudgetPanel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "input/DigitGroups.h"
#include "reinforce/Saturating.h"
#include "reinforce/odds/OddsTypes.h"
#include "ui/AnalysisFormat.h"
#include "ui/BudgetSeries.h"
#include "ui/LineChart.h"
#include "ui/PageRequest.h"
#include "ui/SolveProgressRow.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

// The pointer leads into the answer and is good only while that answer lives; null means the
// answer has no plan for this choice.
const ChanceBound* ChanceOf(const BudgetAnswer& answer, const MaterialChoice& choice) {
    for (const PlanChance& plan : answer.plans)
        if (plan.choice == choice) return &plan.chance;
    return nullptr;
}

// A budget as typed: a whole number of gold, plain or in digit groups.
std::optional<int64_t> ParseGold(const QString& text) {
    int64_t value = 0;
    // The reader hands back an error text, so an empty one means the number was read.
    if (!ReadGroupedWholeNumber(text.trimmed().toStdString(), 0,
                                std::numeric_limits<int64_t>::max(), value)
             .empty())
        return std::nullopt;
    return value;
}

// Why a budget typed cannot be read: too many digits for the gold a count can
// hold, or not a whole number of gold.
QString TypedBudgetRefusal(const QString& text) {
    std::string digits;
    const bool bDigits =
        DropDigitGroups(text.trimmed().toStdString(), digits) && !digits.empty() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (bDigits)
        return Utf8("예산 \"%1\": 너무 큽니다. %2골드 이하로 입력하세요.")
            .arg(text.trimmed(), GroupedText(std::numeric_limits<int64_t>::max()));
    return Utf8("예산 \"%1\": 읽을 수 없습니다. 0 이상의 정수(골드)로 입력하세요.")
        .arg(text.trimmed());
}

// A fixed plan named as the panel names it.
QString PlanName(const MaterialChoice& choice, const MaterialChoice& setting) {
    // Tested first, so when the page itself is set to use no materials, that plan is named as the
    // current setting and not by its kind.
    if (choice == setting) return Utf8("현재 설정");
    switch (choice.plan) {
        case SolarPlan::None:
            return Utf8("보조재료를 쓰지 않는 계획");
        case SolarPlan::Max:
            return Utf8("보조재료를 최댓값으로 쓰는 계획");
        case SolarPlan::Fixed:
            return CountsText(choice.counts) + Utf8(" 고정 계획");
        case SolarPlan::Best:
            break;
    }
    return Utf8("기대 골드 최소 정책");
}

// Why the solve refuses the question, in place of its figures.
QString RefusalText(const BudgetRefusal& refusal) {
    using Check = BudgetRefusal::Check;
    switch (refusal.check) {
        case Check::GoldPastLimit:
            return Utf8(
                       "가격이 너무 높습니다. 이 단계들에 드는 골드가 %1골드를 넘을 수 있어 "
                       "정확히 셀 수 없습니다.")
                .arg(GroupedText(kInt64Max));
        case Check::TooFine:
            return Utf8(
                       "이 가격과 예산으로는 계산할 수 없습니다. %1골드 단위의 계산표가 메모리에 "
                       "들어가지 않습니다.")
                .arg(GroupedText(refusal.grid));
        case Check::Target:
            return Utf8("목표 단계는 +%1부터 +%2까지입니다.").arg(refusal.from + 1).arg(kTopLevel);
        case Check::NegativePrice:
            return Utf8("가격은 0 이상이어야 계산합니다.");
        case Check::NegativeBudget:
            return Utf8("예산은 0 이상이어야 계산합니다.");
        case Check::Level:
        case Check::NegativeGrid:
        case Check::NoSteps:
        case Check::SureChance:
            break;
    }
    return Utf8("현재 상태로는 계산할 수 없습니다.");
}

// Why the next attempt and its expected gold read as they do, in plain
// words; empty when they need none.
QString StepNote(const BudgetAnswer& budget, const MaterialChoice& setting) {
    QStringList notes;
    const PlanStep& step = budget.maxChance;
    if (step.fixedPlan && WhyFollowed(step) == FollowedFor::HigherChance)
        notes << Utf8(
                     "이 예산에서는 %1이 계산한 계획보다 확실히 목표에 닿기 쉬워, 다음 "
                     "시도는 그쪽을 따릅니다.")
                     .arg(PlanName(*step.fixedPlan, setting));
    else if (step.fixedPlan)
        notes << Utf8(
                     "이 예산에서는 %1도 확실히 목표에 닿고 쓰는 골드의 평균이 가장 적어, 다음 "
                     "시도는 그쪽을 따릅니다.")
                     .arg(PlanName(*step.fixedPlan, setting));
    if (!step.attempt)
        notes << Utf8("시도할 수 없으므로 쓰는 골드가 없어 기대 사용 골드는 표시하지 않습니다.");
    else if (!budget.expectedGold && step.fixedPlan)
        notes << Utf8(
            "여러 단계에 걸친 정책이 예산 안에서 쓰는 골드의 평균은 구하지 않으므로 "
            "기대 사용 골드는 표시하지 않습니다.");
    else if (!budget.expectedGold)
        notes << Utf8(
            "다음 시도는 하한을 더 잘게 나눈 골드 단위에서 구한 계획의 첫 시도입니다. 그 "
            "계획은 골드 평균을 따지지 않으므로 기대 사용 골드는 표시하지 않습니다.");
    return notes.join(u' ');
}

QLabel* NamedLabel(const char* szName) {
    auto* pLabel = new QLabel;
    pLabel->setObjectName(szName);
    return pLabel;
}

}  // namespace

BudgetPanel::BudgetPanel(const ReinforceModel& model, QWidget* pParent, Solver solver)
    : QWidget(pParent),
      m_pModel(&model),
      m_worker(
          this, std::move(solver), [this](const Answer& answer) { OnSolved(answer); },
          [this](double fraction) { ShowProgress(fraction); }) {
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
    m_pNote = NamedLabel("maxChance.note");
    m_pNote->setWordWrap(true);
    m_pFigureBox = new QGroupBox(Utf8("남은 골드로 목표에 도달할 확률"), this);
    m_pFigureBox->setObjectName("figures");
    auto* pFigures = new QFormLayout(m_pFigureBox);
    pFigures->addRow(Utf8("남은 골드"), m_pGoldLeft);
    pFigures->addRow(Utf8("현재 설정"), m_pCurrent);
    pFigures->addRow(Utf8("기대 골드 최소 정책"), m_pBest);
    pFigures->addRow(Utf8("최대 확률 계획"), m_pMaxChance);
    pFigures->addRow(Utf8("최대 확률 계획의 다음 시도"), m_pNextStep);
    pFigures->addRow(Utf8("최대 확률 계획의 기대 사용 골드"), m_pExpectedGold);
    pFigures->addRow(Utf8("계산 단위"), m_pGrid);
    pFigures->addRow(m_pNote);

    m_pChartBox = new QGroupBox(Utf8("예산별 도달 확률"), this);
    m_pChart = new LineChart(Utf8("예산 (골드)"));
    m_pChart->setObjectName("budgetChart");
    (new QVBoxLayout(m_pChartBox))->addWidget(m_pChart);

    m_pProgress = new SolveProgressRow("solveProgress", "cancelSolve", [this] { OnCancel(); });

    m_pMessage = NamedLabel("budgetMessage");
    m_pMessage->setWordWrap(true);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pAskForm);
    pLayout->addWidget(m_pFigureBox);
    pLayout->addWidget(m_pChartBox, 1);
    pLayout->addWidget(m_pProgress);
    pLayout->addWidget(m_pMessage);

    connect(m_pTarget, &QSpinBox::valueChanged, this, [this] {
        m_bTargetChosen = true;
        m_cancelled.reset();
        Refresh();
    });
    connect(m_pBudget, &QLineEdit::editingFinished, this, [this] { OnBudgetEdited(); });
    Refresh();
}

// A solve under way is asked to stop as the panel goes; the worker waits for
// it to see that between two levels.
BudgetPanel::~BudgetPanel() = default;

// Setting the text does not emit editingFinished, so the handler is called directly.
void BudgetPanel::EnterBudget(int64_t gold) {
    m_pBudget->setText(QString::number(gold));
    OnBudgetEdited();
}

void BudgetPanel::OnBudgetEdited() {
    m_llBudget = ParseGold(m_pBudget->text());
    m_strBudgetRefusal.clear();
    if (!m_llBudget && !m_pBudget->text().trimmed().isEmpty())
        m_strBudgetRefusal = TypedBudgetRefusal(m_pBudget->text());
    m_llSpent = 0;
    m_llLastTotal = m_pModel->TotalGold();
    m_cancelled.reset();
    Refresh();
}

std::optional<BudgetRequest> BudgetPanel::PageBudgetRequest() const {
    const std::optional<LevelRequest> page = PageRequest(*m_pModel);
    if (!page) return std::nullopt;
    BudgetRequest request;
    request.range.first = *page;
    request.range.toLevel = m_pTarget->value();
    return request;
}

std::optional<BudgetPanel::Question> BudgetPanel::CurrentQuestion() const {
    if (!m_llBudget || !Refusal().isEmpty()) return std::nullopt;
    const std::optional<BudgetRequest> request = PageBudgetRequest();
    if (!request) return std::nullopt;
    return Question{*request, std::max<int64_t>(*m_llBudget - m_llSpent, 0)};
}

bool BudgetPanel::IsSolving() const {
    return m_worker.IsRunning();
}

QString BudgetPanel::Refusal() const {
    if (QString strRefusal = PageRefusal(*m_pModel); !strRefusal.isEmpty()) return strRefusal;
    if (!m_strBudgetRefusal.isEmpty()) return m_strBudgetRefusal;
    if (!m_llBudget) return Utf8("예산을 골드로 입력하면 계산합니다.");
    if (const std::optional<BudgetRequest> request = PageBudgetRequest())
        if (const std::optional<BudgetRefusal> refusal = RefuseBudgetRequest(*request))
            return RefusalText(*refusal);
    return {};
}

// The target follows the page to the next level unless the player chose a
// later one; at the top there is none to choose.
void BudgetPanel::FollowLevel() {
    // Without the blocker, setRange and setValue could emit valueChanged, whose handler would mark
    // the target as chosen by the player and call Refresh from inside Refresh.
    const QSignalBlocker blocker(m_pTarget);
    const int level = m_pModel->Level();
    const bool bTop = level >= kTopLevel;
    m_pTarget->setEnabled(!bTop);
    // A spin box shows its special text at its minimum. At the top the range holds a single value,
    // so the dash replaces the number; an empty string brings the numbers back.
    m_pTarget->setSpecialValueText(bTop ? Utf8(kDash) : QString());
    if (bTop) {
        m_pTarget->setRange(kTopLevel, kTopLevel);
        m_bTargetChosen = false;
        return;
    }
    // The lowest target is the level after the page's, but never under kStartLevel. setRange also
    // pulls up a target that now lies below this minimum.
    m_pTarget->setRange(std::max(level, kStartLevel - 1) + 1, kTopLevel);
    if (!m_bTargetChosen || m_pTarget->value() <= level) {
        m_pTarget->setValue(level + 1);
        m_bTargetChosen = false;
    }
}

void BudgetPanel::Refresh() {
    const int64_t total = m_pModel->TotalGold();
    // Only a rise counts. Totals of 300, 500, 0 and 100 in turn add 200, then nothing for the
    // drop, then 100 more.
    if (total > m_llLastTotal) m_llSpent += total - m_llLastTotal;
    m_llLastTotal = total;
    // Must come before CurrentQuestion, which reads the target from the spin box.
    FollowLevel();

    const std::optional<Question> question = CurrentQuestion();
    if (!question) {
        // A solve still running would answer a question that no longer stands. Forgetting m_shown
        // makes the same question be solved afresh if it comes back, since its figures are
        // replaced by dashes.
        EndSolve();
        m_shown.reset();
        const QString strRefusal = Refusal();
        return ShowMessage(strRefusal.isEmpty() ? Utf8("현재 상태로는 계산할 수 없습니다.")
                                                : strRefusal);
    }
    // Keeps a cancelled question cancelled when the page calls Refresh again without changing it.
    if (question == m_cancelled) return ShowCancelled();
    // During a solve the figures in view are old, so the question is compared with the one being
    // solved; otherwise with the one shown. A match needs no work, and this keeps repeated calls
    // from restarting a long solve.
    if (question == (IsSolving() ? m_asked : m_shown)) return;
    Ask(*question);
}

void BudgetPanel::Ask(const Question& question) {
    m_asked = question;
    m_pProgress->Bar()->setValue(0);
    m_worker.Ask(question);
    // The figures of the question before stay in view, greyed, until the answer comes.
    m_pFigureBox->setEnabled(false);
    m_pChartBox->setEnabled(false);
    m_pMessage->setText(Utf8("계산하는 중…"));
    m_pProgress->Start();
}

void BudgetPanel::ShowProgress(double fraction) {
    m_pProgress->Tell(fraction);
}

BudgetPanel::Answer BudgetPanel::Solve(const Question& question, const Progress& progress,
                                       std::stop_token stop) {
    Answer answer;
    answer.question = question;
    BudgetQuestion ask;
    ask.request = question.request;
    ask.budget = question.goldLeft;
    ask.curvePoints = kCurvePoints;
    ask.curveReach = question.goldLeft;
    SolveHooks hooks;
    hooks.progress = progress;
    hooks.cancelled = [stop] { return stop.stop_requested(); };
    // Thrown on the worker thread, it would end the program when the answer is read.
    try {
        BudgetSolution solution = SolveBudget(ask, hooks);
        answer.refusal = std::move(solution.refusal);
        answer.solved = !answer.refusal;
        if (answer.solved) {
            answer.budget = std::move(*solution.answer);
            answer.curve = std::move(*solution.curve);
        }
    } catch (const SolveCancelled&) {
        answer.solved = false;
    }
    return answer;
}

void BudgetPanel::OnSolved(const Answer& answer) {
    // The solve is ended and m_shown set before the Refresh below, so an unchanged question stops
    // there and only a new one starts another solve.
    EndSolve();
    m_shown = answer.question;
    Show(answer);
    // The page may have moved on while the answer was on its way.
    Refresh();
}

void BudgetPanel::OnCancel() {
    // Remembers the question, not just the fact of a cancel: if an attempt changes the gold left,
    // the question differs and is solved as usual.
    m_cancelled = m_asked;
    ShowCancelled();
}

void BudgetPanel::ShowCancelled() {
    EndSolve();
    m_shown.reset();
    ShowMessage(Utf8("계산을 취소했습니다. 예산이나 목표를 다시 입력하면 계산합니다."));
}

// Unlike OnCancel, this leaves m_cancelled alone. With m_shown cleared as well, nothing holds back
// the next Refresh from asking the question again.
void BudgetPanel::DropSolve() {
    if (!IsSolving()) return;
    EndSolve();
    m_shown.reset();
    ShowMessage(Utf8("계산을 멈췄습니다. 창을 다시 열면 계산합니다."));
}

void BudgetPanel::EndSolve() {
    m_worker.Cancel();
    m_pProgress->End();
    m_pFigureBox->setEnabled(true);
    m_pChartBox->setEnabled(true);
}

void BudgetPanel::Show(const Answer& answer) {
    if (answer.refusal) return ShowMessage(RefusalText(*answer.refusal));
    if (!answer.solved) return ShowMessage(Utf8("현재 상태로는 계산할 수 없습니다."));
    const BudgetAnswer& budget = answer.budget;
    const MaterialChoice setting = answer.question.request.range.first.choice;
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
    const auto coarsest = [](const std::vector<int64_t>& widths) {
        return widths.empty() ? 1 : *std::max_element(widths.begin(), widths.end());
    };
    // The figures' own steps, where finer than the plan's: the high one's, or both.
    const QString finer = grid.highWidths == grid.widths ? QString()
                          : grid.lowWidths == grid.widths
                              ? Utf8(", 상한은 %1골드 단위").arg(coarsest(grid.highWidths))
                              : Utf8(", 상한·하한은 %1골드 단위").arg(coarsest(grid.highWidths));
    m_pGrid->setText(
        grid.exact ? Utf8("1골드 단위와 같음 (정확)")
        : FiguresExact(budget)
            ? Utf8("%1골드%2 (올림과 내림이 같아 정확)").arg(coarsest(grid.widths)).arg(finer)
            : Utf8("%1골드%2 (범위로 표시)").arg(coarsest(grid.widths)).arg(finer));

    m_pNote->setText(StepNote(budget, setting));
    m_pNote->setVisible(!m_pNote->text().isEmpty());
    m_pChart->SetSeries(BudgetSeries(answer.curve, setting, answer.curve.grid.exact));
    m_pChart->SetMark(static_cast<double>(answer.question.goldLeft), Utf8("남은 골드"));
    m_pMessage->clear();
}

// Clears the figures, note, chart and mark together, so the message never stands beside results of
// another question. It leaves m_shown to the callers.
void BudgetPanel::ShowMessage(const QString& strMessage) {
    for (QLabel* pLabel :
         {m_pGoldLeft, m_pCurrent, m_pBest, m_pMaxChance, m_pNextStep, m_pExpectedGold, m_pGrid})
        pLabel->setText(Utf8(kDash));
    m_pNote->clear();
    m_pNote->hide();
    m_pChart->SetSeries({});
    m_pChart->SetMark(std::nullopt);
    m_pMessage->setText(strMessage);
}
