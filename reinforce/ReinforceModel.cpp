// The derived figures: chance, solar bonus, attempt cost and cost displays.
#include "reinforce/ReinforceModel.h"

#include <cstdio>

#include "reinforce/ReinforceTexts.h"
#include "reinforce/SolarSliders.h"

using namespace reinforce;

// Uses m_llSolarBonus as last stored, not the counts, so after a change of level or counts
// UpdateSolarBonus must run first.
int64_t ReinforceModel::ComputeSuccessChance() const {
    return SuccessChance(m_llArtisanEnergy, m_llBaseRate, m_llSolarBonus);
}

void ReinforceModel::ShowSuccessChance() {
    m_strSuccessChance = FormatBasisPoints(ComputeSuccessChance());
}

void ReinforceModel::ResetSolarSliders() {
    // The thumbs go to 0 before the ranges change, so that none stands beyond a smaller new
    // maximum. The counts must be 0 before UpdateSolarBonus, which builds the texts and the bonus
    // from them.
    for (const SolarSliderMembers& s : kSolarSliders) m_pControls->SetSliderPos(s.slider, 0);
    for (const SolarSliderMembers& s : kSolarSliders) this->*s.pCount = 0;
    const SolarCounts maxima = SolarMaxima(m_nLevel);
    for (const SolarSliderMembers& s : kSolarSliders)
        m_pControls->SetSliderRangeMax(s.slider, maxima.*s.pMax);
    UpdateSolarBonus();
}

void ReinforceModel::UpdateSolarBonus() {
    const SolarCounts maxima = SolarMaxima(m_nLevel);
    for (const SolarSliderMembers& s : kSolarSliders) {
        std::snprintf(m_szBuf, sizeof m_szBuf, kFmtSolarCount, this->*s.pCount, maxima.*s.pMax);
        this->*s.pCountText = m_szBuf;
    }
    UpdateCostsPerPercent();
    // Stored before ShowSuccessChance, which reads it; the other order would show the chance with
    // the previous bonus.
    m_llSolarBonus = SolarBonus(m_nLevel, CurrentCounts());
    ShowSuccessChance();
    UpdateCostDisplays();
}

// The gear is read from the combo box at each call, so a new choice counts without UpdateData.
int64_t ReinforceModel::ComputeAttemptCost() const {
    return AttemptCost(m_pControls->GearSelection(), m_nLevel, CurrentPrices(), CurrentCounts(),
                       m_bSpecial);
}

// Changes members only; it takes a later UpdateData(false) to bring them to the page.
void ReinforceModel::UpdateCostDisplays() {
    m_llAttemptCost = ComputeAttemptCost();
    m_dNoBreathTries = NoBreathRatio(m_llAttemptCost, SolarCost(CurrentPrices(), CurrentCounts()));
    UpdateCostsPerPercent();
}

void ReinforceModel::UpdateCostsPerPercent() {
    const SolarCostsPerPercent perPercent = CostsPerPercent(m_nLevel, CurrentPrices());
    m_llGraceCostPerPct = perPercent.grace;
    m_llBlessingCostPerPct = perPercent.blessing;
    m_llProtectionCostPerPct = perPercent.protection;
}
