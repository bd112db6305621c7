#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

// A decimal integer that is the whole text, with an optional minus sign and
// nothing before or after it; nothing when the text is not one or the value
// does not fit T.
template <std::integral T>
std::optional<T> ParseWholeNumber(std::string_view text) {
    T value{};
    const char* const last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}
