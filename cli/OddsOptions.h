#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reinforce/analysis/BudgetTypes.h"
#include "reinforce/analysis/OddsTypes.h"

// What `velmora odds` was asked: the levels, the state to start from, the
// prices, the choice of materials, and the form of the answer.
struct OddsOptions {
    reinforce::analysis::RangeRequest request;
    bool json = false;
    bool everyAttempt = false;         // the attempt table of every level, not only of a single one
    std::optional<int64_t> budget;     // the gold at hand, for the chance of reaching the top level
    bool budgetCurve = false;          // that chance for a row of budgets
    std::optional<int64_t> precision;  // the widest max-chance bracket wanted, in basis points
    std::optional<int64_t> sure;       // the chance whose least budget is asked, in basis points
};

// The question --budget and --budget-curve ask: reaching the top of the levels
// from the same state, prices and materials, --solar being the plan compared.
reinforce::analysis::BudgetRequest BudgetRequestOf(const OddsOptions& options);

// Reads the arguments that follow "odds". Returns the problem, or nothing.
std::string ParseOddsOptions(std::span<const std::string> args, OddsOptions& options);

// Applies a price file's "KEY=N" lines: spaces around '=' allowed, '#' starts
// a comment anywhere, blank lines skipped, a UTF-8 byte-order mark at the
// start ignored. A key is a price's label on the page or its plain English
// name. Returns the problem as NAME:LINE: ..., or nothing.
std::string ReadPrices(std::istream& in, std::string_view name, reinforce::Prices& prices);

// One price given as "KEY=N".
std::string SetPrice(std::string_view assignment, reinforce::Prices& prices);
