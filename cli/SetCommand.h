#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <span>
#include <string>

// `velmora set`: a whole set of gear raised from what the player owns.
extern const char* const kSetHelp;
// Prints the answer to out and errors to err; returns the exit status: 0, or
// 2 for a bad option, price or stock file, or a set it cannot count. A solve
// longer than `progressAfter` shows its progress on a line of err.
int RunSet(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           std::optional<std::chrono::milliseconds> progressAfter = std::nullopt);
// On the standard streams, with progress after a second when standard error
// is a terminal.
int RunSet(std::span<const std::string> args);
