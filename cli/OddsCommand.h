#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <span>
#include <string>

// `velmora odds`: the exact odds and gold of reinforcement levels.
extern const char* const kOddsHelp;
// Prints the answer to out and errors to err; returns the exit status: 0, or 2
// for a bad option or price file, or prices or a budget it cannot count. A
// budget solve that runs longer than `progressAfter` shows its progress on a
// line of err, erased when it ends; none is shown without it.
int RunOdds(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            std::optional<std::chrono::milliseconds> progressAfter = std::nullopt);
// On the standard streams, with progress after a second when standard error
// is a terminal.
int RunOdds(std::span<const std::string> args);
