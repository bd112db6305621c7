#include "cli/OddsOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

#include "cli/Options.h"
#include "cli/Wording.h"
#include "input/DigitGroups.h"
#include "input/Echo.h"
#include "input/PriceFile.h"
#include "input/SetPieceText.h"
#include "input/WholeNumber.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"

namespace {

using namespace reinforce::analysis;

// Basis points as a whole number, or as the page shows them: "27.90%".
std::string ReadBasisPoints(std::string_view option, std::string_view text, int64_t& bp) {
    // Both forms end up as basis points: "6600" stays 6600, and "27.90%" becomes 27 * 100 + 90 =
    // 2790. The refusal text is built first because several branches return it.
    const std::string wanted =
        std::string(option) + " is basis points (0 to 10000) or a percentage such as 27.90%, not " +
        Echo(text);
    if (!text.ends_with('%')) {
        // Not digits: say both forms, for it may be a percentage without its sign.
        if (text.empty() || text.find_first_not_of("+-0123456789") != std::string_view::npos)
            return wanted;
        // Text made of digits and signs is plainly meant as basis points, so the number reader's
        // own problem is passed on: "12000" is told about the range and not about the two forms.
        const std::string problem = ReadWholeNumber<int64_t>(text, 0, reinforce::kFullScale, bp);
        return problem.empty() ? problem : std::string(option) + ": " + problem;
    }
    const std::string_view number = text.substr(0, text.size() - 1);
    const std::size_t point = number.find('.');
    // Digits only: a sign would be read by the whole part and lost on the fraction.
    int64_t whole = 0;
    // The test for empty comes first, since it guards number[0]. Asking for a leading digit
    // refuses "-5%" and ".5%". The cast keeps bytes above 127, as in UTF-8 text, from reaching
    // isdigit as negative values. Without a point, substr takes the whole number.
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0])) ||
        !ReadWholeNumber<int64_t>(number.substr(0, point), 0, 100, whole).empty())
        return wanted;
    int64_t hundredths = 0;
    if (point != std::string_view::npos) {
        const std::string_view digits = number.substr(point + 1);
        // A basis point is a hundredth of a percent, so a third decimal is refused and not
        // rounded: "27.905%" fails, as does "27.%" with nothing after the point.
        if (digits.empty() || digits.size() > 2 ||
            !std::isdigit(static_cast<unsigned char>(digits[0])) ||
            !ReadWholeNumber<int64_t>(digits, 0, 99, hundredths).empty())
            return wanted;
        // A single decimal means tenths: "27.9%" reads 9, which becomes 90 and gives 2790.
        if (digits.size() == 1) hundredths *= 10;
    }
    bp = whole * 100 + hundredths;
    // The whole part may be 100, so "100.01%" gets this far as 10001 and is caught here. The
    // result is already written by then; callers may use it only after an empty return.
    if (bp > reinforce::kFullScale) return wanted;
    return {};
}

// The arguments before they are checked together.
struct OddsArgs {
    OddsOptions options;
    // Level 0 is a valid answer, so the stored level cannot show whether --level was given.
    bool levelsGiven = false;
    bool special = false;
    // Kept as text until the fresh state of the first level exists.
    std::optional<std::string> base;
    std::optional<std::string> energy;
};

// "18" gives from 18 and to 19, "6..25" gives from 6 and to 25. A single level stops one short of
// the top, since the attempt needs a level above it.
std::string ReadLevels(std::string_view text, OddsArgs& args) {
    RangeRequest& request = args.options.request;
    int& from = request.first.state.level;
    const std::size_t dots = text.find("..");
    std::string problem;
    if (dots == std::string_view::npos) {
        problem = ReadWholeNumber(text, 0, reinforce::kTopLevel - 1, from);
        request.toLevel = from + 1;
    } else {
        // Each end is checked against the limits alone. How the two relate is left to the check of
        // the whole request.
        problem = ReadWholeNumber(text.substr(0, dots), 0, reinforce::kTopLevel, from);
        if (problem.empty())
            problem =
                ReadWholeNumber(text.substr(dots + 2), 0, reinforce::kTopLevel, request.toLevel);
    }
    args.levelsGiven = true;
    return problem.empty() ? problem : "--level is L or A..B: " + problem;
}

