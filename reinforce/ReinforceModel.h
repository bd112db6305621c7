#pragma once

#include <cstdint>
#include <string>

#include "reinforce/ReinforceControls.h"
#include "reinforce/ReinforceRules.h"

// The reinforcement simulator's state and its operations, in the order of
// steps the page relies on. The members are public so that the page's data
// exchange can bind them to its controls.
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

    // The prices and solar counts as the rules take them.
    reinforce::Prices CurrentPrices() const;
    reinforce::SolarCounts CurrentCounts() const;

    char m_szBuf[128] = {};

    int64_t m_llPriceGuardianCrystal = 0;
    int64_t m_llPriceDestructionCrystal = 0;
    int64_t m_llPriceGrace = 0;
    int64_t m_llPriceBlessing = 0;
    int64_t m_llPriceProtection = 0;
    int64_t m_llPriceMetallurgy = 0;
    int64_t m_llPriceTailoring = 0;
    int64_t m_llPriceBreakStone = 0;
    int64_t m_llPriceGreatBreakStone = 0;
    int64_t m_llPriceOreha = 0;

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
    int64_t m_llPriceShardPouch = 0;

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
