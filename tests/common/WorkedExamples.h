#pragma once

#include <array>
#include <cstdint>

// The two worked examples, replayed by every layer: the models' tests on
// their members, the pages' tests through the widgets and the tool's tests
// through a script. Each layer checks them in its own terms.
namespace worked {

// A weapon at +6 with every price at 0: four failures fill the artisan's
// energy, so the fifth attempt succeeds whatever it draws.
struct ReinforceStep {
    int64_t draw;
    const char* energy;  // the page's texts after the attempt
    const char* chance;
    int64_t gold, tries, levelTries, fills;
    int level;
};

inline constexpr ReinforceStep kReinforceSteps[] = {
    {7321, "27.90%", "66.00%", 640, 1, 1, 0, 6},  {6600, "58.59%", "72.00%", 1280, 2, 2, 0, 6},
    {8000, "92.07%", "78.00%", 1920, 3, 3, 0, 6}, {9000, "100.00%", "84.00%", 2560, 4, 4, 1, 6},
    {9999, "0.00%", "45.00%", 3200, 5, 0, 1, 7},
};

inline constexpr const char* kReinforceLog =
    "(1회) 무기 +7강화 실패\r\n"
    "(2회) 무기 +7강화 실패\r\n"
    "(3회) 무기 +7강화 실패\r\n"
    "(4회) 무기 +7강화 실패\r\n"
    "(5회) 무기 +7강화 성공(5회)\r\n";

// A stone of three slots per line, faceted in this order; line 3 is spent
// before the last step.
inline constexpr int kStoneSlots = 3;

struct StoneStep {
    int line;  // 1 to 3
    int64_t roll;
    const char* log;            // the line the step adds to the log
    std::array<int, 6> counts;  // successes of lines 1-3, then attempts left on lines 1-3
    const char* rate;           // the chance shown afterwards
};

inline constexpr StoneStep kStoneSteps[] = {
    {1, 1234, "옵션1 성공(확률 75%)\r\n", {1, 0, 0, 2, 3, 3}, "65%"},
    {2, 6500, "옵션2 실패(확률 65%)\r\n", {1, 0, 0, 2, 2, 3}, "75%"},
    {2, 9999, "옵션2 실패(확률 75%)\r\n", {1, 0, 0, 2, 1, 3}, "75%"},
    {3, 0, "옵션3 성공(확률 75%)\r\n", {1, 0, 1, 2, 1, 2}, "65%"},
    {3, 42, "옵션3 성공(확률 65%)\r\n", {1, 0, 2, 2, 1, 1}, "55%"},
    {3, 5499, "옵션3 성공(확률 55%)\r\n", {1, 0, 3, 2, 1, 0}, "45%"},
    {1, 10000, "옵션1 실패(확률 45%)\r\n", {1, 0, 3, 1, 1, 0}, "55%"},
};

}  // namespace worked
