#include "ui/StoneAnalysisPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char* const kLineNames[3] = {"옵션1", "옵션2", "옵션3"};
const char* const kBoundNames[3] = {"옵션1 최소", "옵션2 최소", "옵션3 최대"};
const char* const kDash = "—";
// Wide enough for any goal a player sets.
constexpr int kBoundLimit = 99;

struct OddsChoice {
    const char* m_szText;
    StoneOdds m_odds;
};
const OddsChoice kOddsChoices[] = {
    {"이 프로그램 (확률/10001)", kProgramOdds},
    {"표기 확률 (확률/100)", kPlainOdds},
};

QString Percent(double d) {
    return QString::asprintf("%.4f%%", d * 100.0);
}

// An applied stone has attempts left or has logged one; before the first
// apply and after a reset it has neither.
bool IsApplied(const StoneModel& model) {
    return model.m_nRemaining1 > 0 || model.m_nRemaining2 > 0 || model.m_nRemaining3 > 0 ||
           !model.m_strStoneLog.empty();
}

}  // namespace

const StoneAnalysisPanel::TargetRow StoneAnalysisPanel::kTargetRow = {{"min1", "min2", "max3"},
                                                                      {7, 7, 4}};
const StoneAnalysisPanel::TargetRow StoneAnalysisPanel::kAlternativeRow = {
    {"orMin1", "orMin2", "orMax3"}, {6, 10, 4}};

