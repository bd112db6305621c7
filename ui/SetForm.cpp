#include "ui/SetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <limits>

#include "input/PriceFile.h"
#include "input/SetPieceText.h"
#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"
#include "ui/AnalysisFormat.h"
#include "ui/PageRequest.h"
#include "ui/SetFieldText.h"

using namespace reinforce;
using namespace reinforce::set;
using analysis::SolarPlan;

namespace {

constexpr int64_t kMostCount = std::numeric_limits<int64_t>::max();
constexpr const char* kDefaultFrom = "15";
constexpr const char* kDefaultTo = "20";

struct PlanItem {
    const char* label;
    SolarPlan plan;
};
constexpr PlanItem kPlans[] = {
    {"최적 (보유 재료 반영)", SolarPlan::Best},
    {"사용 안 함", SolarPlan::None},
    {"최댓값", SolarPlan::Max},
    {"고정 개수", SolarPlan::Fixed},
};
constexpr const char* kCountKeys[] = {"grace", "blessing", "protection"};
constexpr const char* kCountLabels[] = {"태양의 은총", "태양의 축복", "태양의 가호"};

// The library names a piece by its place in the request: the row's name instead.
QString LibraryRefusal(const std::string& problem, const std::vector<QString>& names) {
    QString text = QString::fromStdString(problem);
    const QRegularExpressionMatch match = QRegularExpression("^piece (\\d+): ").match(text);
    const std::size_t piece = match.hasMatch() ? match.captured(1).toULongLong() : 0;
    if (piece >= 1 && piece <= names.size())
        text = names[piece - 1] + ": " + text.mid(match.capturedLength());
    return Utf8("이 세트는 계산할 수 없습니다. %1").arg(text);
}

QLineEdit* NamedEdit(const QString& name, const QString& placeholder = {}) {
    auto* pEdit = new QLineEdit;
    pEdit->setObjectName(name);
    pEdit->setPlaceholderText(placeholder);
    return pEdit;
}

QString Level(int level) {
    return QString("+%1").arg(level);
}

}  // namespace

std::size_t StockKeyIndex(Material material) {
    std::size_t index = 0;
    while (kPriceKeys[index].member != PriceMember(material)) ++index;
    return index;
}

QString StockLabel(Material material) {
    return QString::fromStdString(StockLabel(StockKeyIndex(material)));
}

SetForm::SetForm(const ReinforceModel& model, QWidget* pParent)
    : QWidget(pParent), m_pModel(&model) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(MakePieces());
    pLayout->addWidget(MakeStock());
    pLayout->addWidget(MakePlan());
}

QWidget* SetForm::MakePieces() {
    auto* pBox = new QGroupBox(Utf8("부위"));
    auto* pGrid = new QGridLayout(pBox);
    const char* headers[] = {"부위", "현재 단계", "목표 단계", "상태"};
    for (int c = 0; c < 4; ++c) pGrid->addWidget(new QLabel(Utf8(headers[c])), 0, c);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        RowFields& row = m_rows[i];
        const QString key = kRows[i].key;
        row.pInclude = new QCheckBox(Utf8(kRows[i].label));
        row.pInclude->setObjectName(key + ".include");
        row.pFrom = NamedEdit(key + ".from", Utf8("단계"));
        row.pFrom->setText(kDefaultFrom);
        row.pTo = NamedEdit(key + ".to", Utf8("단계"));
        row.pTo->setText(kDefaultTo);
        row.pState = new QLabel;
        row.pState->setObjectName(key + ".state");
        row.pFromPage = new QPushButton(Utf8("강화 페이지에서"));
        row.pFromPage->setObjectName(key + ".fromPage");
        const int r = static_cast<int>(i) + 1;
        pGrid->addWidget(row.pInclude, r, 0);
        pGrid->addWidget(row.pFrom, r, 1);
        pGrid->addWidget(row.pTo, r, 2);
        pGrid->addWidget(row.pState, r, 3);
        pGrid->addWidget(row.pFromPage, r, 4);
        connect(row.pInclude, &QCheckBox::toggled, this, [this] { Changed(); });
        connect(row.pFrom, &QLineEdit::editingFinished, this, [this, i] {
            RowFields& edited = m_rows[i];
            if (edited.taken &&
                edited.pFrom->text().trimmed() != QString::number(edited.taken->level))
                edited.taken.reset();
            Changed();
        });
        connect(row.pTo, &QLineEdit::editingFinished, this, [this] { Changed(); });
        connect(row.pFromPage, &QPushButton::clicked, this, [this, i] {
            if (const QString refusal = TakePagePiece(i); !refusal.isEmpty())
                m_rows[i].pState->setText(refusal);
        });
        ShowState(i);
    }
    pGrid->setColumnStretch(3, 1);
    return pBox;
}

