// The reset, the attempt and the rate texts.
#include <cstdio>

#include "core/Draw.h"
#include "reinforce/ReinforceModel.h"
#include "reinforce/ReinforceTexts.h"
#include "reinforce/Saturating.h"
#include "reinforce/SolarSliders.h"

using namespace reinforce;

void ReinforceModel::ResetSimulation() {
    // The page is read first, since the write-back at the end would otherwise put older members
    // over the prices the user typed.
    m_pControls->UpdateData(true);
    // The sliders are set for the level just read, before the level goes back
    // to the start: a change of level relies on this.
    ResetSolarSliders();
    m_nLevel = kStartLevel;
    m_llTotalGold = m_llTotalTries = m_llLevelTries = 0;
    m_llBaseRate = TableRate(kStartLevel);
    m_llArtisanEnergy = m_llFullEnergyCount = 0;
    m_nGrace = m_nBlessing = m_nProtection = 0;
    m_strSuccessChance = FormatBasisPoints(m_llBaseRate);
    m_strArtisanEnergy = FormatBasisPoints(m_llArtisanEnergy);
    m_strLog.clear();
    m_pControls->EnableSpecialMaterial(true);
    m_bSpecial = false;
    m_llSolarBonus = 0;
    m_pControls->UpdateData(false);
}

void ReinforceModel::ShowRates() {
    m_strArtisanEnergy = FormatBasisPoints(m_llArtisanEnergy);
    m_strSuccessChance = FormatBasisPoints(m_llBaseRate);
}

// The level is the one the attempt started from, so the text names level + 1. The success line
// also gives the tries at this level, so it must be made before m_llLevelTries goes back to 0.
void ReinforceModel::AppendLogLine(bool success, int gearSelection, int level) {
    const char* gear = IsWeapon(gearSelection) ? kGearWeapon : kGearArmor;
    const auto totalTries = static_cast<long long>(m_llTotalTries);
    if (success)
        std::snprintf(m_szBuf, sizeof m_szBuf, kFmtSuccessLine, totalTries, gear, level + 1,
                      static_cast<long long>(m_llLevelTries));
    else
        std::snprintf(m_szBuf, sizeof m_szBuf, kFmtFailureLine, totalTries, gear, level + 1);
    m_strLog += m_szBuf;
}

void ReinforceModel::FinishAttempt() {
    ShowRates();
    m_pControls->UpdateData(false);
    m_pControls->ScrollLogToEnd();
}

void ReinforceModel::OnReinforce() {
    m_pControls->UpdateData(true);
    const int gear = m_pControls->GearSelection();
    // Refused before anything is counted; the rules would price the -1 as armour.
    if (gear < 0) {
        m_pControls->ShowMessage(kMsgChooseGear);
        m_pControls->UpdateData(false);
        m_pControls->ScrollLogToEnd();
        return;
    }
    if (m_nLevel >= kTopLevel) {
        m_pControls->ShowMessage(kMsgTopLevel);
        return;
    }

    m_llTotalGold = SatAdd(m_llTotalGold, ComputeAttemptCost());
    m_llTotalTries = SatAdd(m_llTotalTries, 1);
    m_llLevelTries = SatAdd(m_llLevelTries, 1);
    const int level = m_nLevel;
    const int64_t chance = ComputeSuccessChance();
    const int64_t draw = Draw(0, kFullScale - 1);

    // With draws from 0 to 9999, a chance of 6000 succeeds on 0 to 5999, 10000 on all of them and
    // 0 on none.
    if (draw < chance) {
        AppendLogLine(true, gear, level);
        m_nLevel = level + 1;
        m_llArtisanEnergy = 0;
        if (!SpecialMaterialAllowed(m_nLevel)) m_pControls->EnableSpecialMaterial(false);
        // The table rate drops the growth from failures and the special material's 1000 alike, so
        // m_bSpecial must go off too; left on, the next toggle would take off 1000 that this rate
        // does not hold.
        m_llBaseRate = TableRate(m_nLevel);
        m_llLevelTries = 0;
        m_bSpecial = false;
        m_bFixMax = false;
        UpdateCostDisplays();
        // Written before the sliders move: a redraw that reaches OnSliderCustomDraw reads the page
        // and would bring back the old level.
        m_pControls->UpdateData(false);
        ResetSolarSliders();
        FinishAttempt();
        return;
    }

    if (!m_bHideFailLog) AppendLogLine(false, gear, level);
    // The chance is the one just drawn against, solar bonus included. A first failure at level 6
    // with 6000 gives energy 6000 * 465 / 1000 = 2790 and a base rate of 6600.
    m_llArtisanEnergy = EnergyAfterFailure(m_llArtisanEnergy, chance);
    m_llBaseRate = BaseRateAfterFailure(m_llBaseRate, level);
    const bool energyFull = m_llArtisanEnergy == kFullScale;
    if (energyFull) m_llFullEnergyCount = SatAdd(m_llFullEnergyCount, 1);
    UpdateCostDisplays();
    m_pControls->UpdateData(false);
    if (energyFull) {
        // The next attempt is certain, so it needs no solar material.
        for (const SolarSliderMembers& s : kSolarSliders) {
            this->*s.pCount = 0;
            m_pControls->SetSliderPos(s.slider, 0);
        }
    }
    // With m_bFixMax set, the counts stay for the next attempt unless full energy has just cleared
    // them.
    if (!m_bFixMax) ResetSolarSliders();
    FinishAttempt();
}
