#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/OddsOptions.h"
#include "reinforce/analysis/BudgetCurve.h"
#include "reinforce/analysis/BudgetOdds.h"
#include "reinforce/analysis/OddsTypes.h"

// What --budget and --budget-curve are answered with, from one solve of the
// max-chance plan.
struct BudgetFigures {
    std::optional<reinforce::analysis::BudgetAnswer> answer;  // --budget
    bool exact = true;                // the max-chance figures, else brackets
    std::vector<int64_t> gridWidths;  // the solve's gold per step, by level from the first
    std::optional<reinforce::analysis::BudgetCurve> curve;  // --budget-curve
};

// The answer of `velmora odds` as readable tables, or as one JSON object.
void PrintOddsText(std::ostream& out, const OddsOptions& options,
                   const reinforce::analysis::RangeOdds& odds, const BudgetFigures& budget = {});
void PrintOddsJson(std::ostream& out, const OddsOptions& options,
                   const reinforce::analysis::RangeOdds& odds, const BudgetFigures& budget = {});
