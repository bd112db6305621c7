#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/OddsOptions.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/odds/OddsTypes.h"

// The answer of `velmora odds` as readable tables, or as one JSON object.
void PrintOddsText(std::ostream& out, const OddsOptions& options,
                   const reinforce::analysis::RangeOdds& odds,
                   const reinforce::analysis::BudgetSolution& budget = {});
void PrintOddsJson(std::ostream& out, const OddsOptions& options,
                   const reinforce::analysis::RangeOdds& odds,
                   const reinforce::analysis::BudgetSolution& budget = {});
