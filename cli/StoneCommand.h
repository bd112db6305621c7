#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "stone/StoneValuedAdvice.h"

// `velmora stone`: the stone advisor for a state given on the command line.
extern const char* const kStoneHelp;

// What the arguments after "stone" ask for. The targets are the goal, then
// each --or in the order given, all worth 1, then each --value. Without
// --value the expected value is the chance of meeting at least one target.
struct StoneQuery {
    StoneState m_state;
    std::vector<StoneValuedTarget> m_vecTargets;
    bool m_bValued = false;  // --value was given: the answer is a value, not a probability
    StoneOdds m_odds;
    bool m_bJson = false;
};

// Reads the arguments after "stone". Returns the problem, or nothing.
std::string ParseStoneArgs(std::span<const std::string> args, StoneQuery& query);

// The advice as text for people, or as one line of JSON.
std::string StoneReportText(const StoneQuery& query, const StoneValuedAdvice& advice);
std::string StoneReportJson(const StoneQuery& query, const StoneValuedAdvice& advice);

// Prints the report to out and errors to err; returns the exit status: 0,
// or 2 for a bad argument or a stone the advisor refuses.
int RunStone(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunStone(std::span<const std::string> args);
