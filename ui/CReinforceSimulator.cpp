/*
 * Binds the page's controls to the ReinforceModel it owns, in both directions. A control's
 * notification goes through the message map to a one-line handler that forwards to the model, and
 * the model calls back through ReinforceControls to exchange data, set the sliders or read the
 * gear choice. Two tables tie the solar sliders and the price fields to their controls by index,
 * so their rows have to keep the order of kSolarSliders and kPriceKeys. Prices from outside take
 * the player's way in: EnterPrices fills the fields and clicks the apply button.
 */
#include "ui/CReinforceSimulator.h"

#include <QAbstractButton>

#include "dialog/DataExchange.h"
#include "dialog/NumberText.h"
#include "reinforce/SolarSliders.h"
#include "ui/ReinforcePageTemplate.h"

namespace {

constexpr const char* kGearItems[] = {"선택 무기", "선택 방어구"};
constexpr int kGearItemHeight = 15;

// The gear list shares its handler with the reset button: choosing other gear starts over.
constexpr MessageEntry<CReinforceSimulator> kMessageMap[] = {
    {Notification::Click, IDC_REINFORCE, &CReinforceSimulator::OnReinforce},
    {Notification::Click, IDC_RESET, &CReinforceSimulator::OnReset},
    {Notification::SelChange, IDC_GEAR, &CReinforceSimulator::OnReset},
    {Notification::Click, IDC_SPECIAL, &CReinforceSimulator::OnSpecialMaterial},
    {Notification::Click, IDC_CHANGE_LEVEL, &CReinforceSimulator::OnChangeLevel},
    {Notification::Click, IDC_FIX_MAX, &CReinforceSimulator::OnFixMax},
    {Notification::Click, IDC_APPLY_PRICES, &CReinforceSimulator::OnApplyPrices},
};

// The page's side of the three solar materials, in the order of kSolarSliders.
struct SolarSliderControls {
    // A pointer to member rather than to a control, so the table can be constant and is applied to
    // a page with this->*pSlider.
    SliderCtrl CReinforceSimulator::*pSlider;
    int nSliderId;
    int nCountId;
};

constexpr SolarSliderControls kSolarSliderControls[] = {
    {&CReinforceSimulator::m_sliderGrace, IDC_SLIDER_GRACE, IDC_GRACE_COUNT},
    {&CReinforceSimulator::m_sliderBlessing, IDC_SLIDER_BLESSING, IDC_BLESSING_COUNT},
    {&CReinforceSimulator::m_sliderProtection, IDC_SLIDER_PROTECTION, IDC_PROTECTION_COUNT},
};
// Catches a missing row, not a swapped one: two rows in the wrong order compile and tie a slider
// to another material's count.
static_assert(std::size(kSolarSliderControls) == std::size(kSolarSliders));

// The price fields, in the order of kPriceKeys.
constexpr int kPriceFieldIds[] = {
    IDC_PRICE_GUARDIAN_CRYSTAL,
    IDC_PRICE_DESTRUCTION_CRYSTAL,
    IDC_PRICE_GRACE,
    IDC_PRICE_BLESSING,
    IDC_PRICE_PROTECTION,
    IDC_PRICE_METALLURGY,
    IDC_PRICE_TAILORING,
    IDC_PRICE_BREAK_STONE,
    IDC_PRICE_GREAT_BREAK_STONE,
    IDC_PRICE_OREHA,
    IDC_PRICE_SHARD_POUCH,
};
// This too checks the length alone; a swapped pair would have PriceFields and EnterPrices handle
// one item's price as another's.
static_assert(std::size(kPriceFieldIds) == kPriceKeys.size());

}  // namespace

// The model is given the page as its ReinforceControls. Being declared last, it is constructed
// after the control members and destroyed before them.
CReinforceSimulator::CReinforceSimulator() : Dialog(kReinforcePageTemplate), m_model(*this) {
    MapMessages(kMessageMap);
}

