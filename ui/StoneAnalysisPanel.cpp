#include "ui/StoneAnalysisPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "input/StoneRefusal.h"
#include "input/StoneValue.h"
#include "ui/AnalysisFormat.h"

namespace {

const char* const kLineNames[3] = {"옵션1", "옵션2", "옵션3"};
// Two minimums and a maximum: 0 asks nothing of options 1 and 2 but is the strictest bound for
// option 3.
const char* const kBoundNames[3] = {"옵션1 최소", "옵션2 최소", "옵션3 최대"};
const char* const kBoundKeys[3] = {"min1", "min2", "max3"};
// Wide enough for any target a player sets.
constexpr int kBoundLimit = 99;

struct OddsChoice {
    const char* m_szText;
    StoneOdds m_odds;
};
const OddsChoice kOddsChoices[] = {
    {"이 프로그램 (확률/10001)", kProgramOdds},
    {"표기 확률 (확률/100)", kPlainOdds},
};

// The table at first: 7/7 with line 3 at most 4, worth 1, so the expected
// value is that target's chance.
const std::vector<StoneValuedTarget> kInitialTargets = {{{7, 7, 4}, 1.0, false}};

// Go for 9/7, and once it is out of reach make sure of 7/7: the first worth
// far more than the second. Or either of 9/7 and 7/9, worth the same.
struct Preset {
    const char* m_szText;
    std::vector<StoneValuedTarget> m_targets;
};
// The ratio of the values sets the priority: at 1000 to 1, a 1 % chance of 9/7 is worth 0.01 ×
// 1000 = 10 and outweighs a certain 7/7 worth 1.
const Preset kPresets[] = {
    {"9/7, 안 되면 7/7", {{{9, 7, 4}, 1000.0, false}, {{7, 7, 4}, 1.0, false}}},
    {"9/7 또는 7/9", {{{9, 7, 4}, 1.0, false}, {{7, 9, 4}, 1.0, false}}},
};

QString Percent(double d) {
    return QString::asprintf("%.4f%%", d * 100.0);
}

QString Figure(double d) {
    return QString::fromStdString(StoneFigureText(d));
}

QString Refusal(StoneAdviceError error) {
    return QString::fromStdString(StoneRefusalOf(error).m_strWindow);
}

// A row takes part when its value is filled in.
bool IsUsed(const QLineEdit* pValue) {
    return !pValue->text().trimmed().isEmpty();
}

// An applied stone has attempts left or has logged one; before the first
// apply and after a reset it has neither.
bool IsApplied(const StoneModel& model) {
    // A finished stone has no attempts left, but its log is not empty, so it still counts as
    // applied and Refresh can report that the attempts are over.
    return model.m_nRemaining1 > 0 || model.m_nRemaining2 > 0 || model.m_nRemaining3 > 0 ||
           !model.m_strStoneLog.empty();
}

}  // namespace

