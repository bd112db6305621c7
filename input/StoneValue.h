#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the tool and the window read and show what a stone target is worth.

// A value as a player types it: a decimal number, with an optional fraction
// and exponent, its whole part plain or in digit groups (DigitGroups.h), a
// '+' allowed. Taken when it is 0 or from kLeastStoneValue to
// kMostStoneValue; -0 reads as 0.
std::optional<double> ReadStoneValue(std::string_view text);

// What ReadStoneValue takes, for a message: "0 or from 1e-100 to 1e+100".
std::string StoneValueRange();

// A value as the player typed it: the shortest text that reads back as the
// same number, whole ones written out in full below 1e15, others in fixed
// notation from 0.0001 up and in scientific notation beyond.
std::string StoneValueText(double value);

// A figure the advisor works out from the values: six significant digits,
// with the whole digits written out from 100000 up to 1e15, where six
// digits would otherwise turn into an exponent.
std::string StoneFigureText(double value);
