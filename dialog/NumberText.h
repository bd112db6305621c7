#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// How the data exchange turns field texts into numbers and back. Reading
// follows scanf: leading blanks are skipped, a sign is accepted and text after
// the number is ignored; a text that does not begin with a number, or whose
// number does not fit the member, is not read. Nothing depends on the locale.

std::optional<intmax_t> ParseInteger(std::string_view text, intmax_t min, intmax_t max);

template <std::integral T>
std::optional<T> ParseInteger(std::string_view text) {
    const std::optional<intmax_t> value =
        ParseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
}

std::optional<double> ParseDouble(std::string_view text);

// 15 significant digits, as printf's "%.15g" in the C locale.
std::string FormatDouble(double value);
