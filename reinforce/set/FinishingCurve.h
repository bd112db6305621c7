#pragma once

#include <cstdint>
#include <vector>

#include "reinforce/set/SetTypes.h"

// The chance of finishing a set against the gold owned, for a chart: the
// stock as the request has it, the gold going from none to a reach.
namespace reinforce::set {

struct CurvePoint {
    int64_t gold = 0;
    ChanceInterval chance;
};

// Sets drawn for a curve with something owned: enough for a chart's line
// (an interval about a percentage point wide at 99.9 %), not for its figures.
inline constexpr int64_t kCurveSamples = int64_t{1} << 16;

// `points` evenly spaced amounts of gold from 0 to `reach`, each level's
// attempts chosen at `planPrices` as AnalyseSet chose them. With nothing
// owned the chances are worked out as AnalyseSet works them out; else they
// are sampled, seeded by the request, as Wilson intervals at 99.9 %. Throws
// as AnalyseSet does; SetCancelled when the hooks cancel it.
std::vector<CurvePoint> FinishingCurve(const SetRequest& request, const Prices& planPrices,
                                       int64_t reach, int points, const SetHooks& hooks = {});

}  // namespace reinforce::set
