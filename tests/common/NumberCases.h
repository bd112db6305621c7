#pragma once

#include <cstdint>

#include "stone/StoneTypes.h"

// Cases the tool and the window must read and show alike; each front end's
// tests replay them through its own input.
namespace numbers {

// A budget of gold as typed, and the gold it means; -1: refused.
struct GoldCase {
    const char* typed;
    int64_t gold;
};

inline constexpr GoldCase kGoldCases[] = {
    {"20000", 20000}, {"20,000", 20000}, {"1,234,567", 1234567}, {"999", 999},
    {"+1,000", 1000}, {"0", 0},          {"1,0,0", -1},          {"20,00", -1},
    {",100", -1},     {"100,", -1},      {"1000,000", -1},       {"1,000,00", -1},
    {"1,,000", -1},   {"1,0000", -1},    {"-1,000", -1},         {"1 000", -1},
    {"1.000", -1},    {"", -1},
};

// A fresh stone of `attempts` per line with up to three valued targets (a
// null value leaves the row unused), and what both must make of it: the
// refusal, or whether a line is named. `value` is how the first target's
// value is shown, `figure` how the expected value is shown when it is
// certain (the first target is then met whatever happens), else null.
struct StoneRow {
    int min1, min2, max3;
    const char* value;
};

struct StoneCase {
    const char* name;
    int attempts;
    StoneRow rows[3];
    bool eitherOrder;
    StoneAdviceError error;
    bool lineNamed;
    const char* value;
    const char* figure;
};

inline constexpr StoneCase kStoneCases[] = {
    {"a large whole value as typed",
     1,
     {{0, 0, 1, "1000000"}, {}, {}},
     false,
     StoneAdviceError::None,
     true,
     "1000000",
     "1000000"},
    {"a value in digit groups",
     2,
     {{1, 1, 2, "1,234,567.5"}, {2, 2, 2, "3"}, {}},
     false,
     StoneAdviceError::None,
     true,
     "1234567.5",
     nullptr},
    {"a fraction",
     3,
     {{2, 1, 1, "0.1"}, {}, {}},
     false,
     StoneAdviceError::None,
     true,
     "0.1",
     nullptr},
    {"the least value",
     3,
     {{2, 2, 1, "1e-100"}, {1, 1, 1, "0"}, {}},
     false,
     StoneAdviceError::None,
     true,
     "1e-100",
     nullptr},
    {"every value 0",
     3,
     {{1, 1, 1, "0"}, {2, 2, 2, "0"}, {}},
     false,
     StoneAdviceError::None,
     false,
     "0",
     nullptr},
    {"out of reach",
     2,
     {{3, 0, 2, "5"}, {}, {}},
     false,
     StoneAdviceError::None,
     false,
     "5",
     nullptr},
    {"a value below the least",
     3,
     {{3, 1, 1, "5e-324"}, {}, {}},
     false,
     StoneAdviceError::BadValue,
     false,
     nullptr,
     nullptr},
    {"a value above the most",
     3,
     {{1, 1, 1, "1e101"}, {}, {}},
     false,
     StoneAdviceError::BadValue,
     false,
     nullptr,
     nullptr},
    {"digit groups broken",
     3,
     {{1, 1, 1, "1,0,0"}, {}, {}},
     false,
     StoneAdviceError::BadValue,
     false,
     nullptr,
     nullptr},
    {"the same target twice",
     10,
     {{9, 7, 4, "5"}, {9, 7, 4, "6"}, {}},
     false,
     StoneAdviceError::RepeatedTarget,
     false,
     nullptr,
     nullptr},
    {"the same target either way round",
     10,
     {{9, 7, 4, "1"}, {1, 1, 1, "2"}, {7, 9, 4, "3"}},
     true,
     StoneAdviceError::RepeatedTarget,
     false,
     nullptr,
     nullptr},
    {"more attempts than the advisor takes",
     kMaxAdvisedAttempts + 1,
     {{7, 7, 4, "1"}, {}, {}},
     false,
     StoneAdviceError::TooManyAttempts,
     false,
     nullptr,
     nullptr},
};

}  // namespace numbers
