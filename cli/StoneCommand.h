#pragma once

#include <iosfwd>
#include <span>
#include <string>

// `velmora stone`: the stone advisor for a state given on the command line.
extern const char* const kStoneHelp;

// Prints the report to out and errors to err; returns the exit status: 0,
// or 2 for a bad argument or a stone the advisor refuses.
int RunStone(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunStone(std::span<const std::string> args);
