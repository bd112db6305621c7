#pragma once

#include <string>
#include <string_view>

#include "reinforce/odds/OddsTypes.h"

// The solar materials as the tool's commands take them (--solar) and name
// them in their answers.

// "none", "max", "best" or G,B,P counts; the message, or empty.
std::string ReadSolarChoice(std::string_view value, reinforce::analysis::MaterialChoice& choice);

// "none", "max", "fixed" or "best".
const char* SolarPlanName(reinforce::analysis::SolarPlan plan);
