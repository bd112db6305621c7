#pragma once

#include <string>

// A chance as the tool and the window write it for a player: two decimals
// from 1 % up, three significant digits below; never "100%" for what is not
// certain nor "0%" for what is possible: a power of ten (1.00e-18%, 100% less
// 8.88e-14%) where twelve decimals would not tell it.
std::string Percent(double probability);
