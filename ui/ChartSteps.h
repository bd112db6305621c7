#pragma once

#include <QPointF>
#include <vector>

// A chance against budget, known at a row of budgets: more gold never lowers
// it, so between two budgets of the row it is at least the chance at the
// lower one and at most the chance at the higher one. Drawn through these
// corners it reads as the step function it is, not as a slope between budgets.

// Held until the next budget, then risen: what the gold surely buys.
std::vector<QPointF> StepsBelow(const std::vector<QPointF>& points);

// Risen at once to the next budget's chance: the most the gold could buy.
std::vector<QPointF> StepsAbove(const std::vector<QPointF>& points);
