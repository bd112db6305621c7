// The tool's small shared pieces: the JSON writer, echoed input, whole
// numbers and the wording of figures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cli/Json.h"
#include "cli/Wording.h"
#include "input/Echo.h"
#include "input/WholeNumber.h"

// Calls chain, and the writer places the commas itself, so the cases put a further key or element
// after a number, a string, a closed array, an empty object and an empty array. Bracket(3, 4)
// comes out as an object with low and high, the shape CheckConvention looks for in the tool's own
// output.
TEST(JsonWriter, CommasKeysAndNesting) {
    JsonWriter json;
    json.Open().Key("a").Int(1).Key("b").OpenArray().Int(2).String("x\"").Null().Close();
    json.Key("c").Open().Close().Key("d").OpenArray().Close().Key("e").Bracket(3, 4);
    json.Key("f").Bool(false).Close();
    EXPECT_EQ(json.Text(),
              R"({"a":1,"b":[2,"x\"",null],"c":{},"d":[],"e":{"low":3,"high":4},"f":false})");
}

// The text must be as short as it can be while reading back as the same double: 0.1 + 0.2 needs
// all its 17 digits, since 0.3 would read back as a neighbouring value. 1e20 is still written out
// in digits, and 1e21 takes an exponent.
TEST(JsonWriter, ShortestNumberThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.6, "0.6"},
        {1.0, "1"},
        {0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {2.6636296614583058e-05, "2.6636296614583058e-05"},
        {1012.772864, "1012.772864"},
        {1e6, "1000000"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonNumber(c.value), c.text);
        // This comparison is exact on purpose; a tolerance would let a digit be lost.
        EXPECT_EQ(std::stod(JsonNumber(c.value)), c.value);
    }
}

TEST(Echo, EscapesAndCuts) {
    EXPECT_EQ(Echo("grace"), "'grace'");
    EXPECT_EQ(Echo("태양의 은총"), "'태양의 은총'");
    EXPECT_EQ(Echo("--x", false), "--x");
    // The last byte, 0xC3, opens a two-byte UTF-8 character that never comes, so it is escaped
    // just as 0xFF is.
    EXPECT_EQ(Echo(std::string("a\tb\x01\xFF\xC3", 6)), R"('a\x09b\x01\xFF\xC3')");
    EXPECT_EQ(Echo("it's \\"), R"('it\'s \\')");
    // UTF-8 that is well formed in shape but not in value: a surrogate, an overlong form.
    EXPECT_EQ(Echo("\xED\xA0\x80\xC0\xAF"), R"('\xED\xA0\x80\xC0\xAF')");
    // The limit counts bytes: 81 are cut to 80 with a note of the full length, while exactly 80
    // are shown whole.
    EXPECT_EQ(Echo(std::string(81, 'y')), "'" + std::string(80, 'y') + "'... (81 bytes in all)");
    EXPECT_EQ(Echo(std::string(80, 'y')), "'" + std::string(80, 'y') + "'");
}

TEST(EchoPath, ShowsAPathWholeWithItsSeparators) {
    const std::string deep = "/home/" + std::string(120, 'd') + "/가격.txt";
    EXPECT_EQ(EchoPath(deep), deep);
    EXPECT_EQ(EchoPath("a\x01"
                       "b"),
              R"(a\x01b)");
#ifdef _WIN32  // the folder separator
    EXPECT_EQ(EchoPath(R"(C:\가격\prices.txt)"), R"(C:\가격\prices.txt)");
#else
    EXPECT_EQ(EchoPath(R"(a\b)"), R"(a\\b)");
#endif
}

// Twenty digits overflow int64_t, yet the answer must still be too large or too small, by the
// sign, and not that the text is no number.
TEST(WholeNumber, ReadsOrSaysWhy) {
    const struct {
        const char* text;
        int64_t lo, hi;
        const char* says;  // empty: read
        int64_t value;
    } cases[] = {
        {"42", 0, 100, "", 42},
        {"+7", 0, 100, "", 7},
        {"-3", -5, 5, "", -3},
        {"0", 0, 0, "", 0},
        {"", 0, 100, "'' is not a whole number", 0},
        {"4.5", 0, 100, "'4.5' is not a whole number", 0},
        {" 4", 0, 100, "' 4' is not a whole number", 0},
        {"+-4", -9, 9, "'+-4' is not a whole number", 0},
        {"101", 0, 100, "'101' is too large (at most 100)", 0},
        {"-1", 0, 100, "'-1' is too small (at least 0)", 0},
        {"99999999999999999999", 0, 100, "'99999999999999999999' is too large (at most 100)", 0},
        {"-99999999999999999999", 0, 100, "'-99999999999999999999' is too small (at least 0)", 0},
    };
    for (const auto& c : cases) {
        // No case that reads expects -1, so a value left unset shows up.
        int64_t value = -1;
        EXPECT_EQ(ReadWholeNumber(std::string_view(c.text), c.lo, c.hi, value), c.says) << c.text;
        if (*c.says == '\0') {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // 2147483648 is one past the largest int and must be refused, not wrapped round to a negative
    // number.
    int small = 0;
    EXPECT_EQ(
        ReadWholeNumber(std::string_view("2147483648"), 0, std::numeric_limits<int>::max(), small),
        "'2147483648' is too large (at most 2147483647)");
}

TEST(Wording, PercentagesAndCounts) {
    const struct {
        double probability;
        const char* text;
    } cases[] = {
        {0.0, "0%"},           {1.0, "100%"},          {0.864, "86.40%"},
        {0.0083776, "0.838%"}, {0.000055, "0.00550%"}, {0.99999999, "99.999999%"},
        {0.0104, "1.04%"},     {1e-20, "1.00e-18%"},   {1.0 - 0x1p-50, "100% less 8.88e-14%"},
    };
    for (const auto& c : cases) EXPECT_EQ(Percent(c.probability), c.text) << c.probability;
    EXPECT_EQ(CountOf(1, "attempt"), "1 attempt");
    EXPECT_EQ(CountOf(0, "attempt"), "0 attempts");
    EXPECT_EQ(CountOf(2, "attempt"), "2 attempts");
}
