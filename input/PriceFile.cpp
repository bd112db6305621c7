#include "input/PriceFile.h"

#include <cstdint>
#include <limits>

#include "input/Echo.h"
#include "input/WholeNumber.h"

namespace {

using reinforce::Prices;

// Each price by its plain name and by the label it has on the page.
struct PriceKey {
    const char* name;
    const char* label;
    int64_t Prices::*member;
};
const PriceKey kPriceKeys[] = {
    {"guardian-crystal", "수호석 결정(10개)", &Prices::guardianCrystal},
    {"destruction-crystal", "파괴석 결정(10개)", &Prices::destructionCrystal},
    {"grace", "태양의 은총", &Prices::grace},
    {"blessing", "태양의 축복", &Prices::blessing},
    {"protection", "태양의 가호", &Prices::protection},
    {"metallurgy", "야금술(+10%)", &Prices::metallurgy},
    {"tailoring", "재봉술(+10%)", &Prices::tailoring},
    {"great-break-stone", "위대한 명예의 돌파석", &Prices::greatBreakStone},
    {"oreha", "중급 오레하 결정", &Prices::oreha},
    {"shard-pouch", "명예의 파편(소)", &Prices::shardPouch},
};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string SetPrice(std::string_view assignment, Prices& prices) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return "expected KEY=N, got " + Echo(assignment);
    const std::string_view key = Trim(assignment.substr(0, equals));
    const std::string_view value = Trim(assignment.substr(equals + 1));
    for (const PriceKey& price : kPriceKeys) {
        if (key != price.name && key != price.label) continue;
        const std::string problem = ReadWholeNumber<int64_t>(
            value, 0, std::numeric_limits<int64_t>::max(), prices.*price.member);
        return problem.empty() ? problem : "the price of " + std::string(key) + ": " + problem;
    }
    return "unknown price " + Echo(key);
}

std::string ReadPrices(std::istream& in, std::string_view name, Prices& prices) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        if (number == 1 && text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        text = Trim(text.substr(0, text.find('#')));
        if (text.empty()) continue;
        if (std::string problem = SetPrice(text, prices); !problem.empty())
            return Echo(name, false) + ":" + std::to_string(number) + ": " + problem;
    }
    return {};
}
