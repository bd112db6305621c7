// The alias table's draws against their chances, tiny ones and ties included.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Mt19937.h"
#include "reinforce/set/AliasTable.h"

namespace reinforce::set {
namespace {

constexpr int kDraws = 2000000;
constexpr double kZ = 5.0;

TEST(AliasTable, DrawsEachIndexWithItsChance) {
    const std::vector<std::vector<double>> tables = {
        {1.0},
        {0.5, 0.5},
        {0.6, 0.24, 0.096, 0.0384, 0.02, 0.0056},
        {1e-6, 0.3, 0.0, 0.2, 0.499999},
        std::vector<double>(37, 1.0 / 37),
    };
    Mt19937 engine(20270104u);
    for (const std::vector<double>& chances : tables) {
        SCOPED_TRACE(chances.size());
        const AliasTable table(chances);
        std::vector<int> counts(chances.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            const uint32_t drawn = table.Draw(engine);
            ASSERT_LT(drawn, chances.size());
            ++counts[drawn];
        }
        for (std::size_t i = 0; i < chances.size(); ++i) {
            const double p = chances[i];
            EXPECT_NEAR(static_cast<double>(counts[i]) / kDraws, p,
                        kZ * std::sqrt(p * (1 - p) / kDraws) + 1.0 / kDraws)
                << i;
            if (p == 0.0) {
                EXPECT_EQ(counts[i], 0) << i;
            }
        }
    }
}

// Outputs handed out as given, to reach a tie between an output and a threshold's first bits.
struct Words {
    std::vector<uint32_t> words;
    std::size_t next = 0;
    uint32_t operator()() { return words.at(next++); }
};

TEST(AliasTable, ATieIsSettledByTheNextOutput) {
    // Column 0 keeps with 0.5 + 6 / 2^45: its first 31 bits 2^30, the next 32 6 * 2^18.
    const AliasTable table({0.25 + 3.0 * std::ldexp(1.0, -45), 0.75 - 3.0 * std::ldexp(1.0, -45)});
    const struct {
        std::vector<uint32_t> words;
        uint32_t drawn;
    } cases[] = {
        {{0x3FFFFFFFu}, 0},           {{0x40000001u}, 1},
        {{0x40000000u, 6u << 18}, 1}, {{0x40000000u, (6u << 18) - 1}, 0},
        {{0xC0000000u}, 1},
    };
    for (const auto& c : cases) {
        Words words{c.words};
        EXPECT_EQ(table.Draw(words), c.drawn) << c.words[0];
        EXPECT_EQ(words.next, c.words.size());
    }
}

}  // namespace
}  // namespace reinforce::set
