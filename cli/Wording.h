#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the tool's text output words figures for a player.

// A probability as a percentage: two decimals from 1 % up (never 100.00 %
// for what is not certain), three significant digits below; a power of ten
// (1.00e-18%, 100% less 8.88e-14%) where twelve decimals would not tell it.
std::string Percent(double probability);

// "1 attempt", "2 attempts".
std::string CountOf(int64_t count, std::string_view noun);
