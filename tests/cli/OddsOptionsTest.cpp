#include <gtest/gtest.h>

#include <sstream>

#include "NumberCases.h"
#include "cli/OddsOptions.h"
#include "cli/OddsReport.h"
#include "input/PriceFile.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"

namespace {

using namespace reinforce;
using namespace reinforce::analysis;

// Reads arguments that are expected to be accepted. A refusal is recorded but does not stop the
// caller, because ASSERT cannot be used in a function that returns a value; the checks that follow
// then see partly filled options.
OddsOptions Parse(const std::vector<std::string>& args) {
    OddsOptions options;
    const std::string problem = ParseOddsOptions(args, options);
    EXPECT_EQ(problem, "");
    return options;
}

TEST(OddsOptions, ReadsTheStateThePriceAndTheChoice) {
    // Percentages and basis points are both read here: 26.00% becomes 2600, while 4510 is taken as
    // it stands. Prices may be named by their Korean label or by a plain key.
    const OddsOptions options = Parse(
        {"--level", "14", "--gear", "방어구", "--special", "--base", "26.00%", "--energy", "4510",
         "--solar", "24,12,4", "--price", "태양의 은총=20", "--price", "oreha=15", "--json"});
    const RangeRequest& request = options.request;
    EXPECT_EQ(request.first.state.level, 14);
    // A single level N means the range N to N+1, so 14 ends at 15.
    EXPECT_EQ(request.toLevel, 15);
    EXPECT_EQ(request.first.gearSelection, 1);
    EXPECT_TRUE(request.first.state.special);
    EXPECT_EQ(request.first.state.baseRate, 2600);
    EXPECT_EQ(request.first.state.artisanEnergy, 4510);
    EXPECT_EQ(request.first.choice.plan, SolarPlan::Fixed);
    EXPECT_EQ(request.first.choice.counts.protection, 4);
    EXPECT_EQ(request.first.prices.grace, 20);
    EXPECT_EQ(request.first.prices.oreha, 15);
    EXPECT_TRUE(options.json);

    // By default: a fresh level, a weapon, the best choice.
    const OddsOptions fresh = Parse({"--level", "6..25"});
    EXPECT_EQ(fresh.request.first.state.level, 6);
    EXPECT_EQ(fresh.request.toLevel, 25);
    EXPECT_EQ(fresh.request.first.gearSelection, 0);
    // The base rate was not given, so it comes from the level itself: 6000 basis points, or 60%,
    // at level 6.
    EXPECT_EQ(fresh.request.first.state.baseRate, 6000);
    EXPECT_EQ(fresh.request.first.choice.plan, SolarPlan::Best);
    EXPECT_FALSE(fresh.json);
}

TEST(OddsOptions, RefusesWhatItCannotAnswer) {
    // Most rows break one value beside a good level, so that the refusal can come from nothing
    // else. Some sit just past a limit, such as 10001 basis points. With level 18 and --special
    // each part is fine alone and only the pair is refused.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--level"},
        {"--level", "x"},
        {"--level", "25"},
        {"--level", "9..6"},
        {"--level", "6", "--gear", "ring"},
        {"--level", "6", "--solar", "some"},
        {"--level", "6", "--solar", "13,0,0"},
        {"--level", "6", "--base", "60.5.0%"},
        {"--level", "6", "--base", "101%"},
        {"--level", "6", "--energy", "-1"},
        {"--level", "6", "--energy", "10001"},
        {"--level", "6", "--energy", "-0.50%"},
        {"--level", "6", "--base", "+60%"},
        {"--level", "6", "--base", ""},
        {"--level", "6", "--energy="},
        {"--level", "6", "--price", "grace"},
        {"--level", "6", "--price", "ruby=3"},
        {"--level", "6", "--price", "grace=1.5"},
        {"--level", "6", "--prices", "/nonexistent/prices.txt"},
        {"--level", "18", "--special"},
        {"--level", "6", "--fast"},
        {"--level", "6", "--level", "7"},
        {"--level", "6", "--price", "grace=-1"},
    };
    for (const auto& args : bad) {
        OddsOptions options;
        std::string joined;
        for (const std::string& arg : args) joined += arg + " ";
        EXPECT_NE(ParseOddsOptions(args, options), "") << joined;
    }
}

// The tool, the analysis and a range's later levels draw the same line as the
// page's check box: usable up to +15.
TEST(OddsOptions, SpecialMaterialIsTakenWhereThePageAllowsIt) {
    // The top level itself is left out, since there is nothing to reinforce from there.
    for (int level = 0; level < kTopLevel; ++level) {
        SCOPED_TRACE(level);
        const bool allowed = level <= 15;
        OddsOptions options;
        const std::vector<std::string> args = {"--level", std::to_string(level), "--special"};
        const std::string problem = ParseOddsOptions(args, options);
        EXPECT_EQ(problem.empty(), allowed) << problem;
        EXPECT_EQ(FreshLevelState(level, true).special, allowed);

        // The flag is set by hand after a fresh state without it. FreshLevelState(level, true)
        // clears it above 15, so CheckLevelRequest would otherwise never meet the forbidden pair.
        LevelRequest special;
        special.state = FreshLevelState(level, false);
        special.state.special = true;
        EXPECT_EQ(CheckLevelRequest(special).empty(), allowed);
        special.state.special = false;
        special.choice.plan = SolarPlan::Best;
        // Even a request that does not use the material must get no figures for it above the
        // limit.
        if (!allowed) {
            EXPECT_FALSE(AnalyseLevel(special).special);
        }

        // The range below starts one level lower, and level 0 has none below it.
        if (level == 0) continue;
        // The tested level is the last of the range, not the first. For level 16 the range runs 15
        // to 17: its first level may use the material, its last may not, so the wish must be
        // judged again for each level.
        RangeRequest range;
        range.first.state = FreshLevelState(level - 1, false);
        range.toLevel = level + 1;
        range.special = true;
        EXPECT_EQ(AnalyseRange(range).levels.back().special, allowed);
    }
}

