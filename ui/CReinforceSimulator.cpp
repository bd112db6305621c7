#include "ui/CReinforceSimulator.h"

#include <QMetaObject>

#include "dialog/ControlWidgets.h"
#include "dialog/DataExchange.h"
#include "ui/ReinforcePageTemplate.h"

namespace {

constexpr const char* kGearItems[] = {"선택 무기", "선택 방어구"};
constexpr int kGearItemHeight = 15;

constexpr MessageEntry<CReinforceSimulator> kMessageMap[] = {
    {Notification::Click, IDC_REINFORCE, &CReinforceSimulator::OnReinforce},
    {Notification::Click, IDC_RESET, &CReinforceSimulator::OnReset},
    {Notification::SelChange, IDC_GEAR, &CReinforceSimulator::OnReset},
    {Notification::Click, IDC_SPECIAL, &CReinforceSimulator::OnSpecialMaterial},
    {Notification::Click, IDC_CHANGE_LEVEL, &CReinforceSimulator::OnChangeLevel},
    {Notification::Scroll, IDC_SLIDER_GRACE, &CReinforceSimulator::OnSliderCustomDraw},
    {Notification::Scroll, IDC_SLIDER_BLESSING, &CReinforceSimulator::OnSliderCustomDraw},
    {Notification::Scroll, IDC_SLIDER_PROTECTION, &CReinforceSimulator::OnSliderCustomDraw},
    {Notification::Click, IDC_FIX_MAX, &CReinforceSimulator::OnFixMax},
    {Notification::Click, IDC_APPLY_PRICES, &CReinforceSimulator::OnApplyPrices},
};

}  // namespace

CReinforceSimulator::CReinforceSimulator()
    : Dialog(kReinforcePageTemplate), ReinforceModel(static_cast<ReinforceControls&>(*this)) {
    MapMessages(kMessageMap);
}

void CReinforceSimulator::DoDataExchange(DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    // The read-only displays and the log only ever show what the page wrote,
    // so a read leaves their members alone.
    const bool bWriting = !dx.IsSaving();
    dx.Text(IDC_PRICE_GUARDIAN_CRYSTAL, m_llPriceGuardianCrystal);
    dx.Text(IDC_PRICE_DESTRUCTION_CRYSTAL, m_llPriceDestructionCrystal);
    dx.Text(IDC_PRICE_GRACE, m_llPriceGrace);
    dx.Text(IDC_PRICE_BLESSING, m_llPriceBlessing);
    dx.Text(IDC_PRICE_PROTECTION, m_llPriceProtection);
    dx.Text(IDC_PRICE_METALLURGY, m_llPriceMetallurgy);
    dx.Text(IDC_PRICE_TAILORING, m_llPriceTailoring);
    dx.Control(IDC_SLIDER_GRACE, m_sliderGrace);
    dx.Control(IDC_SLIDER_BLESSING, m_sliderBlessing);
    dx.Control(IDC_SLIDER_PROTECTION, m_sliderProtection);
    dx.SliderPos(IDC_SLIDER_GRACE, m_nGrace);
    dx.SliderPos(IDC_SLIDER_BLESSING, m_nBlessing);
    dx.SliderPos(IDC_SLIDER_PROTECTION, m_nProtection);
    dx.Check(IDC_FIX_MAX, m_bFixMax);
    if (bWriting) {
        dx.Text(IDC_GRACE_COUNT, m_strGraceCount);
        dx.Text(IDC_BLESSING_COUNT, m_strBlessingCount);
        dx.Text(IDC_PROTECTION_COUNT, m_strProtectionCount);
        dx.Text(IDC_SUCCESS_CHANCE, m_strSuccessChance);
        dx.Text(IDC_ARTISAN_ENERGY, m_strArtisanEnergy);
    }
    dx.Text(IDC_PRICE_BREAK_STONE, m_llPriceBreakStone);
    dx.Text(IDC_PRICE_GREAT_BREAK_STONE, m_llPriceGreatBreakStone);
    dx.Text(IDC_PRICE_OREHA, m_llPriceOreha);
    dx.Text(IDC_LEVEL, m_nLevel);
    if (bWriting) {
        dx.Text(IDC_TOTAL_GOLD, m_llTotalGold);
        dx.Text(IDC_TOTAL_TRIES, m_llTotalTries);
        dx.Text(IDC_LEVEL_TRIES, m_llLevelTries);
        dx.Text(IDC_FULL_ENERGY_COUNT, m_llFullEnergyCount);
    }
    dx.Text(IDC_PRICE_SHARD_POUCH, m_llPriceShardPouch);
    dx.Control(IDC_GEAR, m_comboGear);
    dx.Control(IDC_LOG, m_editLog);
    dx.Log(IDC_LOG, m_strLog);
    dx.Check(IDC_HIDE_FAIL_LOG, m_bHideFailLog);
    dx.Check(IDC_SPECIAL, m_bSpecial);
    dx.Control(IDC_SPECIAL, m_btnSpecial);
    dx.Control(IDC_LEVEL, m_editLevel);
    if (bWriting) {
        dx.Text(IDC_GRACE_COST_PER_PCT, m_llGraceCostPerPct);
        dx.Text(IDC_BLESSING_COST_PER_PCT, m_llBlessingCostPerPct);
        dx.Text(IDC_PROTECTION_COST_PER_PCT, m_llProtectionCostPerPct);
        dx.Text(IDC_ATTEMPT_COST, m_llAttemptCost);
        dx.Text(IDC_NO_BREATH_TRIES, m_dNoBreathTries);
    }
}

