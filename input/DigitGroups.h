#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The one rule for digit groups in a number a player types, in the tool and
// the window alike: the digits of a whole number (or of a number's whole
// part) are written either plainly, "20000", or in groups of exactly three
// set off by commas after a head of one to three digits, "20,000" or
// "1,234,567". Any other comma ("1,0,0", "20,00", ",100", "100,") makes the
// text no number.

// text with the commas of its digit groups taken out, or nothing when its
// commas do not follow the rule. A sign may lead; every other character is
// left for the number's own reader to judge.
bool DropDigitGroups(std::string_view text, std::string& digits);

// A whole number from lo to hi, plain or in digit groups, read as the tool
// reads every whole number; returns the problem, naming the text, or nothing
// with value set.
std::string ReadGroupedWholeNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& value);
