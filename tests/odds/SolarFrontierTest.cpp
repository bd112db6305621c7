#include <gtest/gtest.h>

#include "OddsFixtures.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {
namespace {

TEST(SolarFrontier, KeepsOnlyCheaperForLessAndCostlierForMore) {
    for (int level = 6; level <= 24; ++level) {
        SCOPED_TRACE(level);
        const std::vector<SolarOption> frontier = SolarFrontier(level, MarketPrices());
        ASSERT_FALSE(frontier.empty());
        EXPECT_EQ(frontier.front().bonus, 0);
        EXPECT_EQ(frontier.back().bonus, SolarBonus(level, SolarMaxima(level)));
        for (std::size_t i = 0; i < frontier.size(); ++i) {
            EXPECT_EQ(frontier[i].bonus, SolarBonus(level, frontier[i].counts));
            EXPECT_EQ(frontier[i].cost, SolarCost(MarketPrices(), frontier[i].counts));
            if (i > 0) {
                EXPECT_GT(frontier[i].bonus, frontier[i - 1].bonus);
                EXPECT_GT(frontier[i].cost, frontier[i - 1].cost);
            }
        }
    }
}

TEST(SolarFrontier, NoCountTripleBeatsIt) {
    const Prices prices = MarketPrices();
    for (int level : {6, 7, 13, 21}) {
        const std::vector<SolarOption> frontier = SolarFrontier(level, prices);
        const SolarCounts most = SolarMaxima(level);
        for (int g = 0; g <= most.grace; ++g)
            for (int b = 0; b <= most.blessing; ++b)
                for (int p = 0; p <= most.protection; ++p) {
                    const SolarCounts counts{g, b, p};
                    const int64_t bonus = SolarBonus(level, counts);
                    const int64_t cost = SolarCost(prices, counts);
                    // The cheapest frontier option giving at least this much.
                    const auto it =
                        std::find_if(frontier.begin(), frontier.end(),
                                     [&](const SolarOption& o) { return o.bonus >= bonus; });
                    ASSERT_NE(it, frontier.end());
                    EXPECT_LE(it->cost, cost) << level << ": " << g << "," << b << "," << p;
                }
    }
}

TEST(SolarFrontier, FreeMaterialsLeaveOnlyTheCap) {
    const std::vector<SolarOption> frontier = SolarFrontier(6, Prices{});
    ASSERT_EQ(frontier.size(), 1u);
    EXPECT_EQ(frontier[0].bonus, 4000);
    EXPECT_EQ(frontier[0].cost, 0);
}

}  // namespace
}  // namespace reinforce::analysis