bool CReinforceSimulator::OnInitDialog() {
    Handle([this] {
        Dialog::OnInitDialog();
        WatchSliders();
        for (int i = 0; i < 2; ++i) m_comboGear.InsertString(i, kGearItems[i]);
        for (int i = 0; i < 2; ++i) m_comboGear.SetItemHeight(i, kGearItemHeight);
        ResetSimulation();
    });
    return true;
}

void CReinforceSimulator::OnReinforce() {
    Handle([this] { ReinforceModel::OnReinforce(); });
}
void CReinforceSimulator::OnReset() {
    Handle([this] { ReinforceModel::OnReset(); });
}
void CReinforceSimulator::OnSpecialMaterial() {
    Handle([this] { ReinforceModel::OnSpecialMaterial(); });
}
void CReinforceSimulator::OnChangeLevel() {
    Handle([this] { ReinforceModel::OnChangeLevel(); });
}
void CReinforceSimulator::OnFixMax() {
    Handle([this] { ReinforceModel::OnFixMax(); });
}
void CReinforceSimulator::OnApplyPrices() {
    Handle([this] { ReinforceModel::OnApplyPrices(); });
}

// A thumb dragged by the user: the recomputation follows once the drag's
// notification has been handled.
void CReinforceSimulator::OnSliderCustomDraw() {
    Handle([this] { m_bThumbMoved = true; });
}

// The trackbars' repaint signal: a thumb that comes to stand at another
// position, or the page being shown, brings one recomputation of the solar
// figures once the event in hand has finished, never in the middle of a
// handler or a data exchange.
template <class Step>
void CReinforceSimulator::Handle(Step step) {
    ++m_nHandlerDepth;
    step();
    --m_nHandlerDepth;
    if (m_nHandlerDepth == 0) RedrawSliders();
}

void CReinforceSimulator::RedrawSliders() {
    // A recomputation whose own write moves no thumb brings no further one.
    while (m_bThumbMoved) {
        m_bThumbMoved = false;
        ++m_nHandlerDepth;
        ReinforceModel::OnSliderCustomDraw();
        --m_nHandlerDepth;
    }
}

void CReinforceSimulator::WatchSliders() {
    for (SliderCtrl* pSlider : {&m_sliderGrace, &m_sliderBlessing, &m_sliderProtection}) {
        Trackbar* pBar = pSlider->Slider();
        connect(pBar, &QSlider::valueChanged, this, [this, pBar] {
            // The user's drags arrive as notifications; these are the program's moves.
            if (pBar->IsMovedByProgram() && !m_bRangeChanging) OnThumbMoved();
        });
    }
}

void CReinforceSimulator::OnThumbMoved() {
    m_bThumbMoved = true;
    if (m_nHandlerDepth == 0) RequestSliderRedraw();
}

void CReinforceSimulator::showEvent(QShowEvent* pEvent) {
    Dialog::showEvent(pEvent);
    m_bThumbMoved = true;
    RequestSliderRedraw();
}

void CReinforceSimulator::RequestSliderRedraw() {
    if (m_bRedrawQueued) return;
    m_bRedrawQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bRedrawQueued = false;
            // Inside a handler's message box the handler's end takes care of it.
            if (m_nHandlerDepth == 0) RedrawSliders();
        },
        Qt::QueuedConnection);
}

bool CReinforceSimulator::UpdateData(bool bSaveAndValidate) {
    return Dialog::UpdateData(bSaveAndValidate);
}

int CReinforceSimulator::GearSelection() {
    return m_comboGear.GetCurSel();
}

SliderCtrl& CReinforceSimulator::Slider(SolarSlider slider) {
    switch (slider) {
        case SolarSlider::Grace:
            return m_sliderGrace;
        case SolarSlider::Blessing:
            return m_sliderBlessing;
        default:
            return m_sliderProtection;
    }
}

void CReinforceSimulator::SetSliderPos(SolarSlider slider, int32_t pos) {
    Slider(slider).SetPos(pos);
}

void CReinforceSimulator::SetSliderRangeMax(SolarSlider slider, int32_t max) {
    // A range change alone is no reason to recompute.
    m_bRangeChanging = true;
    Slider(slider).SetRangeMax(max, false);
    m_bRangeChanging = false;
}

int32_t CReinforceSimulator::SliderRangeMax(SolarSlider slider) {
    return Slider(slider).GetRangeMax();
}

void CReinforceSimulator::EnableSpecialMaterial(bool enable) {
    m_btnSpecial.EnableWindow(enable);
}

void CReinforceSimulator::SetLevelReadOnly(bool readOnly) {
    m_editLevel.SetReadOnly(readOnly);
}

void CReinforceSimulator::ShowMessage(const std::string& text) {
    MessageBox(text);
}

void CReinforceSimulator::ScrollLogToEnd() {
    m_editLog.LineScroll(m_editLog.GetLineCount());
}
