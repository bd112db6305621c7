#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "stone/StoneAdvice.h"

// `velmora stone`: the stone advisor for a state given on the command line.
extern const char* const kStoneHelp;

// What the arguments after "stone" ask for.
struct StoneQuery {
    StoneState m_state;
    StoneGoal m_goal;
    StoneOdds m_odds;
    bool m_bJson = false;
    bool m_bHelp = false;
};

// The query, or nothing with strError saying which argument is wrong.
std::optional<StoneQuery> ParseStoneArgs(std::span<char* const> args, std::string& strError);

// The advice as text for people, or as one line of JSON.
std::string StoneReportText(const StoneQuery& query, const StoneAdvice& advice);
std::string StoneReportJson(const StoneQuery& query, const StoneAdvice& advice);

// Prints the report (or the help) to out and errors to err; returns the exit
// status: 0, or 2 for a bad argument or a stone the advisor refuses.
int RunStone(std::span<char* const> args, std::ostream& out, std::ostream& err);
int RunStone(int argc, char** argv);