StoneAnalysisPanel::StoneAnalysisPanel(const StoneModel& model, QWidget* pParent)
    : QWidget(pParent), m_pModel(&model) {
    auto* pTargetBox = new QGroupBox(Utf8("목표"), this);
    auto* pGrid = new QGridLayout(pTargetBox);
    for (int k = 0; k < 3; ++k)
        pGrid->addWidget(new QLabel(Utf8(kBoundNames[k])), 0, k + 1, Qt::AlignCenter);
    pGrid->addWidget(new QLabel(Utf8("가치")), 0, 4, Qt::AlignCenter);
    pGrid->addWidget(new QLabel(Utf8("달성 확률")), 0, 5, Qt::AlignCenter);
    for (int r = 0; r < kTargetRows; ++r) {
        Row& row = m_rows[r];
        const QString prefix = QString("target%1.").arg(r + 1);
        pGrid->addWidget(new QLabel(Utf8("목표 %1").arg(r + 1)), r + 1, 0);
        for (int k = 0; k < 3; ++k) {
            row.pBounds[k] = new QSpinBox;
            row.pBounds[k]->setRange(0, kBoundLimit);
            row.pBounds[k]->setAccessibleName(Utf8(kBoundNames[k]));
            row.pBounds[k]->setObjectName(prefix + kBoundKeys[k]);
            pGrid->addWidget(row.pBounds[k], r + 1, k + 1);
            connect(row.pBounds[k], &QSpinBox::valueChanged, this, [this] { Refresh(); });
        }
        row.pValue = new QLineEdit;
        row.pValue->setObjectName(prefix + "value");
        row.pValue->setAccessibleName(Utf8("가치"));
        row.pValue->setPlaceholderText(Utf8("사용 안 함"));
        pGrid->addWidget(row.pValue, r + 1, 4);
        connect(row.pValue, &QLineEdit::textChanged, this, [this] { Refresh(); });
        row.pChance = new QLabel;
        row.pChance->setObjectName(prefix + "chance");
        pGrid->addWidget(row.pChance, r + 1, 5, Qt::AlignRight);
    }
    m_pEitherOrder = new QCheckBox(Utf8("옵션1·옵션2 순서 무관"));
    m_pEitherOrder->setObjectName("eitherOrder");
    pGrid->addWidget(m_pEitherOrder, kTargetRows + 1, 0, 1, 6);
    auto* pPresets = new QHBoxLayout;
    for (const Preset& preset : kPresets) {
        auto* pButton = new QPushButton(Utf8(preset.m_szText));
        pButton->setObjectName(QString("preset%1").arg(&preset - kPresets + 1));
        connect(pButton, &QPushButton::clicked, this,
                [this, &preset] { SetTargets(preset.m_targets); });
        pPresets->addWidget(pButton);
    }
    pPresets->addStretch();
    pGrid->addLayout(pPresets, kTargetRows + 2, 0, 1, 6);

    m_pOdds = new QComboBox;
    m_pOdds->setObjectName("odds");
    for (const OddsChoice& choice : kOddsChoices) m_pOdds->addItem(Utf8(choice.m_szText));

    auto* pResultBox = new QGroupBox(Utf8("분석"), this);
    auto* pResultForm = new QFormLayout(pResultBox);
    m_pExpected = new QLabel;
    m_pExpected->setObjectName("expectedValue");
    m_pBestLine = new QLabel;
    m_pBestLine->setObjectName("bestLine");
    pResultForm->addRow(Utf8("기대 가치"), m_pExpected);
    pResultForm->addRow(Utf8("추천"), m_pBestLine);
    for (int k = 0; k < 3; ++k) {
        m_pLineValue[k] = new QLabel;
        m_pLineValue[k]->setObjectName(QString("line%1Value").arg(k + 1));
        pResultForm->addRow(Utf8(kLineNames[k]) + Utf8(" 강화 시"), m_pLineValue[k]);
    }
    m_pMessage = new QLabel;
    m_pMessage->setObjectName("message");
    m_pMessage->setWordWrap(true);
    pResultForm->addRow(m_pMessage);

    auto* pOddsForm = new QFormLayout;
    pOddsForm->addRow(Utf8("확률 기준"), m_pOdds);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTargetBox);
    pLayout->addLayout(pOddsForm);
    pLayout->addWidget(pResultBox);
    pLayout->addStretch();

    connect(m_pEitherOrder, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(m_pOdds, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    SetTargets(kInitialTargets);
}

// Fills the table from the top. Rows past the end of the list get zero bounds and an empty value,
// which takes them out of use; targets beyond kTargetRows are left out.
void StoneAnalysisPanel::SetTargets(const std::vector<StoneValuedTarget>& targets) {
    // One refresh for the whole table, not one per field.
    for (int r = 0; r < kTargetRows; ++r) {
        const Row& row = m_rows[r];
        const bool bUsed = static_cast<std::size_t>(r) < targets.size();
        const StoneTarget bounds = bUsed ? targets[r].m_target : StoneTarget{0, 0, 0};
        const int values[3] = {bounds.m_nMin1, bounds.m_nMin2, bounds.m_nMax3};
        for (int k = 0; k < 3; ++k) {
            const QSignalBlocker blocker(row.pBounds[k]);
            row.pBounds[k]->setValue(values[k]);
        }
        // Without the blockers each change would run Refresh on a table half old and half new.
        const QSignalBlocker blocker(row.pValue);
        row.pValue->setText(bUsed ? QString::fromStdString(StoneValueText(targets[r].m_dValue))
                                  : QString());
    }
    // One checkbox serves the whole table, so the first target's flag stands for all of them. An
    // empty list leaves the checkbox as it is.
    if (!targets.empty()) {
        const QSignalBlocker blocker(m_pEitherOrder);
        m_pEitherOrder->setChecked(targets.front().m_bEitherOrder);
    }
    Refresh();
}

// Gives nothing when a used row's value cannot be read, which rejects the whole table instead of
// skipping that row. With no row in use the list is empty, which is left to the advisor to judge.
std::optional<std::vector<StoneValuedTarget>> StoneAnalysisPanel::Targets() const {
    std::vector<StoneValuedTarget> targets;
    for (const Row& row : m_rows) {
        if (!IsUsed(row.pValue)) continue;
        const std::optional<double> dValue =
            ReadStoneValue(row.pValue->text().trimmed().toStdString());
        if (!dValue) return std::nullopt;
        const StoneTarget bounds{row.pBounds[0]->value(), row.pBounds[1]->value(),
                                 row.pBounds[2]->value()};
        targets.push_back({bounds, *dValue, m_pEitherOrder->isChecked()});
    }
    return targets;
}

StoneOdds StoneAnalysisPanel::Odds() const {
    // The combo box is filled from kOddsChoices in order, so its index is the table's. It would be
    // -1 in an empty box, hence the filling before the first Refresh.
    return kOddsChoices[m_pOdds->currentIndex()].m_odds;
}

void StoneAnalysisPanel::Refresh() {
    if (!IsApplied(*m_pModel)) {
        ShowRefusal(Utf8("스톤을 적용하면 계산합니다. 활성도를 입력하고 적용을 누르세요."));
        return;
    }
    const std::optional<std::vector<StoneValuedTarget>> targets = Targets();
    if (!targets) {
        ShowRefusal(Refusal(StoneAdviceError::BadValue) + Utf8(" 비워 둔 목표는 쓰지 않습니다."));
        return;
    }
    const StoneValuedAdvice advice = m_advisor.Advise(m_pModel->State(), *targets, Odds());
    if (advice.m_error != StoneAdviceError::None) {
        ShowRefusal(RepeatedRows(*targets) + Refusal(advice.m_error));
        return;
    }

    m_pExpected->setText(Figure(advice.m_dExpected));
    for (int k = 0; k < 3; ++k)
        m_pLineValue[k]->setText(advice.m_dNext[k] ? Figure(*advice.m_dNext[k]) : Utf8(kDash));
    std::size_t t = 0;
    for (const Row& row : m_rows)
        row.pChance->setText(IsUsed(row.pValue) ? Percent(advice.m_vecChance[t++]) : Utf8(kDash));
    if (advice.m_nBestLine > 0) {
        m_pBestLine->setText(Utf8(kLineNames[advice.m_nBestLine - 1]));
        m_pMessage->clear();
    } else {
        const bool bSpent = !advice.m_dNext[0] && !advice.m_dNext[1] && !advice.m_dNext[2];
        m_pBestLine->setText(Utf8(kDash));
        m_pMessage->setText(bSpent ? Utf8("모든 시도를 마쳤습니다.")
                                   : Utf8("얻을 수 있는 가치가 없어 추천할 옵션이 없습니다. "
                                          "가치가 0보다 큰 목표를 더는 달성할 수 없습니다."));
    }
}

QString StoneAnalysisPanel::RepeatedRows(const std::vector<StoneValuedTarget>& targets) const {
    const auto repeated = RepeatedStoneTarget(targets);
    if (!repeated) return {};
    // Targets come from the used rows only, in row order.
    std::vector<int> rows;
    for (int r = 0; r < kTargetRows; ++r)
        if (IsUsed(m_rows[r].pValue)) rows.push_back(r + 1);
    // The pair indexes the target list, not the table. With row 1 empty and rows 2 and 3 in use,
    // rows is {2, 3}, and the pair 0 and 1 names targets 2 and 3.
    return Utf8("목표 %1, 목표 %2: ").arg(rows[(*repeated)[0]]).arg(rows[(*repeated)[1]]);
}

// Dashes out each result, so that figures from an earlier refresh cannot pass for the answer to
// the present input.
void StoneAnalysisPanel::ShowRefusal(const QString& strMessage) {
    m_pExpected->setText(Utf8(kDash));
    m_pBestLine->setText(Utf8(kDash));
    for (QLabel* pLabel : m_pLineValue) pLabel->setText(Utf8(kDash));
    for (const Row& row : m_rows) row.pChance->setText(Utf8(kDash));
    m_pMessage->setText(strMessage);
}
