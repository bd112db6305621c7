#pragma once

#include "reinforce/set/SetTypes.h"

namespace reinforce::set {

// The plan for SolarPlan::Best with a stock. A plan that looks at what is
// left has a state that grows with every owned count, so the plan is the
// least expected gold plan at shadow prices: each owned material priced
// between 0 and its market price, the shadow prices chosen to make the exact
// expected gold needed least (the market's among the candidates, so it is
// never worse than ignoring the stock).
//
// Beside it, a bound no plan beats on average: since p * max(0, x) >= l * x
// for 0 <= l <= p, the least expected gold at shadow prices l, less l times
// the stock, is at most the expected gold needed by any plan, however it
// depends on what is left; the best such bound found over l.
PlanFigures ChooseShadowPlan(const SetRequest& request, const SetHooks& hooks, int threads);

}  // namespace reinforce::set
