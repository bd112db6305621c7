#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "reinforce/ReinforceModel.h"

// What sets the three solar materials apart in the model: their trackbar,
// their count and its text, and their maximum at a level. In the page's order:
// grace, blessing, protection.
struct SolarSliderMembers {
    SolarSlider slider;
    int32_t ReinforceModel::*pCount;
    std::string ReinforceModel::*pCountText;
    int32_t reinforce::SolarCounts::*pMax;
};

inline constexpr SolarSliderMembers kSolarSliders[] = {
    {SolarSlider::Grace, &ReinforceModel::m_nGrace, &ReinforceModel::m_strGraceCount,
     &reinforce::SolarCounts::grace},
    {SolarSlider::Blessing, &ReinforceModel::m_nBlessing, &ReinforceModel::m_strBlessingCount,
     &reinforce::SolarCounts::blessing},
    {SolarSlider::Protection, &ReinforceModel::m_nProtection, &ReinforceModel::m_strProtectionCount,
     &reinforce::SolarCounts::protection},
};

// The table is indexed by SolarSlider.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kSolarSliders); ++i)
        if (static_cast<std::size_t>(kSolarSliders[i].slider) != i) return false;
    return true;
}());
