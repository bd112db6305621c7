/*
 * Turns points into staircase corners, adding one between neighbours.
 */
#include "ui/ChartSteps.h"

#include <cstddef>

std::vector<QPointF> StepsBelow(const std::vector<QPointF>& points) {
    std::vector<QPointF> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // From (1, 0.2) to (3, 0.5) the corner is (3, 0.2): across, then up.
        if (i > 0) corners.emplace_back(points[i].x(), points[i - 1].y());
        corners.push_back(points[i]);
    }
    return corners;
}

std::vector<QPointF> StepsAbove(const std::vector<QPointF>& points) {
    std::vector<QPointF> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // For the same points the corner is (1, 0.5).
        if (i > 0) corners.emplace_back(points[i - 1].x(), points[i].y());
        corners.push_back(points[i]);
    }
    return corners;
}
