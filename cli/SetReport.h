#pragma once

#include <ostream>

#include "cli/SetOptions.h"
#include "reinforce/set/SetTypes.h"

// `velmora set`'s answer as tables for a player, or as one line of JSON.
void PrintSetText(std::ostream& out, const SetOptions& options,
                  const reinforce::set::SetAnswer& answer);
void PrintSetJson(std::ostream& out, const SetOptions& options,
                  const reinforce::set::SetAnswer& answer);
