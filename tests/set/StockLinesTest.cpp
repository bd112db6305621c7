// A stock file's piece= and solar= lines: the same pieces and plan as the
// options that write them alike, read back from what WriteStock writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SetInProcess.h"
#include "input/StockFile.h"

namespace {

class StockLines : public SetFolder {
protected:
    std::string Write(const std::string& text) const { return SetFolder::Write("stock.txt", text); }
};

TEST_F(StockLines, PiecesAndPlanAsTheOptionsGiveThem) {
    const struct {
        const char* lines;
        std::vector<std::string> options;
    } cases[] = {
        {"piece=weapon:15..17\npiece=gloves:15..16\n",
         {"--piece", "weapon:15..17", "--piece", "armour:15..16"}},
        {"piece=무기:15..17@base=1200,energy=27.90%\nsolar=max\n",
         {"--piece", "weapon:15..17@base=1200,energy=2790", "--solar", "max"}},
        {"solar=4,2,0\npiece=helmet:12..14\npiece=장갑:12..13\nsolar=none\n",
         {"--piece", "armour:12..14", "--piece", "armour:12..13", "--solar", "none"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> fromFile = {"--stock", Write(std::string(c.lines) + "grace=40\n"),
                                             "--gold", "30000", "--json"};
        std::vector<std::string> fromOptions = c.options;
        fromOptions.insert(fromOptions.end(), {"--owned", "grace=40", "--gold", "30000", "--json"});
        const Ran file = RunWith(fromFile);
        const Ran options = RunWith(fromOptions);
        ASSERT_EQ(file.status, 0) << c.lines << file.err;
        EXPECT_EQ(file.out, options.out) << c.lines;
    }
}

TEST_F(StockLines, SolarOnTheCommandLineReplacesTheFiles) {
    const std::string stock = Write("piece=weapon:15..16\nsolar=max\n");
    const Ran replaced = RunWith({"--stock", stock, "--solar", "none", "--json"});
    const Ran none = RunWith({"--piece", "weapon:15..16", "--solar", "none", "--json"});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, none.out);
}

TEST_F(StockLines, BadLinesAreRefusedByFileAndLine) {
    const struct {
        const char* lines;
        const char* says;
    } cases[] = {
        {"grace=1\npiece=shield:15..16\n", "stock.txt:2: piece 'shield:15..16': a piece is KIND"},
        {"piece=weapon:15..26\n", "stock.txt:1: piece 'weapon:15..26': the target"},
        {"piece=weapon:15..16@base=120%\n", "stock.txt:1: piece"},
        {"solar=most\n", "stock.txt:1: solar is none, max, best or G,B,P counts, not 'most'"},
        {"pieces=weapon:1..2\n", "unknown key 'pieces' (a price's key, gold, piece or solar)"},
    };
    for (const auto& c : cases) {
        const Ran run = RunWith({"--piece", "armour:15..16", "--stock", Write(c.lines)});
        EXPECT_EQ(run.status, 2) << c.lines;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(StockLines, WrittenStockReadsBack) {
    GivenStock stock;
    stock.counts[2] = 300;
    stock.counts[9] = 0;
    stock.counts[0] = INT64_MAX;
    stock.gold = 1500000;
    stock.pieces = {"weapon:15..20@base=6600,energy=2790", "gloves:15..20"};
    stock.solar = "4,2,0";
    std::istringstream in(WriteStock(stock));
    GivenStock read;
    ASSERT_EQ(ReadStock(in, "written", read), "");
    EXPECT_EQ(read.counts, stock.counts);
    EXPECT_EQ(read.gold, stock.gold);
    EXPECT_EQ(read.pieces, stock.pieces);
    EXPECT_EQ(read.solar, stock.solar);
}

}  // namespace
