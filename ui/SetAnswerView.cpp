#include "ui/SetAnswerView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "reinforce/ReinforceRules.h"
#include "ui/AnalysisFormat.h"
#include "ui/LineChart.h"
#include "ui/SetForm.h"

using namespace reinforce::set;

namespace {

constexpr int kBarSteps = 10000;
const QColor kFinishColour(0x1f, 0x77, 0xb4);

QLabel* NamedLabel(const QString& name) {
    auto* pLabel = new QLabel;
    pLabel->setObjectName(name);
    return pLabel;
}

QString ChanceText(const ChanceInterval& chance) {
    const QString low = ProbabilityText(chance.low);
    const QString high = ProbabilityText(chance.high);
    return low == high ? low : low + " ~ " + high;
}

QString GoldIntervalText(const GoldInterval& gold) {
    if (gold.low == gold.high) return GroupedText(gold.low);
    return GroupedText(gold.low) + " ~ " + GroupedText(gold.high);
}

QString CertaintyText(std::size_t c) {
    return QString("%1%").arg(kCertainties[c] * 100.0, 0, 'g', 3);
}

QString CountText(int64_t count) {
    return GroupedText(count);
}

QString WholeGoldText(double gold) {
    constexpr double kMostGold = 9.2e18;
    return GroupedText(gold >= kMostGold ? std::numeric_limits<int64_t>::max()
                                         : std::llround(gold));
}

// The materials the first attempt uses: "파괴석 결정 10 · 위대한 명예의 돌파석 12".
QString FirstAttemptText(const MaterialCounts& used) {
    QStringList parts;
    for (std::size_t m = 0; m < kMaterials; ++m)
        if (used[m] > 0) parts << StockLabel(static_cast<Material>(m)) + " " + CountText(used[m]);
    return parts.join(" · ");
}

QString MethodText(const SetAnswer& answer) {
    if (answer.samples > 0)
        return Utf8(
                   "표본 %1세트: 각 단계의 시도 횟수를 정확한 분포에서 뽑았습니다. 구간은 "
                   "신뢰도 99.9%입니다.")
            .arg(GroupedText(answer.samples));
    return Utf8("정확히 계산했습니다 (돌을 10개 묶음으로 사는 반올림 범위 안).");
}

}  // namespace

SetAnswerView::SetAnswerView(QWidget* pParent) : QWidget(pParent) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(MakeFinish());
    pLayout->addWidget(MakeMaterials());
    pLayout->addWidget(MakeBuyList());
    pLayout->addWidget(MakeGold());
    pLayout->addWidget(MakePieces());
    pLayout->addWidget(MakeChart());
    Clear();
}

QWidget* SetAnswerView::MakeFinish() {
    auto* pBox = new QGroupBox(Utf8("보유 재료와 골드로 모두 완성할 확률"));
    auto* pLayout = new QVBoxLayout(pBox);
    m_pChance = NamedLabel("finish.chance");
    m_pMethod = NamedLabel("finish.method");
    m_pMethod->setWordWrap(true);
    pLayout->addWidget(m_pChance);
    pLayout->addWidget(m_pMethod);
    return pBox;
}

QWidget* SetAnswerView::MakeMaterials() {
    auto* pBox = new QGroupBox(Utf8("재료별 보유량으로 충분할 확률 (먼저 모자랄 재료부터)"));
    auto* pGrid = new QGridLayout(pBox);
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        const QString rank = QString::number(i + 1);
        MaterialRow& row = m_materials[i];
        row.pName = NamedLabel("enough." + rank + ".name");
        row.pEnough = new QProgressBar;
        row.pEnough->setObjectName("enough." + rank);
        row.pEnough->setRange(0, kBarSteps);
        row.pEnough->setTextVisible(false);
        row.pChance = NamedLabel("enough." + rank + ".chance");
        pGrid->addWidget(row.pName, static_cast<int>(i), 0);
        pGrid->addWidget(row.pEnough, static_cast<int>(i), 1);
        pGrid->addWidget(row.pChance, static_cast<int>(i), 2);
    }
    pGrid->setColumnStretch(1, 1);
    return pBox;
}

