#pragma once

#include <ostream>
#include <span>
#include <string>

// `velmora odds`: the exact odds and gold of reinforcement levels.
extern const char* const kOddsHelp;
// Prints the answer to out and errors to err; returns the exit status: 0, or 2
// for a bad option or price file, or prices or a budget it cannot count.
int RunOdds(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunOdds(std::span<const std::string> args);
