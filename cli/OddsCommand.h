#pragma once

#include <span>
#include <string>

// `velmora odds`: the exact odds and gold of reinforcement levels.
extern const char* const kOddsHelp;
int RunOdds(std::span<const std::string> args);
