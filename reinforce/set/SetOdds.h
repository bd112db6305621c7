#pragma once

#include <string>
#include <vector>

#include "reinforce/set/LevelUse.h"
#include "reinforce/set/SetTypes.h"

// The one call that answers a set's questions; the tool and the window
// include this header and SetTypes.h alone.
namespace reinforce::set {

// Everything asked of a set: the figures that are one-dimensional exactly,
// the joint ones sampled unless nothing is owned. Throws std::invalid_argument
// for an unsound request (see CheckSetRequest) or one whose gold or use the
// answer cannot count exactly; SetCancelled when the hooks cancel it.
SetAnswer AnalyseSet(const SetRequest& request, const SetHooks& hooks = {});

// The message, or empty when the request is sound: at least one piece, each
// below its target and its state one the page could be in, no negative count
// or gold, the precision above 0.
std::string CheckSetRequest(const SetRequest& request);

// Every level of every piece under the request's plan, its attempts' counts
// chosen at `planPrices`, its market cost at the request's prices.
std::vector<LevelUse> LevelsOf(const SetRequest& request, const Prices& planPrices);

}  // namespace reinforce::set
