/*
 * Reads integers and floating-point numbers from the start of a text and writes doubles back. Both
 * readers skip blanks through one helper, take off a single sign themselves, and give an empty
 * optional on failure, never a partial value.
 */
#include "dialog/NumberText.h"

#include <charconv>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

std::optional<intmax_t> ParseInteger(std::string_view text, intmax_t min, intmax_t max) {
    text = SkipBlanks(text);
    bool bNegative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        bNegative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the sign at once, so "+-5", "- 5" and "-" are not read.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;

    // Accumulate towards the sign's own limit, so that the minimum itself reads.
    intmax_t value = 0;
    for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // A number too long even for intmax_t stops here, before the range check could see a
        // wrapped value.
        if (__builtin_mul_overflow(value, 10, &value)) return std::nullopt;
        if (bNegative ? __builtin_sub_overflow(value, digit, &value)
                      : __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = SkipBlanks(text);
    bool bNegative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        bNegative = text[0] == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus of its own, so without this test "+-5" would read as -5.
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return bNegative ? -value : value;
}

std::string FormatDouble(double value) {
    // 15 digits with sign, point and exponent fit well within 64 bytes, so the conversion cannot
    // run out of room.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}