QWidget* SetForm::MakeStock() {
    auto* pBox = new QGroupBox(Utf8("보유 재료 (개별 개수)"));
    auto* pGrid = new QGridLayout(pBox);
    for (std::size_t m = 0; m < kMaterials; ++m) {
        const auto material = static_cast<Material>(m);
        m_pOwned[m] = NamedEdit(QString("owned.") + kPriceKeys[StockKeyIndex(material)].name, "0");
        const int r = static_cast<int>(m / 2);
        const int c = static_cast<int>(m % 2) * 2;
        pGrid->addWidget(new QLabel(StockLabel(material)), r, c);
        pGrid->addWidget(m_pOwned[m], r, c + 1);
        connect(m_pOwned[m], &QLineEdit::editingFinished, this, [this] { Changed(); });
    }
    m_pGold = NamedEdit("owned.gold", Utf8("골드"));
    const int r = static_cast<int>(kMaterials / 2) + 1;
    pGrid->addWidget(new QLabel(Utf8("보유 골드")), r, 0);
    pGrid->addWidget(m_pGold, r, 1);
    connect(m_pGold, &QLineEdit::editingFinished, this, [this] { Changed(); });
    return pBox;
}

QWidget* SetForm::MakePlan() {
    auto* pBox = new QGroupBox(Utf8("보조재료 계획"));
    auto* pGrid = new QGridLayout(pBox);
    m_pPlan = new QComboBox;
    m_pPlan->setObjectName("plan");
    for (const PlanItem& item : kPlans) m_pPlan->addItem(Utf8(item.label));
    pGrid->addWidget(m_pPlan, 0, 0, 1, 2);
    for (std::size_t i = 0; i < m_pCounts.size(); ++i) {
        m_pCounts[i] = NamedEdit(QString("plan.") + kCountKeys[i], "0");
        m_pCounts[i]->setEnabled(false);
        pGrid->addWidget(new QLabel(Utf8(kCountLabels[i])), 1, static_cast<int>(i) * 2);
        pGrid->addWidget(m_pCounts[i], 1, static_cast<int>(i) * 2 + 1);
        connect(m_pCounts[i], &QLineEdit::editingFinished, this, [this] { Changed(); });
    }
    connect(m_pPlan, &QComboBox::currentIndexChanged, this, [this] {
        for (QLineEdit* pCount : m_pCounts)
            pCount->setEnabled(kPlans[m_pPlan->currentIndex()].plan == SolarPlan::Fixed);
        Changed();
    });
    return pBox;
}

void SetForm::Changed() {
    for (std::size_t i = 0; i < kRows.size(); ++i) ShowState(i);
    if (m_onChanged) m_onChanged();
}

void SetForm::ShowState(std::size_t index) {
    RowFields& row = m_rows[index];
    const FieldNumber from = ReadFieldNumber(row.pFrom->text(), {}, 0, kTopLevel);
    const FieldNumber to = ReadFieldNumber(row.pTo->text(), {}, 0, kTopLevel);
    const bool bRefused = from.value && to.value && *to.value <= *from.value;
    row.pState->setStyleSheet(bRefused ? "color: #c00000" : "");
    if (bRefused)
        row.pState->setText(Utf8("목표가 현재 단계보다 높아야 합니다"));
    else if (row.taken)
        row.pState->setText(
            Utf8("기본 %1 · 기운 %2")
                .arg(QString::fromStdString(FormatBasisPoints(row.taken->baseRate)),
                     QString::fromStdString(FormatBasisPoints(row.taken->artisanEnergy))));
    else
        row.pState->setText(Utf8("새 단계"));
}

QString SetForm::TakePagePiece(std::size_t index) {
    const ReinforceModel& model = *m_pModel;
    if (QString refusal = PageRefusal(model); !refusal.isEmpty()) return refusal;
    const bool bWeapon = IsWeapon(model.GearSelection());
    const bool bWeaponRow = IsWeapon(kRows[index].gearSelection);
    if (bWeapon != bWeaponRow)
        return Utf8(bWeapon ? "강화 페이지의 장비는 무기입니다"
                            : "강화 페이지의 장비는 방어구입니다");
    RowFields& row = m_rows[index];
    row.taken = analysis::LevelState{model.Level(), model.BaseRate(), model.ArtisanEnergy(), false};
    row.pFrom->setText(QString::number(model.Level()));
    const FieldNumber to = ReadFieldNumber(row.pTo->text(), {}, 0, kTopLevel);
    if (!to.value || *to.value <= model.Level())
        row.pTo->setText(QString::number(model.Level() + 1));
    {
        const QSignalBlocker blocker(row.pInclude);
        row.pInclude->setChecked(true);
    }
    Changed();
    return {};
}

