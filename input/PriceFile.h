#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "reinforce/ReinforceRules.h"

// Applies a price file's "KEY=N" lines: spaces around '=' allowed, '#' starts
// a comment anywhere, blank lines skipped, a UTF-8 byte-order mark at the
// start ignored. A key is a price's label on the page or its plain English
// name. Returns the problem as NAME:LINE: ..., or nothing.
std::string ReadPrices(std::istream& in, std::string_view name, reinforce::Prices& prices);

// One price given as "KEY=N".
std::string SetPrice(std::string_view assignment, reinforce::Prices& prices);