QWidget* SetAnswerView::MakeBuyList() {
    auto* pBox = new QGroupBox(Utf8("구매 목록"));
    auto* pGrid = new QGridLayout(pBox);
    const char* headers[] = {"재료", "보유", "예상 부족량", "90% 충분한 구매량"};
    for (int c = 0; c < 4; ++c) pGrid->addWidget(new QLabel(Utf8(headers[c])), 0, c);
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        const QString rank = "buy." + QString::number(i + 1);
        MaterialRow& row = m_materials[i];
        row.pBuyName = NamedLabel(rank + ".name");
        row.pOwned = NamedLabel(rank + ".owned");
        row.pExpected = NamedLabel(rank + ".expected");
        row.pFor90 = NamedLabel(rank + ".for90");
        const int r = static_cast<int>(i) + 1;
        pGrid->addWidget(row.pBuyName, r, 0);
        pGrid->addWidget(row.pOwned, r, 1);
        pGrid->addWidget(row.pExpected, r, 2);
        pGrid->addWidget(row.pFor90, r, 3);
    }
    return pBox;
}

QWidget* SetAnswerView::MakeGold() {
    auto* pBox = new QGroupBox(Utf8("필요한 골드 (테이블 골드와 부족분 구매)"));
    auto* pGrid = new QGridLayout(pBox);
    m_pExpectedGold = NamedLabel("gold.expected");
    pGrid->addWidget(new QLabel(Utf8("기대 골드")), 0, 0);
    pGrid->addWidget(m_pExpectedGold, 0, 1);
    for (std::size_t c = 0; c < kCertainties.size(); ++c) {
        m_pGoldFor[c] = NamedLabel(QString("gold.%1").arg(std::lround(kCertainties[c] * 100.0)));
        pGrid->addWidget(new QLabel(Utf8("%1 확보 골드").arg(CertaintyText(c))),
                         static_cast<int>(c) + 1, 0);
        pGrid->addWidget(m_pGoldFor[c], static_cast<int>(c) + 1, 1);
    }
    m_pPlanGold = NamedLabel("plan.expectedGold");
    m_pBound = NamedLabel("plan.bound");
    const int r = static_cast<int>(kCertainties.size()) + 1;
    pGrid->addWidget(new QLabel(Utf8("이 계획의 기대 골드")), r, 0);
    pGrid->addWidget(m_pPlanGold, r, 1);
    pGrid->addWidget(new QLabel(Utf8("어떤 계획도 평균으로 이보다 적게 들 수 없음")), r + 1, 0);
    pGrid->addWidget(m_pBound, r + 1, 1);
    pGrid->setColumnStretch(1, 1);
    return pBox;
}

QWidget* SetAnswerView::MakePieces() {
    auto* pBox = new QGroupBox(Utf8("부위별 (모든 재료를 시세로 살 때)"));
    auto* pGrid = new QGridLayout(pBox);
    const char* headers[] = {"부위", "기대 시도 횟수", "기대 골드", "첫 시도 재료"};
    for (int c = 0; c < 4; ++c) pGrid->addWidget(new QLabel(Utf8(headers[c])), 0, c);
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const QString rank = "piece." + QString::number(i + 1);
        PieceRow& row = m_pieces[i];
        row.pName = NamedLabel(rank + ".name");
        row.pAttempts = NamedLabel(rank + ".attempts");
        row.pGold = NamedLabel(rank + ".gold");
        row.pFirst = NamedLabel(rank + ".first");
        row.pFirst->setWordWrap(true);
        const int r = static_cast<int>(i) + 1;
        pGrid->addWidget(row.pName, r, 0);
        pGrid->addWidget(row.pAttempts, r, 1);
        pGrid->addWidget(row.pGold, r, 2);
        pGrid->addWidget(row.pFirst, r, 3);
    }
    pGrid->setColumnStretch(3, 1);
    return pBox;
}

QWidget* SetAnswerView::MakeChart() {
    auto* pBox = new QGroupBox(Utf8("보유 골드별 완성 확률"));
    m_pChart = new LineChart(Utf8("보유 골드"));
    m_pChart->setObjectName("finishChart");
    m_pChart->setMinimumHeight(200);
    (new QVBoxLayout(pBox))->addWidget(m_pChart);
    return pBox;
}

void SetAnswerView::Show(const SetSolution& solution, const std::vector<QString>& pieceNames) {
    const SetAnswer& answer = *solution.answer;
    m_pChance->setText(answer.probability ? ChanceText(*answer.probability)
                                          : Utf8("보유 골드를 입력하면 완성할 확률을 계산합니다."));
    m_pMethod->setText(MethodText(answer));
    ShowMaterials(answer);
    ShowGold(answer);
    ShowPieces(answer, pieceNames);
    ShowChart(solution);
}

