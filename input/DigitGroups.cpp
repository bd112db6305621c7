#include "input/DigitGroups.h"

#include <cctype>

#include "input/Echo.h"
#include "input/WholeNumber.h"

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

constexpr std::size_t kGroup = 3;

}  // namespace

bool DropDigitGroups(std::string_view text, std::string& digits) {
    const std::size_t firstComma = text.find(',');
    if (firstComma == std::string_view::npos) {
        digits = text;
        return true;
    }
    // The head: an optional sign, then one to three digits right before the
    // first comma.
    std::size_t head = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    const std::size_t headDigits = firstComma - head;
    if (headDigits == 0 || headDigits > kGroup) return false;
    for (std::size_t i = head; i < firstComma; ++i)
        if (!IsDigit(text[i])) return false;
    digits = text.substr(0, firstComma);
    std::size_t at = firstComma;
    while (at < text.size() && text[at] == ',') {
        const std::string_view group = text.substr(at + 1, kGroup);
        if (group.size() < kGroup || !IsDigit(group[0]) || !IsDigit(group[1]) || !IsDigit(group[2]))
            return false;
        digits += group;
        at += 1 + kGroup;
        // A group ends where the digits do: "1,0000" is no group of three.
        if (at < text.size() && IsDigit(text[at])) return false;
    }
    const std::string_view rest = text.substr(at);
    if (rest.find(',') != std::string_view::npos) return false;
    digits += rest;
    return true;
}

std::string ReadGroupedWholeNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& value) {
    std::string digits;
    if (!DropDigitGroups(text, digits))
        return Echo(text) +
               " is not a whole number: commas set off groups of three digits, such as 20,000";
    std::string problem = ReadWholeNumber(std::string_view(digits), lo, hi, value);
    // The problem names the text as given, commas and all.
    if (!problem.empty() && digits != text) problem.replace(0, Echo(digits).size(), Echo(text));
    return problem;
}
