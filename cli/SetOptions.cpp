#include "cli/SetOptions.h"

#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "cli/SolarChoice.h"
#include "cli/Options.h"
#include "input/DigitGroups.h"
#include "input/Echo.h"
#include "input/PriceFile.h"
#include "input/StockFile.h"
#include "input/WholeNumber.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"

namespace {

using namespace reinforce::set;
using reinforce::analysis::SolarPlan;

constexpr int64_t kMostCount = std::numeric_limits<int64_t>::max();
constexpr int64_t kDefaultPrecisionBp = 20;

// A rate as basis points or as the page shows it ("27.90%"): `what` names it.
std::string ReadRate(std::string_view what, std::string_view text, int64_t& bp) {
    const std::string wanted =
        std::string(what) + " is basis points (0 to 10000) or a percentage such as 27.90%, not " +
        Echo(text);
    std::string_view number = text;
    const bool percent = number.ends_with('%');
    if (percent) number.remove_suffix(1);
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number.front()))) return wanted;
    const std::size_t point = number.find('.');
    if (!percent) {
        if (point != std::string_view::npos) return wanted;
        return ReadWholeNumber<int64_t>(number, 0, reinforce::kFullScale, bp).empty() ? "" : wanted;
    }
    int64_t whole = 0;
    int64_t hundredths = 0;
    if (!ReadWholeNumber<int64_t>(number.substr(0, point), 0, 100, whole).empty()) return wanted;
    if (point != std::string_view::npos) {
        const std::string_view digits = number.substr(point + 1);
        if (digits.empty() || digits.size() > 2 ||
            !std::isdigit(static_cast<unsigned char>(digits.front())) ||
            !ReadWholeNumber<int64_t>(digits, 0, 99, hundredths).empty())
            return wanted;
        if (digits.size() == 1) hundredths *= 10;
    }
    bp = whole * 100 + hundredths;
    return bp > reinforce::kFullScale ? wanted : "";
}

struct SetArgs {
    SetOptions options;
    // As written: KIND:A..B, then @base=RATE,energy=RATE if its first level is under way.
    std::vector<std::string> pieces;
    GivenStock stock;
    std::optional<int64_t> gold;
    int64_t precisionBp = kDefaultPrecisionBp;
};

std::optional<int> GearOf(std::string_view kind) {
    if (kind == "weapon" || kind == "무기") return 0;
    if (kind == "armour" || kind == "armor" || kind == "방어구") return 1;
    return std::nullopt;
}

std::string ReadState(std::string_view text, reinforce::analysis::LevelState& state) {
    if (text.empty()) return "after @ come base=RATE and energy=RATE, not nothing";
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (item.starts_with("base=")) {
            if (std::string problem = ReadRate("base", item.substr(5), state.baseRate);
                !problem.empty())
                return problem;
        } else if (item.starts_with("energy=")) {
            if (std::string problem = ReadRate("energy", item.substr(7), state.artisanEnergy);
                !problem.empty())
                return problem;
        } else {
            return "after @ come base=RATE and energy=RATE, not " + Echo(item);
        }
    }
    return {};
}

std::string ReadPiece(std::string_view text, bool special, SetPiece& piece) {
    const std::string wanted = "is KIND:A..B[@base=RATE,energy=RATE] with KIND weapon or armour";
    const std::size_t colon = text.find(':');
    const std::size_t dots = text.find("..");
    const std::size_t at = text.find('@');
    if (colon == std::string_view::npos || dots == std::string_view::npos || dots < colon)
        return Echo(text) + ": a piece " + wanted;
    const std::optional<int> gear = GearOf(text.substr(0, colon));
    if (!gear) return Echo(text) + ": a piece " + wanted;
    piece.gearSelection = *gear;
    int from = 0;
    const std::string_view to =
        text.substr(dots + 2, at == std::string_view::npos ? at : at - dots - 2);
    if (std::string problem = ReadWholeNumber(text.substr(colon + 1, dots - colon - 1), 0,
                                              reinforce::kTopLevel, from);
        !problem.empty())
        return Echo(text) + ": the level " + problem;
    if (std::string problem = ReadWholeNumber(to, 0, reinforce::kTopLevel, piece.target);
        !problem.empty())
        return Echo(text) + ": the target " + problem;
    if (from >= piece.target)
        return Echo(text) + ": the level +" + std::to_string(from) + " is not below the target +" +
               std::to_string(piece.target);
    piece.state = reinforce::analysis::FreshLevelState(from, special);
    if (at != std::string_view::npos)
        if (std::string problem = ReadState(text.substr(at + 1), piece.state); !problem.empty())
            return Echo(text) + ": " + problem;
    return {};
}