TEST(OddsOptions, PriceFileTakesLabelsAndPlainNames) {
    GivenPrices given;
    // One file mixes a UTF-8 byte order mark, comments, blank lines, indentation, a CRLF ending
    // and labels that contain brackets, a plus and a percent sign. None of these may end up in a
    // key or a number.
    std::istringstream file(
        "\xEF\xBB\xBF# today\n\n파괴석 결정(10개) = 30\n  great-break-stone=40\r\n"
        "야금술(+10%)=1200\ngrace = 5  # a comment\n");
    EXPECT_EQ(ReadPrices(file, "p.txt", given), "");
    Prices prices;
    ApplyPrices(given, prices);
    EXPECT_EQ(prices.destructionCrystal, 30);
    EXPECT_EQ(prices.greatBreakStone, 40);
    EXPECT_EQ(prices.metallurgy, 1200);
    EXPECT_EQ(prices.grace, 5);
}

TEST(OddsOptions, PriceFileErrorsNameTheFileAndLine) {
    const struct {
        std::string file;
        std::string says;
    } cases[] = {
        {"grace=1\nblessing=lots\n",
         "p.txt:2: the price of blessing: 'lots' is not a whole number"},
        {"grace=-5\n", "p.txt:1: the price of grace: '-5' is too small (at least 0)"},
        {"grace=99999999999999999999\n",
         "p.txt:1: the price of grace: '99999999999999999999' is too large"},
        {"\n\nruby=3\n", "p.txt:3: unknown price 'ruby'"},
        {"grace 5\n", "p.txt:1: expected KEY=N, got 'grace 5'"},
        // Not text at all: shown escaped, not raw.
        {std::string("\x01\xFF\x7F=1\n", 6), "p.txt:1: unknown price '\\x01\\xFF\\x7F'"},
        // A runaway line is cut.
        {std::string(1'100'000, 'x') + "\n",
         "p.txt:1: expected KEY=N, got '" + std::string(80, 'x') + "'... (1100000 bytes in all)"},
    };
    for (const auto& c : cases) {
        GivenPrices prices;
        std::istringstream file(c.file);
        const std::string problem = ReadPrices(file, "p.txt", prices);
        EXPECT_TRUE(problem.starts_with(c.says)) << problem;
    }
}

// At level 6 without solar materials the first chance is 60%. The second row follows: 40% x 66% =
// 26.40% to succeed just then, and 60% + 26.40% = 86.40% by then. That is below 90%, so 90% takes
// a third attempt, 3 x 640 = 1920 gold.
TEST(OddsReport, TablesAndJsonCarryTheFigures) {
    OddsOptions options = Parse({"--level", "6", "--solar", "none"});
    const RangeOdds odds = AnalyseRange(options.request);
    std::ostringstream text;
    PrintOddsText(text, options, odds);
    for (const char* line :
         {"        2   66.00%   27.90%     0/0/0   66.00%          640           1280        "
          "26.40%        86.40%\n",
          "  50% sure: 1 attempt, 640 gold\n", "  90% sure: 3 attempts, 1920 gold\n",
          "certain attempt: 5, needed with probability 0.838%\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();

    std::ostringstream json;
    options.json = true;
    PrintOddsJson(json, options, odds);
    EXPECT_NE(json.str().find("{\"probability\":0.9,\"attempts\":3,\"gold\":{\"low\":1920,"
                              "\"high\":1920}}"),
              std::string::npos)
        << json.str();
    EXPECT_NE(json.str().find("\"lastAttempt\":5"), std::string::npos);
    EXPECT_EQ(json.str().back(), '\n');
}

}  // namespace

// One level's gold is exact in the total too, where bins of more than one
// gold would otherwise blur it.
TEST(OddsReport, OneLevelsTotalIsExact) {
    OddsOptions options = Parse({"--level", "24", "--price", "destruction-crystal=100", "--price",
                                 "great-break-stone=1000"});
    const RangeOdds odds = AnalyseRange(options.request);
    // With bins of one gold the total would be exact anyway and the test would prove nothing.
    ASSERT_GT(odds.goldBinWidth, 1);
    std::ostringstream json;
    PrintOddsJson(json, options, odds);
    // Cut off everything before the total, or the level's own exact figures would satisfy the
    // search.
    const std::string total = json.str().substr(json.str().find("\"total\""));
    // An exact amount shows as a low and a high that are equal.
    for (const int64_t gold : odds.levels[0].goldFor) {
        const std::string exact = std::to_string(gold);
        EXPECT_NE(total.find("{\"low\":" + exact + ",\"high\":" + exact + "}"), std::string::npos)
            << total;
    }
    EXPECT_NE(total.find("\"goldBinWidth\":1}"), std::string::npos) << total;
}

// The window's budget field reads the same table (its tests replay it): one
// rule for digit groups.
TEST(OddsOptions, BudgetReadsDigitGroupsAsTheWindowDoes) {
    for (const numbers::GoldCase& c : numbers::kGoldCases) {
        SCOPED_TRACE(c.typed);
        OddsOptions options;
        const std::vector<std::string> args = {"--level", "6",        "--solar",
                                               "none",    "--budget", c.typed};
        const std::string problem = ParseOddsOptions(args, options);
        if (c.gold < 0) {
            EXPECT_TRUE(problem.starts_with("--budget: '" + std::string(c.typed) + "'")) << problem;
        } else {
            ASSERT_EQ(problem, "");
            EXPECT_EQ(options.budget, c.gold);
        }
    }
}
