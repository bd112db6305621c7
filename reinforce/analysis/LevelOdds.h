#pragma once

#include <string>

#include "reinforce/analysis/OddsTypes.h"

namespace reinforce::analysis {

// The exact odds of one level from the request's state, with its choice of
// solar materials. For SolarPlan::Best the special material is also decided,
// for the whole level, wherever the page lets it be switched (up to +15).
// Throws std::invalid_argument for a request the page could not be in: a level
// outside 0..24, a base rate or energy outside 0..10000, counts outside the
// level's maxima, or the special material above +15.
LevelOdds AnalyseLevel(const LevelRequest& request);

// The same checks without the work; the message, or empty when the request is sound.
std::string CheckLevelRequest(const LevelRequest& request);

}  // namespace reinforce::analysis
