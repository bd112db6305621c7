#include "cli/OddsOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>

#include "cli/Echo.h"
#include "cli/InputFile.h"
#include "cli/Options.h"
#include "cli/WholeNumber.h"
#include "reinforce/analysis/BudgetOdds.h"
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

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Basis points as a whole number, or as the page shows them: "27.90%".
std::string ReadBasisPoints(std::string_view option, std::string_view text, int64_t& bp) {
    const std::string wanted =
        std::string(option) + " is basis points (0 to 10000) or a percentage such as 27.90%, not " +
        Echo(text);
    if (!text.ends_with('%')) {
        const std::string problem = ReadWholeNumber<int64_t>(text, 0, reinforce::kFullScale, bp);
        return problem.empty() ? problem : std::string(option) + ": " + problem;
    }
    const std::string_view number = text.substr(0, text.size() - 1);
    const std::size_t point = number.find('.');
    // Digits only: a sign would be read by the whole part and lost on the fraction.
    int64_t whole = 0;
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0])) ||
        !ReadWholeNumber<int64_t>(number.substr(0, point), 0, 100, whole).empty())
        return wanted;
    int64_t hundredths = 0;
    if (point != std::string_view::npos) {
        const std::string_view digits = number.substr(point + 1);
        if (digits.empty() || digits.size() > 2 ||
            !std::isdigit(static_cast<unsigned char>(digits[0])) ||
            !ReadWholeNumber<int64_t>(digits, 0, 99, hundredths).empty())
            return wanted;
        if (digits.size() == 1) hundredths *= 10;
    }
    bp = whole * 100 + hundredths;
    if (bp > reinforce::kFullScale) return wanted;
    return {};
}

// The arguments before they are checked together.
struct OddsArgs {
    OddsOptions options;
    bool levelsGiven = false;
    bool special = false;
    std::optional<std::string> base;
    std::optional<std::string> energy;
};

std::string ReadLevels(std::string_view text, OddsArgs& args) {
    RangeRequest& request = args.options.request;
    const std::size_t dots = text.find("..");
    std::string problem;
    if (dots == std::string_view::npos) {
        problem = ReadWholeNumber(text, 0, reinforce::kTopLevel - 1, request.fromLevel);
        request.toLevel = request.fromLevel + 1;
    } else {
        problem = ReadWholeNumber(text.substr(0, dots), 0, reinforce::kTopLevel, request.fromLevel);
        if (problem.empty())
            problem =
                ReadWholeNumber(text.substr(dots + 2), 0, reinforce::kTopLevel, request.toLevel);
    }
    args.levelsGiven = true;
    return problem.empty() ? problem : "--level is L or A..B: " + problem;
}

std::string ReadGear(std::string_view value, OddsArgs& args) {
    int& gear = args.options.request.gearSelection;
    if (value == "weapon" || value == "무기")
        gear = 0;
    else if (value == "armour" || value == "armor" || value == "방어구")
        gear = 1;
    else
        return "--gear is weapon or armour, not " + Echo(value);
    return {};
}

std::string ReadSolar(std::string_view value, OddsArgs& args) {
    MaterialChoice& choice = args.options.request.choice;
    std::array<int, 3> counts{};
    if (value == "none") {
        choice.plan = SolarPlan::None;
    } else if (value == "max") {
        choice.plan = SolarPlan::Max;
    } else if (value == "best") {
        choice.plan = SolarPlan::Best;
    } else if (ReadCounts(value, ',', counts)) {
        choice.plan = SolarPlan::Fixed;
        choice.counts = {counts[0], counts[1], counts[2]};
    } else {
        return "--solar is none, max, best or G,B,P counts, not " + Echo(value);
    }
    return {};
}

std::string ReadPriceFile(std::string_view path, OddsArgs& args) {
    const std::string name(path);
    std::ifstream file;
    if (std::string problem = OpenInputFile(name, file); !problem.empty()) return problem;
    if (std::string problem = ReadPrices(file, name, args.options.request.prices); !problem.empty())
        return problem;
    return ReadError(name, file);
}

