// `velmora set` called in-process: refusals by name with status 2, and the
// JSON answer's keys in the order the help gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetInProcess.h"

namespace {

class SetCommand : public SetFolder {};

TEST_F(SetCommand, BadInputIsRefusedByNameWithStatusTwo) {
    const std::string folder = m_dir.string();
    const std::string latin1 = Write("latin1.txt", "grace=5 # caf\xE9\n");
    const std::string unknown = Write("unknown.txt", "\xEF\xBB\xBFgrace=5\nwhat=3\n");
    const std::string negative = Write("negative.txt", "\xEF\xBB\xBFgrace=-1\n");
    const std::string utf16 =
        Write("utf16.txt", std::string("\xFF\xFEg\0o\0l\0d\0=\0\x31\0\n\0", 16));
    const std::string huge = Write("huge.txt", "oreha=99999999999999999999\n");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } refusals[] = {
        {{}, "no piece"},
        {{"--piece", "weapon:20..20"},
         "'weapon:20..20': the level +20 is not below the target +20"},
        {{"--piece", "weapon:15..17", "--piece", "armour:21..18"},
         "'armour:21..18': the level +21 is not below the target +18"},
        {{"--piece", "armour:15..26"}, "too large"},
        {{"--piece", "shield:15..20"}, "KIND:A..B"},
        {{"--piece", "weapon:15..20@base=120%"}, "base is basis points"},
        {{"--piece", "weapon:15..20@speed=3"}, "speed"},
        {{"--piece", "weapon:15..20@"}, "not nothing"},
        {{"--piece", "weapon:15..20", "--owned", "gems=4"}, "unknown key 'gems'"},
        {{"--piece", "weapon:15..20", "--owned", "grace=-4"}, "too small"},
        {{"--piece", "weapon:15..20", "--owned", "grace=9223372036854775808"}, "too large"},
        {{"--piece", "weapon:15..20", "--gold", "-1"}, "--gold"},
        {{"--piece", "weapon:15..20", "--stock", folder}, "it is a folder"},
        {{"--piece", "weapon:15..20", "--stock", folder + "/none.txt"}, "no such file"},
        {{"--piece", "weapon:15..20", "--stock", latin1}, "not UTF-8"},
        {{"--piece", "weapon:15..20", "--stock", unknown}, "unknown.txt:2: unknown key 'what'"},
        {{"--piece", "weapon:15..20", "--stock", negative}, "negative.txt:1: the count of grace"},
        {{"--piece", "weapon:15..20", "--stock", utf16}, "utf16.txt: not UTF-8 text but UTF-16"},
        {{"--piece", "weapon:15..20", "--stock", huge},
         "huge.txt:1: the count of oreha: '99999999999999999999' is too large"},
        {{"--piece", "weapon:15..20", "--precision", "0"}, "--precision"},
        {{"--piece", "weapon:15..20", "--seed", "4294967296"}, "--seed"},
        {{"--piece", "weapon:15..20", "--price", "oreha=1000000000000000000"}, "too high"},
        {{"--piece", "weapon:14..16", "--solar", "36,0,0"}, "solar counts"},
    };
    for (const auto& refusal : refusals) {
        const Ran run = RunWith(refusal.args);
        EXPECT_EQ(run.status, 2) << refusal.says;
        EXPECT_NE(run.err.find(refusal.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(SetCommand, StockFileAndOptionsGiveTheSameAnswer) {
    const std::string stock = Write(
        "stock.txt", "\xEF\xBB\xBF# owned\n 태양의 은총 = 300  # graces\noreha=50\ngold=60,000\n");
    // A grouped number belongs to the command line; the file holds plain ones as a price file does.
    EXPECT_EQ(RunWith({"--piece", "weapon:15..17", "--stock", stock}).status, 2);
    Write("stock.txt", "\xEF\xBB\xBF# owned\n 태양의 은총 = 300  # graces\noreha=50\ngold=60000\n");
    const Ran fromFile = RunWith({"--piece", "weapon:15..17", "--piece", "armour:15..16", "--stock",
                                  stock, "--solar", "max", "--json"});
    const Ran fromOptions =
        RunWith({"--piece", "weapon:15..17", "--piece", "armour:15..16", "--owned", "grace=300",
                 "--owned", "oreha=50", "--gold", "60,000", "--solar", "max", "--json"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromOptions.out);
}

TEST_F(SetCommand, JsonKeysComeInTheHelpsOrder) {
    const Ran run = RunWith({"--piece", "weapon:15..17@base=1200,energy=27.90%", "--piece",
                             "armour:15..16", "--owned", "grace=300", "--gold", "60000", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t at = 0;
    for (const char* key :
         {"\"solar\":\"best\"", "\"pieces\":[{\"gear\":\"weapon\",\"from\":15,\"to\":17",
          "\"expectedAttempts\":", "\"expectedGold\":", "\"firstAttempt\":{", "\"gear\":\"armour\"",
          "\"probability\":{\"low\":", "\"samples\":", "\"expectedGold\":",
          "\"certainties\":[{\"probability\":0.5,\"gold\":{\"low\":", "\"materials\":[{\"key\":",
          "\"owned\":", "\"probabilityEnough\":", "\"expectedUsed\":", "\"expectedShortfall\":",
          "\"shortfalls\":[{\"probability\":0.5,\"count\":", "\"plan\":"}) {
        const std::size_t found = run.out.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << run.out;
        at = found;
    }
    EXPECT_EQ(run.out.back(), '\n');
}

}  // namespace
