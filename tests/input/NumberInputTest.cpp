#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "NumberCases.h"
#include "input/DigitGroups.h"
#include "input/StoneRefusal.h"
#include "input/StoneValue.h"

namespace {

TEST(DigitGroups, OneRuleForEveryWholeNumber) {
    for (const numbers::GoldCase& c : numbers::kGoldCases) {
        SCOPED_TRACE(c.typed);
        // Lies outside the accepted range, which starts at 0, so a value still at -7 shows that
        // the reader wrote nothing. A negative `c.gold` in the table marks a text that must be
        // refused.
        int64_t gold = -7;
        const std::string problem =
            ReadGroupedWholeNumber(c.typed, 0, std::numeric_limits<int64_t>::max(), gold);
        if (c.gold < 0) {
            EXPECT_NE(problem, "");
            EXPECT_EQ(gold, -7) << "a refused text sets nothing";
            // The message names the text as typed.
            EXPECT_EQ(problem.rfind("'" + std::string(c.typed) + "'", 0), 0u) << problem;
        } else {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(gold, c.gold);
        }
    }
}

// Every whole number written with correct groups reads back, and moving any
// one comma by a place breaks the rule: checked on numbers of every length.
TEST(DigitGroups, GroupsOfThreeFromTheRight) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 rng(4);
    for (int digits = 1; digits <= 18; ++digits) {
        // The first digit is 1 to 9, so the number has no leading zero and its length is the one
        // intended.
        std::string plain = std::to_string(1 + rng() % 9);
        while (static_cast<int>(plain.size()) < digits) plain += char('0' + rng() % 10);
        std::string grouped;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // A comma goes before a digit when the digits left, itself included, are a multiple of
            // three. For 1234567 that holds with 6 and with 3 left, giving 1,234,567.
            if (i > 0 && (plain.size() - i) % 3 == 0) grouped += ',';
            grouped += plain[i];
        }
        std::string read;
        ASSERT_TRUE(DropDigitGroups(grouped, read)) << grouped;
        EXPECT_EQ(read, plain);
        for (std::size_t at = 0; at < grouped.size(); ++at) {
            if (grouped[at] != ',') continue;
            for (int shift : {-1, 1}) {
                // After the erase, `at` is the place of the digit that followed the comma. "1,234"
                // thus becomes ",1234" for -1 and "12,34" for 1. Both places exist, because a
                // comma has at least one digit before it and three after.
                std::string moved = grouped;
                moved.erase(at, 1);
                moved.insert(at + shift, ",");
                EXPECT_FALSE(DropDigitGroups(moved, read)) << moved;
            }
        }
    }
}

TEST(StoneValue, ReadsTheValuesThatKeepFullPrecision) {
    struct Case {
        const char* typed;
        std::optional<double> value;
    } const cases[] = {
        {"10", 10.0},       {"+10", 10.0},
        {"0.5", 0.5},       {".5", 0.5},
        {"5.", 5.0},        {"1e6", 1e6},
        {"1E+06", 1e6},     {"-0", 0.0},
        {"0", 0.0},         {"1,000.25", 1000.25},
        {"1e-100", 1e-100}, {"1e100", 1e100},
        {"1,00.5", {}},     {"-1", {}},
        {"-1e-200", {}},    {"5e-324", {}},
        {"1e-101", {}},     {"1.0000001e100", {}},
        {"1e400", {}},      {"1e-400", {}},
        {"inf", {}},        {"nan", {}},
        {"+-1", {}},        {"0x10", {}},
        {" 1", {}},         {"1 ", {}},
        {"1e", {}},         {"", {}},
        {"+", {}},          {".", {}},
        {"1,5", {}},        {"１", {}},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = ReadStoneValue(c.typed);
        EXPECT_EQ(read, c.value) << c.typed;
        if (read) {
            EXPECT_FALSE(std::signbit(*read)) << c.typed;
        }
    }
}

// The value shown reads back as the same number, over the whole range the
// reader takes; whole ones are written out in full, as typed.
TEST(StoneValue, ShownAsTypedAndReadBack) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {1000000, "1000000"},
        {0, "0"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1234567.5, "1234567.5"},
        {1e-100, "1e-100"},
        {1e100, "1e+100"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1e15, "1e+15"},
        {999999999999999, "999999999999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoneValueText(c.value), c.shown);
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> exponent(-100, 100);
    for (int i = 0; i < 20000; ++i) {
        double value = std::pow(10.0, exponent(rng));
        if (i % 4 == 0) value = std::round(value);
        if (value < kLeastStoneValue || value > kMostStoneValue) continue;
        const std::string shown = StoneValueText(value);
        ASSERT_EQ(ReadStoneValue(shown), value) << shown;
    }
}

TEST(StoneValue, FiguresKeepSixDigitsWithoutAnExponentForLargeOnes) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {1000000, "1000000"},
        {999999.7, "1000000"},
        {1234567.4, "1234567"},
        {123456.6, "123457"},
        {99999.94, "99999.9"},
        {0.114394321, "0.114394"},
        {0.0481448273, "0.0481448"},
        {3, "3"},
        {0, "0"},
        {1e-100, "1e-100"},
        {2e15, "2e+15"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoneFigureText(c.value), c.shown) << c.value;
}

TEST(StoneRefusal, EveryRefusalHasItsOwnWordingInBoth) {
    const StoneAdviceError errors[] = {
        StoneAdviceError::NegativeCount,  StoneAdviceError::TooManyAttempts,
        StoneAdviceError::BadChance,      StoneAdviceError::BadGoal,
        StoneAdviceError::BadOdds,        StoneAdviceError::BadValue,
        StoneAdviceError::NoTarget,       StoneAdviceError::TooManyTargets,
        StoneAdviceError::RepeatedTarget,
    };
    std::set<std::string> tool, window;
    for (StoneAdviceError error : errors) {
        const StoneRefusal refusal = StoneRefusalOf(error);
        EXPECT_NE(refusal.m_strTool, "");
        EXPECT_NE(refusal.m_strWindow, "");
        EXPECT_TRUE(tool.insert(refusal.m_strTool).second) << refusal.m_strTool;
        EXPECT_TRUE(window.insert(refusal.m_strWindow).second) << refusal.m_strWindow;
    }
    EXPECT_EQ(StoneRefusalOf(StoneAdviceError::None).m_strTool, "");
    EXPECT_NE(StoneRefusalOf(StoneAdviceError::BadValue).m_strTool.find(StoneValueRange()),
              std::string::npos);
    EXPECT_NE(StoneRefusalOf(StoneAdviceError::TooManyAttempts)
                  .m_strWindow.find(std::to_string(kMaxAdvisedAttempts) + "회"),
              std::string::npos);
}

}  // namespace
