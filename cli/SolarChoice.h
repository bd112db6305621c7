#pragma once

#include "reinforce/odds/OddsTypes.h"

// The solar materials' plan as the tool's answers name it: "none", "max",
// "fixed" or "best" (input/SetPieceText.h reads --solar).
const char* SolarPlanName(reinforce::analysis::SolarPlan plan);
