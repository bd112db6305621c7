// With nothing owned, a set is what the range odds say, up to buying stones
// by the ten: a piece's gold is at most the stones' rounding above its range's.
#include <gtest/gtest.h>

#include <cmath>

#include "FreshPiece.h"
#include "SetOracle.h"
#include "reinforce/ReinforceTables.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {
namespace {

using namespace oracle;
using analysis::SolarPlan;

analysis::RangeRequest RangeOf(const SetPiece& piece, const Prices& prices, SolarPlan plan,
                               SolarCounts counts = {}) {
    analysis::RangeRequest range;
    range.first.gearSelection = piece.gearSelection;
    range.first.state = piece.state;
    range.first.prices = prices;
    range.first.choice.plan = plan;
    range.first.choice.counts = counts;
    range.toLevel = piece.target;
    return range;
}

// The range's attempts each priced their stones at a tenth of the price of
// ten, truncated; the set buys the whole set's stones by the ten, once.
// So the set needs from 0 to 0.9 of a price of ten more, plus what the
// truncation dropped: each attempt's fraction of a gold.
double RoundingBound(const SetPiece& piece, const analysis::RangeOdds& odds, const Prices& prices) {
    const bool weapon = piece.gearSelection == kWeapon;
    const int64_t price = weapon ? prices.destructionCrystal : prices.guardianCrystal;
    double bound = 0.9 * static_cast<double>(price);
    for (const analysis::LevelOdds& level : odds.levels) {
        const auto l = static_cast<std::size_t>(level.level);
        const int64_t stones = weapon ? kWeaponStones[l] : kArmorStones[l];
        bound += level.expectedAttempts * static_cast<double>(stones * price % 10) / 10.0;
    }
    return bound;
}

struct OneCase {
    const char* name;
    int gear;
    int from;
    int to;
    SolarPlan plan;
    Prices prices;
};

Prices OddStonePrices() {
    Prices prices = MarketPrices();
    prices.destructionCrystal = 33;
    prices.guardianCrystal = 7;
    return prices;
}

TEST(SetNothingOwned, OnePieceIsTheRangeOddsWithinTheStonesRounding) {
    const OneCase cases[] = {
        {"weapon +15..18 none", kWeapon, 15, 18, SolarPlan::None, MarketPrices()},
        {"armour +10..14 max", kArmour, 10, 14, SolarPlan::Max, MarketPrices()},
        {"weapon +16..20 best, odd stone prices", kWeapon, 16, 20, SolarPlan::Best,
         OddStonePrices()},
        {"armour +6..25 best", kArmour, 6, 25, SolarPlan::Best, MarketPrices()},
    };
    for (const OneCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetRequest request;
        request.pieces = {FreshPiece(c.gear, c.from, c.to)};
        request.prices = c.prices;
        request.choice.plan = c.plan;
        request.stock.gold = 0;
        const SetAnswer set = AnalyseSet(request);
        const analysis::RangeOdds odds =
            analysis::AnalyseRange(RangeOf(request.pieces[0], c.prices, c.plan));
        const double bound = RoundingBound(request.pieces[0], odds, c.prices);
        EXPECT_NEAR(set.pieces[0].expectedAttempts, odds.expectedAttempts,
                    1e-12 * odds.expectedAttempts);
        EXPECT_NEAR(set.pieces[0].expectedGold, odds.expectedGold, 1e-12 * odds.expectedGold);
        EXPECT_GE(set.expectedGold, odds.expectedGold * (1 - 1e-12));
        EXPECT_LE(set.expectedGold, odds.expectedGold + bound + 1e-9 * odds.expectedGold);
        EXPECT_EQ(set.samples, 0);
        ASSERT_TRUE(set.probability);
        EXPECT_EQ(set.probability->high, 0.0);
    }
}

// Stone prices the tens divide make every attempt's price exact, so the two
// pieces' chance within a budget is the convolution of their attempts'
// gold; the set's low figure allows for its stones' rounding.
TEST(SetNothingOwned, TwoPiecesChanceIsTheConvolutionOfTheirOdds) {
    Prices prices;
    prices.destructionCrystal = 10;
    prices.guardianCrystal = 20;
    prices.grace = 1;
    SetRequest request;
    request.pieces = {FreshPiece(kWeapon, 6, 7), FreshPiece(kArmour, 7, 8)};
    request.prices = prices;
    request.choice.plan = SolarPlan::Fixed;
    request.choice.counts = {4, 0, 0};
    std::vector<analysis::LevelOdds> levels;
    for (const SetPiece& piece : request.pieces)
        levels.push_back(
            analysis::AnalyseRange(RangeOf(piece, prices, SolarPlan::Fixed, {4, 0, 0})).levels[0]);
    const auto chanceWithin = [&](int64_t budget) {
        double chance = 0.0;
        for (const analysis::AttemptRow& a : levels[0].attempts)
            for (const analysis::AttemptRow& b : levels[1].attempts)
                if (a.goldSpent + b.goldSpent <= budget) chance += a.successHere * b.successHere;
        return chance;
    };
    const int64_t rounding = 9 * (prices.destructionCrystal + prices.guardianCrystal) / 10;
    // Budgets at the sums the two can take and just short of them and of their rounding.
    std::vector<int64_t> budgets;
    for (const analysis::AttemptRow& a : levels[0].attempts)
        for (const analysis::AttemptRow& b : levels[1].attempts)
            for (const int64_t off : {int64_t{-1}, int64_t{0}, rounding - 1, rounding})
                budgets.push_back(a.goldSpent + b.goldSpent + off);
    for (const int64_t budget : budgets) {
        request.stock.gold = budget;
        const SetAnswer set = AnalyseSet(request);
        ASSERT_TRUE(set.probability);
        EXPECT_NEAR(set.probability->high, chanceWithin(budget), 1e-12) << budget;
        EXPECT_NEAR(set.probability->low, chanceWithin(budget - rounding), 1e-12) << budget;
    }
}

}  // namespace
}  // namespace reinforce::set
