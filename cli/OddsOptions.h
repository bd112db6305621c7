#pragma once

#include <istream>
#include <string>
#include <vector>

#include "reinforce/analysis/OddsTypes.h"

// What `velmora odds` was asked: the levels, the state to start from, the
// prices, the choice of materials, and the form of the answer.
struct OddsOptions {
    reinforce::analysis::RangeRequest request;
    bool json = false;
    bool everyAttempt = false;  // the attempt table of every level, not only of a single one
};

// Reads the arguments that follow "odds". Returns the problem, or empty.
std::string ParseOddsOptions(const std::vector<std::string>& args, OddsOptions& options);

// Applies "key=value" lines (blank lines and # comments skipped); a key is a
// price's label on the page or its plain English name. Returns the problem, or empty.
std::string ReadPrices(std::istream& in, reinforce::Prices& prices);

// One price given as "key=value".
std::string SetPrice(const std::string& assignment, reinforce::Prices& prices);
