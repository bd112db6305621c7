#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/ChanceText.h"  // Percent, the window's too
#include "reinforce/budget/Budget.h"

// How the tool's text output words figures for a player.

// Why a budget question is refused, in a phrase.
std::string RefusalText(const reinforce::analysis::BudgetRefusal& refusal);

// "1 attempt", "2 attempts".
std::string CountOf(int64_t count, std::string_view noun);
