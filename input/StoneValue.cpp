#include "input/StoneValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "input/DigitGroups.h"
#include "stone/StoneTypes.h"

namespace {

// Up to here every whole number is a double exactly, and its digits are few
// enough to read.
constexpr double kWholeDigitsEnd = 1e15;
constexpr double kFixedFrom = 1e-4;
constexpr double kFigureWholeFrom = 1e5;

// Given no precision, to_chars writes the fewest digits that read back as the same double; the
// optional format only picks the notation.
template <class... Format>
std::string Shortest(double value, Format... format) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, format...);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string Printed(const char* szFormat, double value) {
    char text[64];
    std::snprintf(text, sizeof text, szFormat, value);
    return text;
}

}  // namespace

std::optional<double> ReadStoneValue(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    // The whole part ends where the fraction or the exponent begins.
    const std::size_t wholeEnd = text.find_first_of(".eE");
    std::string number;
    if (!DropDigitGroups(text.substr(0, wholeEnd), number)) return std::nullopt;
    if (wholeEnd != std::string_view::npos) number += text.substr(wholeEnd);
    // A digit or the point leads: from_chars would also read "inf" and "nan".
    const std::string_view digits = std::string_view(number).substr(number.starts_with('-'));
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.'))
        return std::nullopt;
    double value = 0.0;
    const char* const last = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), last, value, std::chars_format::general);
    if (ptr != last || ec != std::errc()) return std::nullopt;
    value += 0.0;  // -0 is worth 0
    if (value != 0.0 && !(value >= kLeastStoneValue && value <= kMostStoneValue))
        return std::nullopt;
    return value;
}

std::string StoneValueRange() {
    return "0 or from " + StoneValueText(kLeastStoneValue) + " to " +
           StoneValueText(kMostStoneValue);
}

std::string StoneValueText(double value) {
    const double magnitude = std::fabs(value);
    // 20000 prints as "20000" here; 0.5 takes the fixed form below, and 1e20 ends as "1e+20".
    if (magnitude < kWholeDigitsEnd && std::trunc(value) == value) return Printed("%.0f", value);
    if (magnitude >= kFixedFrom && magnitude < kWholeDigitsEnd)
        return Shortest(value, std::chars_format::fixed);
    return Shortest(value, std::chars_format::scientific);
}

std::string StoneFigureText(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude >= kFigureWholeFrom && magnitude < kWholeDigitsEnd) return Printed("%.0f", value);
    return Printed("%.6g", value);
}