// Names are compared byte for byte, so case matters: "Weapon" is refused.
std::string ReadGear(std::string_view value, OddsArgs& args) {
    int& gear = args.options.request.first.gearSelection;
    if (value == "weapon" || value == "무기")
        gear = 0;
    else if (value == "armour" || value == "armor" || value == "방어구")
        gear = 1;
    else
        return "--gear is weapon or armour, not " + Echo(value);
    return {};
}

std::string ReadSolar(std::string_view value, OddsArgs& args) {
    if (std::string problem = ReadSolarChoice(value, args.options.request.first.choice);
        !problem.empty())
        return "--solar " + problem;
    return {};
}

// The honor break stone's price, which a file saved by the program holds, is
// taken and left unused, as the page leaves it.
std::string ReadPriceFileOption(std::string_view path, OddsArgs& args) {
    GivenPrices given;
    // Prices are collected apart and applied after the whole file has been read, so a bad line
    // leaves the request's prices as they were.
    if (std::string problem = ReadPriceFile(std::string(path), given); !problem.empty())
        return problem;
    ApplyPrices(given, args.options.request.first.prices);
    return {};
}

// Each row holds the name, whether a value follows, whether it may be repeated, and the reader.
// Readers of plain switches ignore their text argument. The lambdas state their return type
// because "return {}" gives nothing to deduce it from.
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
         GivenPrices given;
         if (std::string problem = SetPrice(value, given); !problem.empty())
             return "--price: " + problem;
         // Goes onto the same prices as --prices does, so the two options override each other in
         // the order given.
         ApplyPrices(given, args.options.request.first.prices);
         return {};
     }},
    {"--prices", true, true, ReadPriceFileOption},
    {"--every-attempt", false, false,
     [](std::string_view, OddsArgs& args) -> std::string {
         args.options.everyAttempt = true;
         return {};
     }},
    {"--budget", true, false,
     [](std::string_view value, OddsArgs& args) -> std::string {
         int64_t budget = 0;
         if (std::string problem =
                 ReadGroupedWholeNumber(value, 0, std::numeric_limits<int64_t>::max(), budget);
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
         // ReadBasisPoints accepts 0, so the lower limit is set here.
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

std::string ParseOddsOptions(std::span<const std::string> words, OddsOptions& options) {
    OddsArgs args;
    args.options.request.first.choice.plan = SolarPlan::Best;
    if (std::string problem = ParseCommandLine<OddsArgs>(words, kOddsOptions, args, nullptr);
        !problem.empty())
        return problem;
    if (!args.levelsGiven) return "--level is required";
    options = args.options;
    RangeRequest& request = options.request;
    request.special = args.special;
    LevelState& start = request.first.state;
    start = FreshLevelState(start.level, args.special);
    if (args.base)
        if (std::string problem = ReadBasisPoints("--base", *args.base, start.baseRate);
            !problem.empty())
            return problem;
    if (args.energy)
        if (std::string problem = ReadBasisPoints("--energy", *args.energy, start.artisanEnergy);
            !problem.empty())
            return problem;
    if (args.special && !reinforce::SpecialMaterialAllowed(start.level))
        return "--special: the special material can only be used up to +" +
               std::to_string(reinforce::kSpecialMaterialMaxLevel);
    if (std::string problem = CheckRangeRequest(request); !problem.empty()) return problem;
    if (options.precision && !options.budget) return "--precision needs --budget";
    if (options.budget || options.budgetCurve || options.sure)
        if (const std::optional<BudgetRefusal> refusal =
                RefuseBudgetRequest(BudgetRequestOf(options)))
            return (options.budget ? "--budget: "
                    : options.sure ? "--sure: "
                                   : "--budget-curve: ") +
                   RefusalText(*refusal);
    return {};
}

// Used for the check while parsing and again for the solve, so what is solved is the request that
// was checked.
BudgetRequest BudgetRequestOf(const OddsOptions& options) {
    BudgetRequest request;
    request.range = options.request;
    return request;
}
