#include <gtest/gtest.h>

#include "cli/Json.h"
#include "cli/Script.h"

namespace {

using K = Command::Kind;

// A line and the command it must become. The numbers keep the order of the line, and the text is
// filled only by type.
struct Good {
    const char* line;
    K kind;
    std::vector<int64_t> numbers;
    std::string text;
};

}  // namespace

TEST(Script, ValidLines) {
    // For type, one space after the id is the separator and the rest is kept as it stands: two
    // spaces before -5 leave one in the text, and the space at the end stays. A carriage return at
    // the end is dropped. sys also reads hexadecimal, so 0x0010 is 16.
    const Good cases[] = {
        {"seed 5489", K::Seed, {5489}, ""},
        {"seed 4294967295", K::Seed, {4294967295}, ""},
        {"draws 7321 6600 8000", K::Draws, {7321, 6600, 8000}, ""},
        {"draws 0 9223372036854775807", K::Draws, {0, INT64_MAX}, ""},
        {"  tab\t1  ", K::Tab, {1}, ""},
        {"type 1000 123", K::Type, {1000}, "123"},
        {"type 1000", K::Type, {1000}, ""},
        {"type 1000 ", K::Type, {1000}, ""},
        {"type 1000  -5 gold ", K::Type, {1000}, " -5 gold "},
        {"type 1022 25\r", K::Type, {1022}, "25"},
        {"click 1011", K::Click, {1011}, ""},
        {"select 1030 -1", K::Select, {1030, -1}, ""},
        {"slide 1007 +99", K::Slide, {1007, 99}, ""},
        {"sys 0x0010", K::Sys, {16}, ""},
        {"sys 61536", K::Sys, {61536}, ""},
        {"dump", K::Dump, {}, ""},
    };
    for (const Good& c : cases) {
        const ParsedLine parsed = ParseLine(c.line);
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
        EXPECT_EQ(parsed.command->numbers, c.numbers) << c.line;
        EXPECT_EQ(parsed.command->text, c.text) << c.line;
    }
}

TEST(Script, SkippedLines) {
    // Neither a command nor an error: the caller can pass over such a line without ending the run.
    for (const char* line : {"", "   ", "\r", "# comment", "  #draws 1"}) {
        const ParsedLine parsed = ParseLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(Script, InvalidLinesSayWhy) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump", "unknown command 'jump'"},
        {"DUMP", "unknown command 'DUMP'"},
        {"seed", "seed takes one number"},
        {"seed -1", "'-1' is too small (at least 0)"},
        {"seed 4294967296", "'4294967296' is too large (at most 4294967295)"},
        {"seed 12x", "'12x' is not a whole number"},
        {"draws", "draws takes one or more numbers"},
        {"draws 1 two", "'two' is not a whole number"},
        {"draws 5 -1", "'-1' is too small (at least 0)"},
        {"draws 9223372036854775808", "is too large"},
        {"tab", "tab takes one number"},
        {"tab 1 2", "tab takes one number"},
        {"type", "type needs an identifier"},
        {"type abc text", "bad identifier: 'abc' is not a whole number"},
        {"click 1011 1012", "click takes one number"},
        {"select 1030", "select takes 2 numbers"},
        {"slide 1007 1e3", "'1e3' is not a whole number"},
        {"slide 1007 +-5", "'+-5' is not a whole number"},
        {"sys 0x", "'0x' is not a whole number"},
        {"sys 0x1FFFFFFFF", "'0x1FFFFFFFF' is too large"},
        {"dump now", "dump takes nothing or the word analysis"},
        {"dump extra", "dump takes nothing or the word analysis"},
        {"click 99999999999", "'99999999999' is too large (at most 2147483647)"},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = ParseLine(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.line << ": " << parsed.error;
    }
}

TEST(Json, EscapesOnlyWhatJsonRequires) {
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("60.00%"), "\"60.00%\"");
    // Korean text passes through as UTF-8, and only the line ending is escaped.
    EXPECT_EQ(JsonString("(1회) 무기 +7강화 실패\r\n"), "\"(1회) 무기 +7강화 실패\\r\\n\"");
    EXPECT_EQ(JsonString("a\"b\\c\td"), "\"a\\\"b\\\\c\\td\"");
    EXPECT_EQ(JsonString(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
}
