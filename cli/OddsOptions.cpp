#include "cli/OddsOptions.h"

#include <cstdint>
#include <fstream>

#include "cli/WholeNumber.h"
#include "reinforce/analysis/RangeOdds.h"

namespace {

using reinforce::Prices;
using namespace reinforce::analysis;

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

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

template <std::integral T>
bool ParseInt(std::string_view text, T& value) {
    const std::optional<T> read = ParseWholeNumber<T>(text);
    if (read) value = *read;
    return read.has_value();
}

// Basis points as a whole number, or as the page shows them: "27.90%".
bool ParseBasisPoints(const std::string& text, int64_t& bp) {
    if (text.empty() || text.back() != '%') return ParseInt(text, bp);
    const std::string number = text.substr(0, text.size() - 1);
    const auto point = number.find('.');
    int64_t whole = 0;
    if (!ParseInt(number.substr(0, point), whole) || whole < 0 || whole > 100) return false;
    int64_t hundredths = 0;
    if (point != std::string::npos) {
        const std::string digits = number.substr(point + 1);
        if (digits.empty() || digits.size() > 2 || digits[0] == '-' || digits[0] == '+' ||
            !ParseInt(digits, hundredths))
            return false;
        if (digits.size() == 1) hundredths *= 10;
    }
    bp = whole * 100 + hundredths;
    return true;
}

bool ParseCounts(const std::string& text, reinforce::SolarCounts& counts) {
    const auto first = text.find(',');
    const auto second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) return false;
    return ParseInt(text.substr(0, first), counts.grace) &&
           ParseInt(text.substr(first + 1, second - first - 1), counts.blessing) &&
           ParseInt(text.substr(second + 1), counts.protection);
}

bool ParseLevels(const std::string& text, int& from, int& to) {
    const auto dots = text.find("..");
    if (dots == std::string::npos) {
        if (!ParseInt(text, from)) return false;
        to = from + 1;
        return true;
    }
    return ParseInt(text.substr(0, dots), from) && ParseInt(text.substr(dots + 2), to);
}

}  // namespace

std::string SetPrice(const std::string& assignment, Prices& prices) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) return "expected key=value, got '" + assignment + "'";
    const std::string key = Trim(assignment.substr(0, equals));
    const std::string value = Trim(assignment.substr(equals + 1));
    for (const PriceKey& price : kPriceKeys) {
        if (key != price.name && key != price.label) continue;
        if (!ParseInt(value, prices.*price.member))
            return "the price of " + key + " is not a whole number: '" + value + "'";
        return {};
    }
    return "unknown price '" + key + "'";
}

std::string ReadPrices(std::istream& in, Prices& prices) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (std::string problem = SetPrice(line, prices); !problem.empty())
            return "line " + std::to_string(number) + ": " + problem;
    }
    return {};
}

std::string ParseOddsOptions(const std::vector<std::string>& args, OddsOptions& options) {
    RangeRequest& request = options.request;
    request.choice.plan = SolarPlan::Best;
    int from = -1;
    int to = -1;
    bool levelsGiven = false;
    bool special = false;
    std::string base;
    std::string energy;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        if (arg == "--special") {
            special = true;
            continue;
        }
        if (arg == "--every-attempt") {
            options.everyAttempt = true;
            continue;
        }
        if (i + 1 >= args.size())
            return arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unexpected '" + arg + "'";
        const std::string& value = args[++i];
        if (arg == "--gear") {
            if (value == "weapon" || value == "무기")
                request.gearSelection = 0;
            else if (value == "armour" || value == "armor" || value == "방어구")
                request.gearSelection = 1;
            else
                return "--gear is weapon or armour, not '" + value + "'";
        } else if (arg == "--level") {
            if (!ParseLevels(value, from, to)) return "--level is L or A..B, not '" + value + "'";
            levelsGiven = true;
        } else if (arg == "--base") {
            base = value;
        } else if (arg == "--energy") {
            energy = value;
        } else if (arg == "--solar") {
            if (value == "none")
                request.choice.plan = SolarPlan::None;
            else if (value == "max")
                request.choice.plan = SolarPlan::Max;
            else if (value == "best")
                request.choice.plan = SolarPlan::Best;
            else if (ParseCounts(value, request.choice.counts))
                request.choice.plan = SolarPlan::Fixed;
            else
                return "--solar is none, max, best or G,B,P counts, not '" + value + "'";
        } else if (arg == "--price") {
            if (std::string problem = SetPrice(value, request.prices); !problem.empty())
                return problem;
        } else if (arg == "--prices") {
            std::ifstream file(value);
            if (!file) return "cannot read the price file '" + value + "'";
            if (std::string problem = ReadPrices(file, request.prices); !problem.empty())
                return value + ", " + problem;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    if (!levelsGiven) return "--level is required";
    request.fromLevel = from;
    request.toLevel = to;
    request.special = special;
    request.start = FreshLevelState(from, special);
    if (!base.empty() && !ParseBasisPoints(base, request.start.baseRate))
        return "--base is basis points or a percentage, not '" + base + "'";
    if (!energy.empty() && !ParseBasisPoints(energy, request.start.artisanEnergy))
        return "--energy is basis points or a percentage, not '" + energy + "'";
    if (special && from > reinforce::kSpecialMaterialMaxLevel)
        return "--special: the special material can only be used up to +" +
               std::to_string(reinforce::kSpecialMaterialMaxLevel);
    return CheckRangeRequest(request);
}
