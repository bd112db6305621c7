#pragma once

#include <cstdint>
#include <string>

#include "reinforce/ReinforceControls.h"
#include "reinforce/ReinforceRules.h"

// The reinforcement simulator's state and its operations, in the order of
// steps the page relies on. The members are public so that the page's data
// exchange can bind them to its controls; readers use the accessors.
class ReinforceModel {
public:
    explicit ReinforceModel(ReinforceControls& controls) : m_pControls(&controls) {}
    ReinforceModel(const ReinforceModel&) = delete;
    ReinforceModel& operator=(const ReinforceModel&) = delete;

    int64_t ComputeSuccessChance() const;
    void ShowSuccessChance();
    void ResetSolarSliders();
    void UpdateSolarBonus();
    int64_t ComputeAttemptCost() const;
    void UpdateCostDisplays();
    void ResetSimulation();
    void OnReinforce();
    void ShowRates();

    // The bodies of the page's handlers.
    void OnReset();
    void OnSpecialMaterial();
    void OnChangeLevel();
    void OnSliderCustomDraw();
    void OnFixMax();
    void OnApplyPrices();

    // What a reader of the page's state sees: the analysis follows the page
    // through these.
    const reinforce::Prices& CurrentPrices() const { return m_prices; }
    reinforce::SolarCounts CurrentCounts() const { return {m_nGrace, m_nBlessing, m_nProtection}; }
    int Level() const { return m_nLevel; }
    int64_t BaseRate() const { return m_llBaseRate; }
    int64_t ArtisanEnergy() const { return m_llArtisanEnergy; }
    bool Special() const { return m_bSpecial; }
    bool FixMax() const { return m_bFixMax; }
    int64_t TotalGold() const { return m_llTotalGold; }
    // The gear combo box as the rules read it: -1 nothing chosen, 0 weapon, 1 armour.
    int GearSelection() const { return m_pControls->GearSelection(); }

    char m_szBuf[128] = {};

    // The prices typed on the page, as the rules take them; the honor break
    // stone's price is shown but no rule reads it.
    reinforce::Prices m_prices;
    int64_t m_llPriceBreakStone = 0;

    int32_t m_nGrace = 0;
    int32_t m_nBlessing = 0;
    int32_t m_nProtection = 0;
    int64_t m_llSolarBonus = 0;

    std::string m_strGraceCount = "0/0";
    std::string m_strBlessingCount = "0/0";
    std::string m_strProtectionCount = "0/0";

    bool m_bFixMax = false;

    std::string m_strSuccessChance = "100%";
    int64_t m_llBaseRate = 0;
    std::string m_strArtisanEnergy = "100%";

    int64_t m_llArtisanEnergy = 0;
    int32_t m_nLevel = reinforce::kStartLevel;
    int64_t m_llTotalGold = 0;
    int64_t m_llTotalTries = 0;
    int64_t m_llLevelTries = 0;
    int64_t m_llFullEnergyCount = 0;

    std::string m_strLog;

    bool m_bHideFailLog = false;
    bool m_bSpecial = false;
    bool m_bLevelEditing = false;

    int64_t m_llGraceCostPerPct = 0;
    int64_t m_llBlessingCostPerPct = 0;
    int64_t m_llProtectionCostPerPct = 0;
    int64_t m_llAttemptCost = 0;
    double m_dNoBreathTries = 0.0;

private:
    void UpdateCostsPerPercent();
    void AppendLogLine(bool success, int gearSelection, int level);
    void FinishAttempt();

    ReinforceControls* m_pControls;
};
