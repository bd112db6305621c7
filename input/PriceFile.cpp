#include "input/PriceFile.h"

#include <utf8proc.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "input/Echo.h"
#include "input/InputFile.h"
#include "input/WholeNumber.h"

namespace {

// Dropping '\r' lets files with Windows line ends read the same, as getline removes only the '\n'.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Text of blanks alone must leave here, since substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// text in Unicode's composed form (NFC), in which the labels are written; as
// it is when it is not UTF-8.
std::string Composed(std::string_view text) {
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
    if (length < 0) return std::string(text);
    return {reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length)};
}

InputRefusal Refusal(InputFault fault, std::string_view text) {
    InputRefusal refusal;
    refusal.fault = fault;
    refusal.text = text;
    return refusal;
}

// refusal, at the line of the file named.
InputRefusal At(InputRefusal refusal, std::string_view name, int line) {
    refusal.file = name;
    refusal.line = line;
    return refusal;
}

}  // namespace

std::optional<std::size_t> FindPriceKey(std::string_view key) {
    const std::string composed = Composed(key);
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
        if (key == kPriceKeys[i].name || composed == kPriceKeys[i].label) return i;
    return std::nullopt;
}

std::optional<std::pair<std::string_view, std::string_view>> SplitAssignment(
    std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::pair(Trim(assignment.substr(0, equals)), Trim(assignment.substr(equals + 1)));
}

InputRefusal TakeKeyLines(std::istream& in, std::string_view name,
                          const std::function<InputRefusal(std::string_view assignment)>& take) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        if (number == 1 && (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")))
            return At(Refusal(InputFault::Utf16, {}), name, 0);
        if (number == 1 && text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        // UTF-16 without its mark: every other byte of ASCII text is NUL.
        if (text.find('\0') != std::string_view::npos)
            return At(Refusal(InputFault::NulBytes, {}), name, number);
        const std::string_view assignment = Trim(text.substr(0, text.find('#')));
        if (!assignment.empty())
            if (InputRefusal refusal = take(assignment)) return At(refusal, name, number);
        // A comment in another encoding would mean the file is not the text it seems.
        if (!IsUtf8(text)) return At(Refusal(InputFault::NotUtf8, text), name, number);
    }
    return {};
}

InputRefusal TakePrice(std::string_view assignment, GivenPrices& prices) {
    const auto split = SplitAssignment(assignment);
    if (!split) return Refusal(InputFault::NoAssignment, assignment);
    const auto [key, value] = *split;
    const std::optional<std::size_t> index = FindPriceKey(key);
    if (!index) return Refusal(InputFault::UnknownPrice, key);
    int64_t price = 0;
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    const WholeNumberFault fault = CheckWholeNumber<int64_t>(value, 0, kMost, price);
    if (fault == WholeNumberFault::None) {
        prices[*index] = price;
        return {};
    }
    InputRefusal refusal = Refusal(InputFault::BadPrice, value);
    refusal.key = key;
    refusal.price = *index;
    refusal.number = fault;
    refusal.bound = fault == WholeNumberFault::TooSmall ? 0 : kMost;
    return refusal;
}

InputRefusal TakePrices(std::istream& in, std::string_view name, GivenPrices& prices) {
    return TakeKeyLines(
        in, name, [&prices](std::string_view assignment) { return TakePrice(assignment, prices); });
}

InputRefusal TakePriceFile(const std::string& path, GivenPrices& prices) {
    return ReadInput(path, [&](std::istream& in) { return TakePrices(in, path, prices); });
}

std::string SetPrice(std::string_view assignment, GivenPrices& prices) {
    return ToolWording(TakePrice(assignment, prices));
}

std::string ReadPrices(std::istream& in, std::string_view name, GivenPrices& prices) {
    return ToolWording(TakePrices(in, name, prices));
}

std::string ReadPriceFile(const std::string& path, GivenPrices& prices) {
    return ToolWording(TakePriceFile(path, prices));
}

void ApplyPrices(const GivenPrices& given, reinforce::Prices& prices) {
    // A price not given keeps the value already in prices, and one whose key has no member, such
    // as "break-stone", is passed over.
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
        if (given[i] && kPriceKeys[i].member) prices.*kPriceKeys[i].member = *given[i];
}

std::string WritePrices(const PriceValues& prices) {
    std::string text =
        "# Velmora Simulator 재화 가격 (골드)\n"
        "# KEY=N, 한 줄에 하나; velmora odds --prices 로도 읽습니다.\n";
    // The label goes behind '#', so ReadPrices skips it and finds the key by its plain name.
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
        text += std::string(kPriceKeys[i].name) + "=" + std::to_string(prices[i]) + "  # " +
                kPriceKeys[i].label + "\n";
    return text;
}
