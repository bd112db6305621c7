#pragma once

#include <string>

#include "reinforce/odds/OddsTypes.h"

namespace reinforce::analysis {

// A level as reached by a success: its table rate, no energy, and the special
// material turned on if asked for and the page allows it there.
LevelState FreshLevelState(int level, bool special);

// The same state with the special material switched before an attempt, as the
// page's check box does; only up to the last level that allows it.
LevelState SpecialSwitched(const LevelState& state);

// The exact odds of one level from the request's state, with its choice of
// solar materials. For SolarPlan::Best the special material is also decided,
// for the whole level, wherever the page lets it be switched (up to +15),
// unless the request keeps it (LevelRequest::specialKept).
// Throws std::invalid_argument for a request the page could not be in: a level
// outside 0..24, a base rate or energy outside 0..10000, counts outside the
// level's maxima, or the special material above +15.
LevelOdds AnalyseLevel(const LevelRequest& request);

// The same checks without the work; the message, or empty when the request is sound.
std::string CheckLevelRequest(const LevelRequest& request);

}  // namespace reinforce::analysis
