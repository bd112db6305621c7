#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reinforce/budget/Budget.h"
#include "reinforce/odds/OddsTypes.h"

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