QString SetForm::ReadRow(std::size_t index, SetRequest& request) const {
    const RowFields& row = m_rows[index];
    const QString label = Utf8(kRows[index].label);
    const FieldNumber from =
        ReadFieldNumber(row.pFrom->text(), label + Utf8(" 현재 단계"), 0, kTopLevel);
    if (!from.value) return from.refusal;
    const FieldNumber to =
        ReadFieldNumber(row.pTo->text(), label + Utf8(" 목표 단계"), 0, kTopLevel);
    if (!to.value) return to.refusal;
    if (*to.value <= *from.value)
        return Utf8("%1 목표 단계 %2: 현재 단계 %3보다 높아야 합니다.")
            .arg(label, Level(static_cast<int>(*to.value)), Level(static_cast<int>(*from.value)));
    if (!row.pInclude->isChecked()) return {};
    SetPiece& piece = request.pieces.emplace_back();
    piece.gearSelection = kRows[index].gearSelection;
    piece.state =
        row.taken ? *row.taken : analysis::FreshLevelState(static_cast<int>(*from.value), false);
    piece.target = static_cast<int>(*to.value);
    return {};
}

QString SetForm::ReadStock(SetRequest& request) const {
    for (std::size_t m = 0; m < kMaterials; ++m) {
        if (m_pOwned[m]->text().trimmed().isEmpty()) continue;
        const FieldNumber count =
            ReadFieldNumber(m_pOwned[m]->text(),
                            Utf8("보유 ") + StockLabel(static_cast<Material>(m)), 0, kMostCount);
        if (!count.value) return count.refusal;
        request.stock.owned[m] = *count.value;
    }
    if (m_pGold->text().trimmed().isEmpty()) return {};
    const FieldNumber gold = ReadFieldNumber(m_pGold->text(), Utf8("보유 골드"), 0, kMostCount);
    if (!gold.value) return gold.refusal;
    request.stock.gold = *gold.value;
    return {};
}

QString SetForm::ReadPlan(SetRequest& request) const {
    request.choice.plan = kPlans[m_pPlan->currentIndex()].plan;
    if (request.choice.plan != SolarPlan::Fixed) return {};
    std::array<int64_t, 3> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (m_pCounts[i]->text().trimmed().isEmpty()) continue;
        const FieldNumber count =
            ReadFieldNumber(m_pCounts[i]->text(), Utf8("고정 ") + Utf8(kCountLabels[i]), 0,
                            std::numeric_limits<int>::max());
        if (!count.value) return count.refusal;
        counts[i] = *count.value;
    }
    request.choice.counts = {static_cast<int>(counts[0]), static_cast<int>(counts[1]),
                             static_cast<int>(counts[2])};
    return {};
}

SetForm::Reading SetForm::Read() const {
    Reading reading;
    SetRequest request;
    request.prices = m_pModel->CurrentPrices();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (QString refusal = ReadRow(i, request); !refusal.isEmpty()) return {{}, {}, refusal};
        if (m_rows[i].pInclude->isChecked()) reading.pieceNames.push_back(Utf8(kRows[i].label));
    }
    if (QString refusal = ReadStock(request); !refusal.isEmpty()) return {{}, {}, refusal};
    if (QString refusal = ReadPlan(request); !refusal.isEmpty()) return {{}, {}, refusal};
    if (request.pieces.empty()) return {{}, {}, Utf8("세트에 넣을 부위를 고르면 계산합니다.")};
    if (const std::string problem = CheckSetRequest(request); !problem.empty())
        return {{}, {}, LibraryRefusal(problem, reading.pieceNames)};
    reading.request = std::move(request);
    return reading;
}

