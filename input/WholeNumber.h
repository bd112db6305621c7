#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>

#include "input/Echo.h"

// Why a text is not a whole number from lo to hi.
enum class WholeNumberFault { None, NotWhole, TooLarge, TooSmall };

// The one reader of whole numbers a user gives: options, price files and
// scripts alike: a decimal integer that is the whole text, with an optional
// sign ('+' too, as a user pasting a number might write it). Returns why the
// text is not one from lo to hi, or None with value set.
template <std::integral T>
WholeNumberFault CheckWholeNumber(std::string_view text, T lo, T hi, T& value) {
    std::string_view digits = text;
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    T read{};
    const char* const last = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), last, read);
    const bool negative = digits.starts_with('-');
    if (digits.empty() || ptr != last ||
        (ec != std::errc() && ec != std::errc::result_out_of_range))
        return WholeNumberFault::NotWhole;
    if ((ec == std::errc::result_out_of_range && !negative) || read > hi)
        return WholeNumberFault::TooLarge;
    if (ec == std::errc::result_out_of_range || read < lo) return WholeNumberFault::TooSmall;
    value = read;
    return WholeNumberFault::None;
}

// The tool's wording of fault for text, bound the limit it passes (the most
// when too large, the least when too small); empty for None.
inline std::string WholeNumberProblem(WholeNumberFault fault, std::string_view text,
                                      const std::string& bound) {
    switch (fault) {
        case WholeNumberFault::None:
            return {};
        case WholeNumberFault::NotWhole:
            return Echo(text) + " is not a whole number";
        case WholeNumberFault::TooLarge:
            return Echo(text) + " is too large (at most " + bound + ")";
        case WholeNumberFault::TooSmall:
            return Echo(text) + " is too small (at least " + bound + ")";
    }
    return {};
}

// CheckWholeNumber in the tool's words: why the text is not one from lo to
// hi, or nothing with value set.
template <std::integral T>
std::string ReadWholeNumber(std::string_view text, T lo, T hi, T& value) {
    const WholeNumberFault fault = CheckWholeNumber(text, lo, hi, value);
    return WholeNumberProblem(fault, text,
                              std::to_string(fault == WholeNumberFault::TooSmall ? lo : hi));
}

// N counts from 0 separated by one character, such as "9/7/4" or "24,12,4";
// false when the text is not that.
template <std::size_t N>
bool ReadCounts(std::string_view text, char separator, std::array<int, N>& counts) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t end = i + 1 < N ? text.find(separator) : text.size();
        if (end == std::string_view::npos ||
            !ReadWholeNumber(text.substr(0, end), 0, std::numeric_limits<int>::max(), counts[i])
                 .empty())
            return false;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}