StoneAnalysisPanel::StoneAnalysisPanel(const StoneModel& model, QWidget* pParent)
    : QWidget(pParent), m_pModel(&model) {
    auto* pGoalBox = new QGroupBox(QString::fromUtf8("목표"), this);
    auto* pGoalGrid = new QGridLayout(pGoalBox);
    for (int k = 0; k < 3; ++k)
        pGoalGrid->addWidget(new QLabel(QString::fromUtf8(kBoundNames[k])), 0, k + 1,
                             Qt::AlignCenter);
    pGoalGrid->addWidget(new QLabel(QString::fromUtf8("목표")), 1, 0);
    m_pTarget = AddTargetRow(*pGoalGrid, 1, kTargetRow);
    m_pUseAlternative = new QCheckBox(QString::fromUtf8("또는"));
    m_pUseAlternative->setObjectName("alternative");
    pGoalGrid->addWidget(m_pUseAlternative, 2, 0);
    m_pAlternative = AddTargetRow(*pGoalGrid, 2, kAlternativeRow);
    m_pEitherOrder = new QCheckBox(QString::fromUtf8("옵션1·옵션2 순서 무관"));
    m_pEitherOrder->setObjectName("eitherOrder");
    pGoalGrid->addWidget(m_pEitherOrder, 3, 0, 1, 4);
    for (QSpinBox* pSpin : m_pAlternative) pSpin->setEnabled(false);

    m_pOdds = new QComboBox;
    m_pOdds->setObjectName("odds");
    for (const OddsChoice& choice : kOddsChoices)
        m_pOdds->addItem(QString::fromUtf8(choice.m_szText));

    auto* pResultBox = new QGroupBox(QString::fromUtf8("분석"), this);
    auto* pResultForm = new QFormLayout(pResultBox);
    m_pGoalChance = new QLabel;
    m_pGoalChance->setObjectName("goalChance");
    m_pBestLine = new QLabel;
    m_pBestLine->setObjectName("bestLine");
    pResultForm->addRow(QString::fromUtf8("목표 달성 확률"), m_pGoalChance);
    pResultForm->addRow(QString::fromUtf8("추천"), m_pBestLine);
    for (int k = 0; k < 3; ++k) {
        m_pLineChance[k] = new QLabel;
        m_pLineChance[k]->setObjectName(QString("line%1Chance").arg(k + 1));
        pResultForm->addRow(QString::fromUtf8(kLineNames[k]) + QString::fromUtf8(" 강화 시"),
                            m_pLineChance[k]);
    }
    m_pMessage = new QLabel;
    m_pMessage->setObjectName("message");
    m_pMessage->setWordWrap(true);
    pResultForm->addRow(m_pMessage);

    auto* pOddsForm = new QFormLayout;
    pOddsForm->addRow(QString::fromUtf8("확률 기준"), m_pOdds);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGoalBox);
    pLayout->addLayout(pOddsForm);
    pLayout->addWidget(pResultBox);
    pLayout->addStretch();

    for (QSpinBox* pSpin : m_pTarget)
        connect(pSpin, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    for (QSpinBox* pSpin : m_pAlternative)
        connect(pSpin, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    connect(m_pUseAlternative, &QCheckBox::toggled, this, [this](bool bOn) {
        for (QSpinBox* pSpin : m_pAlternative) pSpin->setEnabled(bOn);
        Refresh();
    });
    connect(m_pEitherOrder, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(m_pOdds, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    Refresh();
}

StoneAnalysisPanel::TargetSpins StoneAnalysisPanel::AddTargetRow(QGridLayout& grid, int nRow,
                                                                 const TargetRow& row) {
    TargetSpins spins{};
    for (int k = 0; k < 3; ++k) {
        spins[k] = new QSpinBox;
        spins[k]->setRange(0, kBoundLimit);
        spins[k]->setValue(row.m_nInit[k]);
        spins[k]->setAccessibleName(QString::fromUtf8(kBoundNames[k]));
        spins[k]->setObjectName(row.m_szNames[k]);
        grid.addWidget(spins[k], nRow, k + 1);
    }
    return spins;
}

StoneGoal StoneAnalysisPanel::Goal() const {
    auto targetOf = [](const TargetSpins& spins) {
        return StoneTarget{spins[0]->value(), spins[1]->value(), spins[2]->value()};
    };
    StoneGoal goal;
    goal.m_target = targetOf(m_pTarget);
    if (m_pUseAlternative->isChecked()) goal.m_alternative = targetOf(m_pAlternative);
    goal.m_bEitherOrder = m_pEitherOrder->isChecked();
    return goal;
}

StoneOdds StoneAnalysisPanel::Odds() const {
    return kOddsChoices[m_pOdds->currentIndex()].m_odds;
}

void StoneAnalysisPanel::Refresh() {
    if (!IsApplied(*m_pModel)) {
        ShowRefusal(
            QString::fromUtf8("스톤을 적용하면 계산합니다. 활성도를 입력하고 "
                              "적용을 누르세요."));
        return;
    }
    const StoneAdvice advice = m_advisor.Advise(m_pModel->State(), Goal(), Odds());
    // The page rules out every other refusal: its counts are never negative
    // and its chance is always one a stone can have.
    if (advice.m_error != StoneAdviceError::None) {
        ShowRefusal(QString::fromUtf8("남은 횟수가 %1회를 넘는 옵션이 있어 계산하지 않습니다. "
                                      "옵션마다 남은 횟수가 %1회 이하이면 계산합니다.")
                        .arg(kMaxAdvisedAttempts));
        return;
    }

    m_pGoalChance->setText(Percent(advice.m_dGoal));
    for (int k = 0; k < 3; ++k)
        m_pLineChance[k]->setText(advice.m_dNext[k] ? Percent(*advice.m_dNext[k])
                                                    : QString::fromUtf8(kDash));
    if (advice.m_nBestLine > 0) {
        m_pBestLine->setText(QString::fromUtf8(kLineNames[advice.m_nBestLine - 1]));
        m_pMessage->clear();
    } else {
        m_pBestLine->setText(QString::fromUtf8(kDash));
        m_pMessage->setText(QString::fromUtf8("모든 시도를 마쳤습니다."));
    }
}

void StoneAnalysisPanel::ShowRefusal(const QString& strMessage) {
    m_pGoalChance->setText(QString::fromUtf8(kDash));
    m_pBestLine->setText(QString::fromUtf8(kDash));
    for (QLabel* pLabel : m_pLineChance) pLabel->setText(QString::fromUtf8(kDash));
    m_pMessage->setText(strMessage);
}
