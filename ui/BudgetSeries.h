#pragma once

#include <vector>

#include "reinforce/budget/Budget.h"
#include "reinforce/odds/OddsTypes.h"
#include "ui/LineChart.h"

// The budget chart's lines, each drawn as the step function a chance against
// budget is: the page's setting, the least-expected-gold policy and the
// max-chance plan, in that order, each narrower than the one before and the
// plan's dashed, so that all show where they meet. The max-chance plan's bracket, when the solve
// was not exact, is its band, named in the legend.
std::vector<LineChart::Series> BudgetSeries(const reinforce::analysis::BudgetCurve& curve,
                                            const reinforce::analysis::MaterialChoice& setting,
                                            bool bExact);
