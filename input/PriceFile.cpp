#include "input/PriceFile.h"

#include <fstream>
#include <limits>

#include "input/Echo.h"
#include "input/InputFile.h"
#include "input/WholeNumber.h"

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string SetPrice(std::string_view assignment, GivenPrices& prices) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return "expected KEY=N, got " + Echo(assignment);
    const std::string_view key = Trim(assignment.substr(0, equals));
    const std::string_view value = Trim(assignment.substr(equals + 1));
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i) {
        if (key != kPriceKeys[i].name && key != kPriceKeys[i].label) continue;
        int64_t price = 0;
        const std::string problem =
            ReadWholeNumber<int64_t>(value, 0, std::numeric_limits<int64_t>::max(), price);
        if (!problem.empty()) return "the price of " + std::string(key) + ": " + problem;
        prices[i] = price;
        return {};
    }
    return "unknown price " + Echo(key);
}

std::string ReadPrices(std::istream& in, std::string_view name, GivenPrices& prices) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        if (number == 1 && text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        const std::string where = EchoPath(name) + ":" + std::to_string(number) + ": ";
        const std::string_view assignment = Trim(text.substr(0, text.find('#')));
        if (!assignment.empty())
            if (std::string problem = SetPrice(assignment, prices); !problem.empty())
                return where + problem;
        // A comment in another encoding would mean the file is not the text it seems.
        if (!IsUtf8(text)) return where + "not UTF-8 text: " + Echo(text);
    }
    return {};
}

std::string ReadPriceFile(const std::string& path, GivenPrices& prices) {
    std::ifstream file;
    if (std::string problem = OpenInputFile(path, file); !problem.empty()) return problem;
    if (std::string problem = ReadPrices(file, path, prices); !problem.empty()) return problem;
    return ReadError(path, file);
}

void ApplyPrices(const GivenPrices& given, reinforce::Prices& prices) {
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
        if (given[i] && kPriceKeys[i].member) prices.*kPriceKeys[i].member = *given[i];
}

std::string WritePrices(const PriceValues& prices) {
    std::string text =
        "# Velmora Simulator 재화 가격 (골드)\n"
        "# KEY=N, 한 줄에 하나; velmora odds --prices 로도 읽습니다.\n";
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
        text += std::string(kPriceKeys[i].name) + "=" + std::to_string(prices[i]) + "  # " +
                kPriceKeys[i].label + "\n";
    return text;
}

std::string ReadKeyLines(
    std::istream& in, std::string_view name,
    const std::function<std::string(std::string_view key, std::string_view value)>& take) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        if (number == 1 && text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        const std::string where = EchoPath(name) + ":" + std::to_string(number) + ": ";
        if (!IsUtf8(text)) return where + "not UTF-8 text: " + Echo(text);
        const std::string_view assignment = Trim(text.substr(0, text.find('#')));
        if (assignment.empty()) continue;
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos)
            return where + "expected KEY=N, got " + Echo(assignment);
        if (std::string problem =
                take(Trim(assignment.substr(0, equals)), Trim(assignment.substr(equals + 1)));
            !problem.empty())
            return where + problem;
    }
    return {};
}
