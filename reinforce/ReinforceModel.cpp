// The derived figures: chance, solar bonus, attempt cost and cost displays.
#include "reinforce/ReinforceModel.h"

#include <cstdio>

#include "reinforce/ReinforceTexts.h"

using namespace reinforce;

Prices ReinforceModel::CurrentPrices() const {
    Prices prices;
    prices.guardianCrystal = m_llPriceGuardianCrystal;
    prices.destructionCrystal = m_llPriceDestructionCrystal;
    prices.grace = m_llPriceGrace;
    prices.blessing = m_llPriceBlessing;
    prices.protection = m_llPriceProtection;
    prices.metallurgy = m_llPriceMetallurgy;
    prices.tailoring = m_llPriceTailoring;
    prices.greatBreakStone = m_llPriceGreatBreakStone;
    prices.oreha = m_llPriceOreha;
    prices.shardPouch = m_llPriceShardPouch;
    return prices;
}

SolarCounts ReinforceModel::CurrentCounts() const {
    return {m_nGrace, m_nBlessing, m_nProtection};
}

int64_t ReinforceModel::ComputeSuccessChance() const {
    return SuccessChance(m_llArtisanEnergy, m_llBaseRate, m_llSolarBonus);
}

void ReinforceModel::ShowSuccessChance() {
    m_strSuccessChance = FormatBasisPoints(ComputeSuccessChance());
}

void ReinforceModel::ResetSolarSliders() {
    m_pControls->SetSliderPos(SolarSlider::Grace, 0);
    m_pControls->SetSliderPos(SolarSlider::Blessing, 0);
    m_pControls->SetSliderPos(SolarSlider::Protection, 0);
    m_nGrace = m_nBlessing = m_nProtection = 0;
    const SolarCounts maxima = SolarMaxima(m_nLevel);
    m_pControls->SetSliderRangeMax(SolarSlider::Grace, maxima.grace);
    m_pControls->SetSliderRangeMax(SolarSlider::Blessing, maxima.blessing);
    m_pControls->SetSliderRangeMax(SolarSlider::Protection, maxima.protection);
    UpdateSolarBonus();
}

void ReinforceModel::UpdateSolarBonus() {
    const SolarCounts maxima = SolarMaxima(m_nLevel);
    std::snprintf(m_szBuf, sizeof m_szBuf, kFmtSolarCount, m_nGrace, maxima.grace);
    m_strGraceCount = m_szBuf;
    std::snprintf(m_szBuf, sizeof m_szBuf, kFmtSolarCount, m_nBlessing, maxima.blessing);
    m_strBlessingCount = m_szBuf;
    std::snprintf(m_szBuf, sizeof m_szBuf, kFmtSolarCount, m_nProtection, maxima.protection);
    m_strProtectionCount = m_szBuf;
    UpdateCostsPerPercent();
    m_llSolarBonus = SolarBonus(m_nLevel, CurrentCounts());
    ShowSuccessChance();
    UpdateCostDisplays();
}

int64_t ReinforceModel::ComputeAttemptCost() const {
    return AttemptCost(m_pControls->GearSelection(), m_nLevel, CurrentPrices(), CurrentCounts(),
                       m_bSpecial);
}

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
