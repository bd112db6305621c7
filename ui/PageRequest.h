#pragma once

#include <QString>
#include <optional>

#include "reinforce/ReinforceModel.h"
#include "reinforce/odds/OddsTypes.h"

// What the analysis window asks of the reinforcement page, read one way for
// both of its tabs.

// Why the page's state cannot be analysed (the top level reached, a level
// below the tables, no gear chosen), or empty.
QString PageRefusal(const ReinforceModel& model);

// The page's next attempt as it stands: its state, its prices and its own
// setting of the solar materials (the maximum with fix-at-maximum, else the
// counts it holds). Nothing while PageRefusal has a reason or the request is
// not sound.
std::optional<reinforce::analysis::LevelRequest> PageRequest(const ReinforceModel& model);