const Option<OddsArgs> kOddsOptions[] = {
    {"--level", true, false, ReadLevels},
    {"--gear", true, false, ReadGear},
    {"--solar", true, false, ReadSolar},
    {"--special", false, false,
     [](std::string_view, OddsArgs& args) -> std::string {
         args.special = true;
         return {};
     }},
    {"--base", true, false,
     [](std::string_view value, OddsArgs& args) -> std::string {
         args.base = value;
         return {};
     }},
    {"--energy", true, false,
     [](std::string_view value, OddsArgs& args) -> std::string {
         args.energy = value;
         return {};
     }},
    {"--price", true, true,
     [](std::string_view value, OddsArgs& args) -> std::string {
         const std::string problem = SetPrice(value, args.options.request.prices);
         return problem.empty() ? problem : "--price: " + problem;
     }},
    {"--prices", true, true, ReadPriceFile},
    {"--every-attempt", false, false,
     [](std::string_view, OddsArgs& args) -> std::string {
         args.options.everyAttempt = true;
         return {};
     }},
    {"--budget", true, false,
     [](std::string_view value, OddsArgs& args) -> std::string {
         int64_t budget = 0;
         if (std::string problem =
                 ReadWholeNumber<int64_t>(value, 0, std::numeric_limits<int64_t>::max(), budget);
             !problem.empty())
             return "--budget: " + problem;
         args.options.budget = budget;
         return {};
     }},
    {"--precision", true, false,
     [](std::string_view value, OddsArgs& args) -> std::string {
         int64_t bp = 0;
         if (std::string problem = ReadBasisPoints("--precision", value, bp); !problem.empty())
             return problem;
         if (bp < 1) return "--precision must be at least 1 basis point (0.01%)";
         args.options.precision = bp;
         return {};
     }},
    {"--sure", true, false,
     [](std::string_view value, OddsArgs& args) -> std::string {
         int64_t bp = 0;
         if (std::string problem = ReadBasisPoints("--sure", value, bp); !problem.empty())
             return problem;
         if (bp < 1) return "--sure must be at least 1 basis point (0.01%)";
         args.options.sure = bp;
         return {};
     }},
    {"--budget-curve", false, false,
     [](std::string_view, OddsArgs& args) -> std::string {
         args.options.budgetCurve = true;
         return {};
     }},
    {"--json", false, false,
     [](std::string_view, OddsArgs& args) -> std::string {
         args.options.json = true;
         return {};
     }},
};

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

std::string ParseOddsOptions(std::span<const std::string> words, OddsOptions& options) {
    OddsArgs args;
    args.options.request.choice.plan = SolarPlan::Best;
    if (std::string problem = ParseCommandLine<OddsArgs>(words, kOddsOptions, args, nullptr);
        !problem.empty())
        return problem;
    if (!args.levelsGiven) return "--level is required";
    options = args.options;
    RangeRequest& request = options.request;
    request.special = args.special;
    request.start = FreshLevelState(request.fromLevel, args.special);
    if (args.base)
        if (std::string problem = ReadBasisPoints("--base", *args.base, request.start.baseRate);
            !problem.empty())
            return problem;
    if (args.energy)
        if (std::string problem =
                ReadBasisPoints("--energy", *args.energy, request.start.artisanEnergy);
            !problem.empty())
            return problem;
    if (args.special && request.fromLevel > reinforce::kSpecialMaterialMaxLevel)
        return "--special: the special material can only be used up to +" +
               std::to_string(reinforce::kSpecialMaterialMaxLevel);
    if (std::string problem = CheckRangeRequest(request); !problem.empty()) return problem;
    if (options.precision && !options.budget) return "--precision needs --budget";
    if (options.budget || options.budgetCurve || options.sure)
        if (std::string problem = CheckBudgetRequest(BudgetRequestOf(options)); !problem.empty())
            return (options.budget ? "--budget: "
                    : options.sure ? "--sure: "
                                   : "--budget-curve: ") +
                   problem;
    return {};
}

BudgetRequest BudgetRequestOf(const OddsOptions& options) {
    const RangeRequest& range = options.request;
    BudgetRequest request;
    request.gearSelection = range.gearSelection;
    request.start = range.start;
    request.targetLevel = range.toLevel;
    request.special = range.special;
    request.prices = range.prices;
    request.choice = range.choice;
    return request;
}