QString SetForm::Keep(GivenStock& stock) const {
    SetRequest request;
    GivenStock kept;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (QString refusal = ReadRow(i, request); !refusal.isEmpty()) return refusal;
        if (!m_rows[i].pInclude->isChecked()) continue;
        const SetPiece& piece = request.pieces.back();
        PieceSpec spec{kRows[i].key, piece.gearSelection, piece.state.level, piece.target, {}, {}};
        if (m_rows[i].taken) {
            spec.baseRate = m_rows[i].taken->baseRate;
            spec.artisanEnergy = m_rows[i].taken->artisanEnergy;
        }
        kept.pieces.push_back(PieceSpecText(spec));
    }
    if (QString refusal = ReadStock(request); !refusal.isEmpty()) return refusal;
    if (QString refusal = ReadPlan(request); !refusal.isEmpty()) return refusal;
    for (std::size_t m = 0; m < kMaterials; ++m)
        if (!m_pOwned[m]->text().trimmed().isEmpty())
            kept.counts[StockKeyIndex(static_cast<Material>(m))] = request.stock.owned[m];
    kept.gold = request.stock.gold;
    kept.solar = SolarChoiceText(request.choice);
    stock = std::move(kept);
    return {};
}

// A piece of a kind goes into the first row of that gear still free; one
// named by its slot into that slot's row.
QString SetForm::RowsOf(const GivenStock& stock, std::vector<std::size_t>& rows) const {
    std::array<bool, kRows.size()> taken{};
    rows.clear();
    for (const std::string& text : stock.pieces) {
        PieceSpec spec;
        if (!ReadPieceSpec(text, spec).empty())
            return Utf8("부위 \"%1\"을(를) 읽을 수 없습니다.").arg(QString::fromStdString(text));
        std::size_t row = kRows.size();
        for (std::size_t i = 0; i < kRows.size() && row == kRows.size(); ++i)
            if (spec.kind == kRows[i].key || spec.kind == kRows[i].label) row = i;
        for (std::size_t i = 0; i < kRows.size() && row == kRows.size(); ++i)
            if (!taken[i] && IsWeapon(kRows[i].gearSelection) == IsWeapon(spec.gearSelection))
                row = i;
        if (row == kRows.size() || taken[row])
            return Utf8(
                       "부위 \"%1\": 세트 탭에는 무기 하나와 방어구 부위마다 하나씩만 넣을 수 "
                       "있습니다.")
                .arg(QString::fromStdString(text));
        taken[row] = true;
        rows.push_back(row);
    }
    return {};
}

QString SetForm::CheckEntry(const GivenStock& stock) const {
    std::vector<std::size_t> rows;
    return RowsOf(stock, rows);
}

void SetForm::Enter(const GivenStock& stock) {
    std::vector<std::size_t> rows;
    RowsOf(stock, rows);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const QSignalBlocker blocker(m_rows[i].pInclude);
        m_rows[i].pInclude->setChecked(false);
    }
    for (std::size_t p = 0; p < rows.size(); ++p) {
        PieceSpec spec;
        ReadPieceSpec(stock.pieces[p], spec);
        RowFields& row = m_rows[rows[p]];
        row.pFrom->setText(QString::number(spec.from));
        row.pTo->setText(QString::number(spec.to));
        row.taken.reset();
        if (spec.baseRate || spec.artisanEnergy) {
            analysis::LevelState state = analysis::FreshLevelState(spec.from, false);
            state.baseRate = spec.baseRate.value_or(state.baseRate);
            state.artisanEnergy = spec.artisanEnergy.value_or(state.artisanEnergy);
            row.taken = state;
        }
        const QSignalBlocker blocker(row.pInclude);
        row.pInclude->setChecked(true);
    }
    for (std::size_t m = 0; m < kMaterials; ++m) {
        const auto& count = stock.counts[StockKeyIndex(static_cast<Material>(m))];
        m_pOwned[m]->setText(count ? QString::number(*count) : QString());
    }
    m_pGold->setText(stock.gold ? QString::number(*stock.gold) : QString());
    analysis::MaterialChoice choice{SolarPlan::Best, {}};
    if (stock.solar) ReadSolarChoice(*stock.solar, choice);
    const SolarCounts& counts = choice.counts;
    const int values[] = {counts.grace, counts.blessing, counts.protection};
    for (std::size_t i = 0; i < m_pCounts.size(); ++i)
        m_pCounts[i]->setText(choice.plan == SolarPlan::Fixed ? QString::number(values[i])
                                                              : QString());
    for (int i = 0; i < static_cast<int>(std::size(kPlans)); ++i)
        if (kPlans[i].plan == choice.plan) {
            const QSignalBlocker blocker(m_pPlan);
            m_pPlan->setCurrentIndex(i);
        }
    for (QLineEdit* pCount : m_pCounts) pCount->setEnabled(choice.plan == SolarPlan::Fixed);
    Changed();
}
