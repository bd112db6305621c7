// The rule bodies of the page's handlers other than the attempt.
#include "reinforce/ReinforceModel.h"
#include "reinforce/SolarSliders.h"

using namespace reinforce;

void ReinforceModel::OnReset() {
    ResetSimulation();
}

// The check box has toggled itself; its member is flipped without reading the page.
void ReinforceModel::OnSpecialMaterial() {
    m_bSpecial = !m_bSpecial;
    m_llBaseRate = BaseRateAfterSpecialToggle(m_llBaseRate, m_bSpecial);
    m_llAttemptCost = ComputeAttemptCost();
    ShowRates();
    m_pControls->UpdateData(false);
}

// First press opens the level field; the second starts over at the level typed.
void ReinforceModel::OnChangeLevel() {
    if (!m_bLevelEditing) {
        m_pControls->SetLevelReadOnly(false);
        m_bLevelEditing = true;
        return;
    }
    m_pControls->UpdateData(true);
    const int level = m_nLevel;
    ResetSimulation();
    m_bFixMax = false;
    m_nLevel = level;
    m_llBaseRate = TableRate(level);
    ShowSuccessChance();
    m_strArtisanEnergy = FormatBasisPoints(m_llArtisanEnergy);
    if (!SpecialMaterialAllowed(level)) m_pControls->EnableSpecialMaterial(false);
    m_pControls->UpdateData(false);
    m_pControls->SetLevelReadOnly(true);
    m_bLevelEditing = false;
}

void ReinforceModel::OnSliderCustomDraw() {
    m_pControls->UpdateData(true);
    UpdateSolarBonus();
    m_llAttemptCost = ComputeAttemptCost();
    m_pControls->UpdateData(false);
}

void ReinforceModel::OnFixMax() {
    m_bFixMax = !m_bFixMax;
    if (m_bFixMax) {
        for (const SolarSliderMembers& s : kSolarSliders) {
            this->*s.pCount = m_pControls->SliderRangeMax(s.slider);
            m_pControls->SetSliderPos(s.slider, this->*s.pCount);
        }
    }
    UpdateSolarBonus();
    m_pControls->UpdateData(false);
}

void ReinforceModel::OnApplyPrices() {
    m_pControls->UpdateData(true);
    UpdateCostDisplays();
    m_pControls->UpdateData(false);
}
