/*
 * Chooses round axis values by widening a step until few enough fit.
 */
#include "ui/ChartTicks.h"

#include <algorithm>
#include <cmath>

std::vector<double> AxisTicks(double least, double largest, int most) {
    // Negated so that a NaN bound also gives no ticks.
    if (!(largest >= least) || most < 1) return {};
    auto count = [&](double step) {
        return std::floor(largest / step) - std::ceil(least / step) + 1;
    };
    // The finest round step that leaves no more than `most` ticks.
    double step = std::pow(10.0, std::floor(std::log10(std::max((largest - least) / most, 1.0))));
    // For 0 to 950 and at most 5, a step of 100 gives 10 ticks and 200 gives 5, so 200 is taken.
    while (count(step) > most) {
        if (count(2 * step) <= most)
            step *= 2;
        else if (count(5 * step) <= most)
            step *= 5;
        else
            step *= 10;
    }
    std::vector<double> ticks;
    const double first = std::ceil(least / step);
    for (double k = 0; (first + k) * step <= largest; ++k) ticks.push_back((first + k) * step);
    return ticks;
}
