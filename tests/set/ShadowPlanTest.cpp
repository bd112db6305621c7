// The stock-aware best plan and its bound against a brute force over every
// plan that looks at the graces left, and against fixed plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SetOracle.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/MaterialOdds.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {
namespace {

using namespace oracle;
using analysis::SolarPlan;

constexpr int kLevel = 16;  // above +15, so the special material plays no part
constexpr double kRounding = 1e-9;

// Stones free, so that nothing is rounded to tens; blessings and protections
// so dear that no plan uses them, so graces are the only choice.
Prices GracePrices(int64_t grace) {
    Prices prices;
    prices.grace = grace;
    prices.oreha = 15;
    prices.greatBreakStone = 40;
    prices.blessing = prices.protection = 1000000000;
    return prices;
}

// The least expected gold of a weapon's +16 with `stock` graces owned, over
// every plan whose graces depend on the failures so far, the energy and the
// graces left: solved backwards over that whole state.
class GraceBruteForce {
public:
    GraceBruteForce(const Prices& prices, int stock)
        : m_prices(prices),
          m_stock(stock),
          m_value(static_cast<std::size_t>(kFailures) * (kFullScale + 1) *
                      static_cast<std::size_t>(stock + 1),
                  -1.0) {}

    double Least() { return Value(0, 0, m_stock); }

private:
    static constexpr int kFailures = 30;

    double Value(int failures, int64_t energy, int left) {
        double& memo = m_value[(static_cast<std::size_t>(failures) * (kFullScale + 1) +
                                static_cast<std::size_t>(energy)) *
                                   static_cast<std::size_t>(m_stock + 1) +
                               static_cast<std::size_t>(left)];
        if (memo >= 0.0) return memo;
        int64_t base = TableRate(kLevel);
        for (int f = 0; f < failures; ++f) base = BaseRateAfterFailure(base, kLevel);
        const Bill bill = BillOf(kWeapon, kLevel, {}, false);
        const double plain = static_cast<double>(bill[9] + bill[7] * m_prices.greatBreakStone +
                                                 bill[8] * m_prices.oreha);
        double best = std::numeric_limits<double>::infinity();
        for (int graces = 0; graces <= SolarMaxima(kLevel).grace; ++graces) {
            const int64_t chance = SuccessChance(energy, base, SolarBonus(kLevel, {graces, 0, 0}));
            const double cost =
                plain + static_cast<double>(std::max(0, graces - left) * m_prices.grace);
            double value = cost;
            if (chance < kFullScale)
                value += static_cast<double>(kFullScale - chance) / 10000.0 *
                         Value(failures + 1, EnergyAfterFailure(energy, chance),
                               std::max(0, left - graces));
            best = std::min(best, value);
        }
        return memo = best;
    }

    Prices m_prices;
    int m_stock;
    std::vector<double> m_value;
};

SetRequest OneLevel(const Prices& prices, int graces, SolarPlan plan, SolarCounts counts = {}) {
    SetRequest request;
    SetPiece piece;
    piece.state = analysis::FreshLevelState(kLevel, false);
    piece.target = kLevel + 1;
    request.pieces = {piece};
    request.prices = prices;
    request.choice.plan = plan;
    request.choice.counts = counts;
    At(request.stock.owned, Material::Grace) = graces;
    request.precision = 0.05;
    return request;
}

TEST(SetShadowPlan, TheTrueLeastLiesBetweenTheBoundAndThePlan) {
    for (const int64_t price : {20, 60, 200})
        for (const int stock : {3, 10, 24}) {
            SCOPED_TRACE(testing::Message() << "grace at " << price << ", " << stock << " owned");
            const Prices prices = GracePrices(price);
            const double least = GraceBruteForce(prices, stock).Least();
            const SetAnswer best = AnalyseSet(OneLevel(prices, stock, SolarPlan::Best));
            ASSERT_TRUE(best.plan);
            EXPECT_NEAR(best.plan->expectedGold, best.expectedGold, kRounding * least);
            EXPECT_LE(best.plan->leastAnyPlan, least * (1 + kRounding));
            EXPECT_LE(least, best.plan->expectedGold * (1 + kRounding));
            for (int graces = 0; graces <= SolarMaxima(kLevel).grace; graces += 4) {
                const SetAnswer fixed =
                    AnalyseSet(OneLevel(prices, stock, SolarPlan::Fixed, {graces, 0, 0}));
                EXPECT_LE(best.plan->leastAnyPlan, fixed.expectedGold * (1 + kRounding)) << graces;
                EXPECT_LE(least, fixed.expectedGold * (1 + kRounding)) << graces;
            }
        }
}

SetRequest SmallFullSet(const Prices& prices) {
    SetRequest request;
    for (int gear : {kWeapon, kArmour, kArmour}) {
        SetPiece piece;
        piece.gearSelection = gear;
        piece.state = analysis::FreshLevelState(15, false);
        piece.target = 18;
        request.pieces.push_back(piece);
    }
    request.prices = prices;
    At(request.stock.owned, Material::DestructionStone) = 6000;
    At(request.stock.owned, Material::Grace) = 400;
    At(request.stock.owned, Material::Blessing) = 60;
    At(request.stock.owned, Material::GreatBreakStone) = 500;
    request.precision = 0.05;
    return request;
}

// The expected gold needed by the least expected gold plan that ignores the stock.
double IgnoringTheStock(const SetRequest& request) {
    SetRequest ignoring = request;
    ignoring.choice.plan = SolarPlan::Best;
    const std::vector<LevelUse> levels = LevelsOf(ignoring, request.prices);
    double gold = 0.0;
    for (const LevelUse& level : levels)
        for (std::size_t n = 0; n < level.chance.size(); ++n)
            gold += level.chance[n] * static_cast<double>(level.tableGold[n]);
    for (std::size_t m = 0; m < kMaterials; ++m) {
        const auto material = static_cast<Material>(m);
        gold += FiguresOf(levels, DistributionOf(levels, material), material,
                          request.stock.owned[m], request.prices)
                    .expectedCost;
    }
    return gold;
}

TEST(SetShadowPlan, NeverWorseThanIgnoringTheStockNorBelowTheBound) {
    Prices dear = MarketPrices();
    dear.grace = 90;
    dear.destructionCrystal = 300;
    Prices cheap = MarketPrices();
    cheap.grace = 2;
    cheap.blessing = 5;
    for (const Prices& prices : {MarketPrices(), dear, cheap}) {
        SetRequest request = SmallFullSet(prices);
        request.choice.plan = SolarPlan::Best;
        const SetAnswer best = AnalyseSet(request);
        ASSERT_TRUE(best.plan);
        EXPECT_LE(best.plan->expectedGold, IgnoringTheStock(request) * (1 + kRounding));
        EXPECT_LE(best.plan->leastAnyPlan, best.plan->expectedGold * (1 + kRounding));
        for (const SolarPlan plan : {SolarPlan::None, SolarPlan::Max}) {
            request.choice.plan = plan;
            const SetAnswer fixed = AnalyseSet(request);
            EXPECT_FALSE(fixed.plan);
            EXPECT_LE(best.plan->leastAnyPlan, fixed.expectedGold * (1 + kRounding));
        }
    }
}

}  // namespace
}  // namespace reinforce::set
