#include <gtest/gtest.h>

#include <sstream>

#include "cli/OddsOptions.h"
#include "cli/OddsReport.h"
#include "reinforce/analysis/RangeOdds.h"

namespace {

using namespace reinforce;
using namespace reinforce::analysis;

OddsOptions Parse(const std::vector<std::string>& args) {
    OddsOptions options;
    const std::string problem = ParseOddsOptions(args, options);
    EXPECT_EQ(problem, "");
    return options;
}

TEST(OddsOptions, ReadsTheStateThePriceAndTheChoice) {
    const OddsOptions options = Parse(
        {"--level", "14", "--gear", "방어구", "--special", "--base", "26.00%", "--energy", "4510",
         "--solar", "24,12,4", "--price", "태양의 은총=20", "--price", "oreha=15", "--json"});
    const RangeRequest& request = options.request;
    EXPECT_EQ(request.fromLevel, 14);
    EXPECT_EQ(request.toLevel, 15);
    EXPECT_EQ(request.gearSelection, 1);
    EXPECT_TRUE(request.start.special);
    EXPECT_EQ(request.start.baseRate, 2600);
    EXPECT_EQ(request.start.artisanEnergy, 4510);
    EXPECT_EQ(request.choice.plan, SolarPlan::Fixed);
    EXPECT_EQ(request.choice.counts.protection, 4);
    EXPECT_EQ(request.prices.grace, 20);
    EXPECT_EQ(request.prices.oreha, 15);
    EXPECT_TRUE(options.json);

    // By default: a fresh level, a weapon, the best choice.
    const OddsOptions fresh = Parse({"--level", "6..25"});
    EXPECT_EQ(fresh.request.fromLevel, 6);
    EXPECT_EQ(fresh.request.toLevel, 25);
    EXPECT_EQ(fresh.request.gearSelection, 0);
    EXPECT_EQ(fresh.request.start.baseRate, 6000);
    EXPECT_EQ(fresh.request.choice.plan, SolarPlan::Best);
    EXPECT_FALSE(fresh.json);
}

TEST(OddsOptions, RefusesWhatItCannotAnswer) {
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
        {"--level", "6", "--price", "grace"},
        {"--level", "6", "--price", "ruby=3"},
        {"--level", "6", "--price", "grace=1.5"},
        {"--level", "6", "--prices", "/nonexistent/prices.txt"},
        {"--level", "18", "--special"},
        {"--level", "6", "--fast"},
    };
    for (const auto& args : bad) {
        OddsOptions options;
        std::string joined;
        for (const std::string& arg : args) joined += arg + " ";
        EXPECT_NE(ParseOddsOptions(args, options), "") << joined;
    }
}

TEST(OddsOptions, PriceFileTakesLabelsAndPlainNames) {
    Prices prices;
    std::istringstream file(
        "# today\n\n파괴석 결정(10개) = 30\n  great-break-stone=40\r\n야금술(+10%)=1200\n");
    EXPECT_EQ(ReadPrices(file, prices), "");
    EXPECT_EQ(prices.destructionCrystal, 30);
    EXPECT_EQ(prices.greatBreakStone, 40);
    EXPECT_EQ(prices.metallurgy, 1200);
    std::istringstream broken("grace=1\nblessing=lots\n");
    EXPECT_EQ(ReadPrices(broken, prices),
              "line 2: the price of blessing is not a whole number: 'lots'");
}

TEST(OddsReport, TablesAndJsonCarryTheFigures) {
    OddsOptions options = Parse({"--level", "6", "--solar", "none"});
    const RangeOdds odds = AnalyseRange(options.request);
    std::ostringstream text;
    PrintOddsText(text, options, odds);
    EXPECT_NE(text.str().find("        2   66.00%   27.90%     0/0/0   66.00%          640         "
                              "  1280       26.40%       86.40%\n"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("certain attempt: 5, needed with probability 0.84%"),
              std::string::npos);

    std::ostringstream json;
    options.json = true;
    PrintOddsJson(json, options, odds);
    EXPECT_NE(json.str().find("\"goldFor\":{\"50\":640,\"90\":1920,\"99\":2560}"),
              std::string::npos)
        << json.str();
    EXPECT_NE(json.str().find("\"lastAttempt\":5"), std::string::npos);
    EXPECT_EQ(json.str().back(), '\n');
}

}  // namespace