void CReinforceSimulator::DoDataExchange(DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    ReinforceModel& m = m_model;
    reinforce::Prices& prices = m.m_prices;
    // The read-only displays and the log only ever show what the page wrote,
    // so a read leaves their members alone.
    const bool bWriting = !dx.IsSaving();
    dx.Text(IDC_PRICE_GUARDIAN_CRYSTAL, prices.guardianCrystal);
    dx.Text(IDC_PRICE_DESTRUCTION_CRYSTAL, prices.destructionCrystal);
    dx.Text(IDC_PRICE_GRACE, prices.grace);
    dx.Text(IDC_PRICE_BLESSING, prices.blessing);
    dx.Text(IDC_PRICE_PROTECTION, prices.protection);
    dx.Text(IDC_PRICE_METALLURGY, prices.metallurgy);
    dx.Text(IDC_PRICE_TAILORING, prices.tailoring);
    for (const SolarSliderControls& c : kSolarSliderControls)
        dx.Control(c.nSliderId, this->*c.pSlider);
    // Row i of one table names the slider and row i of the other the model's count, so nothing but
    // their order pairs them.
    for (std::size_t i = 0; i < std::size(kSolarSliders); ++i)
        dx.SliderPos(kSolarSliderControls[i].nSliderId, m.*kSolarSliders[i].pCount);
    dx.Check(IDC_FIX_MAX, m.m_bFixMax);
    if (bWriting) {
        for (std::size_t i = 0; i < std::size(kSolarSliders); ++i)
            dx.Text(kSolarSliderControls[i].nCountId, m.*kSolarSliders[i].pCountText);
        dx.Text(IDC_SUCCESS_CHANCE, m.m_strSuccessChance);
        dx.Text(IDC_ARTISAN_ENERGY, m.m_strArtisanEnergy);
    }
    // This price is a member of the model itself, unlike its neighbours, which belong to Prices.
    dx.Text(IDC_PRICE_BREAK_STONE, m.m_llPriceBreakStone);
    dx.Text(IDC_PRICE_GREAT_BREAK_STONE, prices.greatBreakStone);
    dx.Text(IDC_PRICE_OREHA, prices.oreha);
    dx.Text(IDC_LEVEL, m.m_nLevel);
    if (bWriting) {
        dx.Text(IDC_TOTAL_GOLD, m.m_llTotalGold);
        dx.Text(IDC_TOTAL_TRIES, m.m_llTotalTries);
        dx.Text(IDC_LEVEL_TRIES, m.m_llLevelTries);
        dx.Text(IDC_FULL_ENERGY_COUNT, m.m_llFullEnergyCount);
    }
    dx.Text(IDC_PRICE_SHARD_POUCH, prices.shardPouch);
    dx.Control(IDC_GEAR, m_comboGear);
    dx.Control(IDC_LOG, m_editLog);
    dx.Log(IDC_LOG, m.m_strLog);
    dx.Check(IDC_HIDE_FAIL_LOG, m.m_bHideFailLog);
    dx.Check(IDC_SPECIAL, m.m_bSpecial);
    dx.Control(IDC_SPECIAL, m_btnSpecial);
    dx.Control(IDC_LEVEL, m_editLevel);
    if (bWriting) {
        dx.Text(IDC_GRACE_COST_PER_PCT, m.m_llGraceCostPerPct);
        dx.Text(IDC_BLESSING_COST_PER_PCT, m.m_llBlessingCostPerPct);
        dx.Text(IDC_PROTECTION_COST_PER_PCT, m.m_llProtectionCostPerPct);
        dx.Text(IDC_ATTEMPT_COST, m.m_llAttemptCost);
        dx.Text(IDC_NO_BREATH_TRIES, m.m_dNoBreathTries);
    }
}

bool CReinforceSimulator::OnInitDialog() {
    Dialog::OnInitDialog();
    // Both loops count to 2, the length of kGearItems; a further item needs both bounds raised.
    for (int i = 0; i < 2; ++i) m_comboGear.InsertString(i, kGearItems[i]);
    for (int i = 0; i < 2; ++i) m_comboGear.SetItemHeight(i, kGearItemHeight);
    // Comes after the list is filled, so that a model asking for the gear selection during the
    // reset finds the items there.
    m_model.ResetSimulation();
    return true;
}

bool CReinforceSimulator::UpdateData(bool bSaveAndValidate) {
    // The qualified name is needed: a plain UpdateData would call this override again without end.
    return Dialog::UpdateData(bSaveAndValidate);
}

SliderCtrl& CReinforceSimulator::Slider(SolarSlider slider) {
    // The enumerator's value is the row number, so SolarSlider has to run in the table's order:
    // grace, blessing, protection.
    return this->*kSolarSliderControls[static_cast<std::size_t>(slider)].pSlider;
}

void CReinforceSimulator::SetSliderPos(SolarSlider slider, int32_t pos) {
    Slider(slider).SetPos(pos);
}

void CReinforceSimulator::SetSliderRangeMax(SolarSlider slider, int32_t max) {
    Slider(slider).SetRangeMax(max, false);
}

int32_t CReinforceSimulator::SliderRangeMax(SolarSlider slider) {
    return Slider(slider).GetRangeMax();
}

// Reads the text of the fields rather than the model's members, so a price typed but not yet
// applied is included.
GivenPrices CReinforceSimulator::PriceFields() const {
    GivenPrices prices;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const std::optional<int64_t> price =
            ParseInteger<int64_t>(GetDlgItemText(kPriceFieldIds[i]));
        // Zero counts as a price: "0" gives 0, while "-5" or text that does not parse leaves the
        // entry empty.
        if (price && *price >= 0) prices[i] = price;
    }
    return prices;
}

// Tests whether an entry is present, not its value, so a price of 0 is typed in as well. The click
// comes after the loop, so that the handler finds all the given prices in place.
void CReinforceSimulator::EnterPrices(const GivenPrices& prices) {
    for (std::size_t i = 0; i < prices.size(); ++i)
        if (prices[i]) SetDlgItemText(kPriceFieldIds[i], std::to_string(*prices[i]));
    // The button's own click, so that whatever follows the page sees it as a
    // player's; it works while the page is hidden behind another tab too.
    static_cast<QAbstractButton*>(GetDlgItem(IDC_APPLY_PRICES))->click();
}
