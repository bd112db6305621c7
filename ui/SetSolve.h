#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "reinforce/set/FinishingCurve.h"
#include "reinforce/set/SetTypes.h"

// One question of the set's tab and what answers it: the library's answer to
// the request exactly as the tool asks it, and the chart's curve beside it.
struct SetSolution {
    reinforce::set::SetRequest request;
    std::optional<reinforce::set::SetAnswer> answer;  // none: refused or cancelled
    std::vector<reinforce::set::CurvePoint> curve;
    QString refusal;  // why the library refused, in its words
    bool cancelled = false;
};

using SetSolver =
    std::function<SetSolution(const reinforce::set::SetRequest&, const reinforce::set::SetHooks&)>;

// Amounts of gold along the chart.
inline constexpr int kSetCurvePoints = 60;

// Asks AnalyseSet, then the curve up to a little past the gold for the
// highest certainty and the gold owned. Catches what the library throws.
SetSolution SolveSet(const reinforce::set::SetRequest& request,
                     const reinforce::set::SetHooks& hooks);

// Whether two requests ask the same question.
bool SameRequest(const reinforce::set::SetRequest& a, const reinforce::set::SetRequest& b);
