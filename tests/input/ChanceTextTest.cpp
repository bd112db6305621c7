#include <gtest/gtest.h>

#include <string>

#include "input/ChanceText.h"

namespace {

// The edges where rounding would say certain or none: never "100%" below 1,
// never "0%" above 0.
TEST(ChanceText, NeverCertainNorNoneUnlessItIs) {
    const struct {
        double probability;
        const char* text;
    } cases[] = {
        {0.0, "0%"},
        {1e-15, "1.00e-13%"},
        {0.00004, "0.00400%"},
        {0.99996, "99.996%"},
        {1.0 - 1e-15, "100% less 9.99e-14%"},
        {1.0, "100%"},
        {0.45, "45.00%"},
        {0.999999999999, "99.9999999999%"},
    };
    for (const auto& c : cases) {
        const std::string text = Percent(c.probability);
        EXPECT_EQ(text, c.text) << c.probability;
        EXPECT_EQ(text == "100%", c.probability >= 1.0) << c.probability;
        EXPECT_EQ(text == "0%", c.probability <= 0.0) << c.probability;
    }
}

}  // namespace