std::string ReadSolar(std::string_view value, SetArgs& args) {
    return ReadSolarChoice(value, args.options.request.choice);
}

std::string ReadGold(std::string_view value, SetArgs& args) {
    int64_t gold = 0;
    if (std::string problem = ReadGroupedWholeNumber(value, 0, kMostCount, gold); !problem.empty())
        return "--gold: " + problem;
    args.gold = gold;
    return {};
}

const Option<SetArgs> kSetOptions[] = {
    {"--piece", true, true,
     [](std::string_view value, SetArgs& args) -> std::string {
         args.pieces.emplace_back(value);
         return {};
     }},
    {"--solar", true, false, ReadSolar},
    {"--special", false, false,
     [](std::string_view, SetArgs& args) -> std::string {
         args.options.request.special = true;
         return {};
     }},
    {"--price", true, true,
     [](std::string_view value, SetArgs& args) -> std::string {
         GivenPrices given;
         if (std::string problem = SetPrice(value, given); !problem.empty())
             return "--price: " + problem;
         ApplyPrices(given, args.options.request.prices);
         return {};
     }},
    {"--prices", true, true,
     [](std::string_view path, SetArgs& args) -> std::string {
         GivenPrices given;
         if (std::string problem = ReadPriceFile(std::string(path), given); !problem.empty())
             return "--prices: " + problem;
         ApplyPrices(given, args.options.request.prices);
         return {};
     }},
    {"--stock", true, true,
     [](std::string_view path, SetArgs& args) -> std::string {
         if (std::string problem = ReadStockFile(std::string(path), args.stock); !problem.empty())
             return "--stock: " + problem;
         return {};
     }},
    {"--owned", true, true,
     [](std::string_view value, SetArgs& args) -> std::string {
         if (std::string problem = SetStockCount(value, args.stock); !problem.empty())
             return "--owned: " + problem;
         return {};
     }},
    {"--gold", true, false, ReadGold},
    {"--precision", true, false,
     [](std::string_view value, SetArgs& args) -> std::string {
         if (std::string problem = ReadRate("--precision", value, args.precisionBp);
             !problem.empty())
             return problem;
         if (args.precisionBp < 1) return "--precision must be at least 1 basis point (0.01%)";
         return {};
     }},
    {"--seed", true, false,
     [](std::string_view value, SetArgs& args) -> std::string {
         if (std::string problem = ReadWholeNumber<uint32_t>(
                 value, 0, std::numeric_limits<uint32_t>::max(), args.options.request.seed);
             !problem.empty())
             return "--seed: " + problem;
         return {};
     }},
    {"--json", false, false,
     [](std::string_view, SetArgs& args) -> std::string {
         args.options.json = true;
         return {};
     }},
};

void ApplyStock(const SetArgs& args, SetRequest& request) {
    for (std::size_t m = 0; m < kMaterials; ++m)
        if (const auto& count = args.stock.counts[PriceKeyIndex(static_cast<Material>(m))])
            request.stock.owned[m] = *count;
    request.stock.gold = args.gold ? args.gold : args.stock.gold;
}

}  // namespace

std::size_t PriceKeyIndex(Material material) {
    std::size_t index = 0;
    while (kPriceKeys[index].member != PriceMember(material)) ++index;
    return index;
}

std::string ParseSetOptions(std::span<const std::string> words, SetOptions& options) {
    SetArgs args;
    args.options.request.choice.plan = SolarPlan::Best;
    if (std::string problem = ParseCommandLine<SetArgs>(words, kSetOptions, args, nullptr);
        !problem.empty())
        return problem;
    if (args.pieces.empty()) return "--piece is required: the set has no piece";
    SetRequest& request = args.options.request;
    for (const std::string& text : args.pieces) {
        SetPiece& piece = request.pieces.emplace_back();
        if (std::string problem = ReadPiece(text, request.special, piece); !problem.empty())
            return "--piece " + problem;
    }
    ApplyStock(args, request);
    request.precision = static_cast<double>(args.precisionBp) / reinforce::kFullScale;
    if (std::string problem = CheckSetRequest(request); !problem.empty()) return problem;
    options = args.options;
    return {};
}