// The likeliest to run out first; a material the set cannot run short of last.
void SetAnswerView::ShowMaterials(const SetAnswer& answer) {
    std::vector<MaterialFigures> materials = answer.materials;
    std::stable_sort(materials.begin(), materials.end(),
                     [](const MaterialFigures& a, const MaterialFigures& b) {
                         return a.probabilityEnough < b.probabilityEnough;
                     });
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        MaterialRow& row = m_materials[i];
        const bool bShown = i < materials.size();
        for (QWidget* pWidget :
             std::initializer_list<QWidget*>{row.pName, row.pEnough, row.pChance, row.pBuyName,
                                             row.pOwned, row.pExpected, row.pFor90})
            pWidget->setVisible(bShown);
        if (!bShown) continue;
        const MaterialFigures& m = materials[i];
        const QString name = StockLabel(m.material);
        row.pName->setText(name);
        row.pEnough->setValue(static_cast<int>(std::lround(m.probabilityEnough * kBarSteps)));
        row.pChance->setText(ProbabilityText(m.probabilityEnough));
        row.pBuyName->setText(name);
        row.pOwned->setText(CountText(m.owned));
        row.pExpected->setText(QString::number(m.expectedShortfall, 'f', 1));
        row.pFor90->setText(CountText(m.shortfallFor[1]));
    }
}

void SetAnswerView::ShowGold(const SetAnswer& answer) {
    m_pExpectedGold->setText(WholeGoldText(answer.expectedGold));
    for (std::size_t c = 0; c < kCertainties.size(); ++c)
        m_pGoldFor[c]->setText(GoldIntervalText(answer.goldFor[c]));
    m_pPlanGold->setText(answer.plan ? WholeGoldText(answer.plan->expectedGold) : Utf8(kDash));
    m_pBound->setText(answer.plan ? WholeGoldText(answer.plan->leastAnyPlan)
                                  : Utf8("최적 계획에서만 계산합니다"));
}

void SetAnswerView::ShowPieces(const SetAnswer& answer, const std::vector<QString>& names) {
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        PieceRow& row = m_pieces[i];
        const bool bShown = i < answer.pieces.size();
        for (QLabel* pLabel : {row.pName, row.pAttempts, row.pGold, row.pFirst})
            pLabel->setVisible(bShown);
        if (!bShown) continue;
        const PieceFigures& piece = answer.pieces[i];
        const QString name = i < names.size() ? names[i] : QString();
        row.pName->setText(QString("%1 +%2 → +%3").arg(name).arg(piece.from).arg(piece.to));
        row.pAttempts->setText(QString::number(piece.expectedAttempts, 'f', 2));
        row.pGold->setText(WholeGoldText(piece.expectedGold));
        row.pFirst->setText(FirstAttemptText(piece.firstAttempt));
    }
}

void SetAnswerView::ShowChart(const SetSolution& solution) {
    LineChart::Series series{Utf8("완성 확률"), kFinishColour, {}, {}, Utf8("신뢰 구간")};
    bool bBand = false;
    for (const CurvePoint& point : solution.curve) {
        series.points.emplace_back(static_cast<double>(point.gold), point.chance.low);
        series.upper.push_back(point.chance.high);
        bBand = bBand || point.chance.high > point.chance.low;
    }
    if (!bBand) series.upper.clear();
    m_pChart->SetSeries({series});
    const std::optional<int64_t> gold = solution.request.stock.gold;
    if (gold)
        m_pChart->SetMark(static_cast<double>(*gold), Utf8("보유 골드"));
    else
        m_pChart->SetMark(std::nullopt);
}

void SetAnswerView::Clear() {
    for (QLabel* pLabel : {m_pChance, m_pExpectedGold, m_pPlanGold, m_pBound})
        pLabel->setText(Utf8(kDash));
    m_pMethod->clear();
    for (QLabel* pLabel : m_pGoldFor) pLabel->setText(Utf8(kDash));
    for (MaterialRow& row : m_materials)
        for (QWidget* pWidget :
             std::initializer_list<QWidget*>{row.pName, row.pEnough, row.pChance, row.pBuyName,
                                             row.pOwned, row.pExpected, row.pFor90})
            pWidget->hide();
    for (PieceRow& row : m_pieces)
        for (QLabel* pLabel : {row.pName, row.pAttempts, row.pGold, row.pFirst}) pLabel->hide();
    m_pChart->SetSeries({});
    m_pChart->SetMark(std::nullopt);
}
