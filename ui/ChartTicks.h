#pragma once

#include <vector>

// Where a chart labels an axis of whole quantities (attempts, gold): round
// whole values 1, 2 or 5 times a power of ten apart, from `least` to
// `largest`, no more than `most` of them.
std::vector<double> AxisTicks(double least, double largest, int most);
