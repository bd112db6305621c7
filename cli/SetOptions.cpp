#include "cli/SetOptions.h"

#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "cli/Options.h"
#include "input/DigitGroups.h"
#include "input/Echo.h"
#include "input/PriceFile.h"
#include "input/SetPieceText.h"
#include "input/StockFile.h"
#include "input/WholeNumber.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"

namespace {

using namespace reinforce::set;
using reinforce::analysis::SolarPlan;

constexpr int64_t kMostCount = std::numeric_limits<int64_t>::max();
constexpr int64_t kDefaultPrecisionBp = 20;

struct SetArgs {
    SetOptions options;
    // As written: KIND:A..B, then @base=RATE,energy=RATE if its first level is under way.
    std::vector<std::string> pieces;
    GivenStock stock;
    std::optional<int64_t> gold;
    bool solarGiven = false;
    int64_t precisionBp = kDefaultPrecisionBp;
};

// The piece as written, its first level fresh unless its state is given.
std::string ReadPiece(std::string_view text, bool special, SetPiece& piece) {
    PieceSpec spec;
    if (std::string problem = ReadPieceSpec(text, spec); !problem.empty()) return problem;
    piece.gearSelection = spec.gearSelection;
    piece.target = spec.to;
    piece.state = reinforce::analysis::FreshLevelState(spec.from, special);
    if (spec.baseRate) piece.state.baseRate = *spec.baseRate;
    if (spec.artisanEnergy) piece.state.artisanEnergy = *spec.artisanEnergy;
    return {};
}

std::string ReadSolar(std::string_view value, SetArgs& args) {
    if (std::string problem = ReadSolarChoice(value, args.options.request.choice); !problem.empty())
        return "--solar " + problem;
    args.solarGiven = true;
    return {};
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
    // The stock file's plan was read when it was; --solar replaces it.
    if (args.stock.solar && !args.solarGiven) ReadSolarChoice(*args.stock.solar, request.choice);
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
    args.pieces.insert(args.pieces.end(), args.stock.pieces.begin(), args.stock.pieces.end());
    if (args.pieces.empty())
        return "--piece is required: the set has no piece (a stock file may give them on "
               "piece= lines)";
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
