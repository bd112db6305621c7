// Small sets enumerated over every combination of their levels' attempts,
// from the attempt rule and the tables alone, against every figure the set's
// answer gives: the exact ones to rounding, the sampled ones within their
// intervals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "SetOracle.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {
namespace {

using namespace oracle;
using analysis::SolarPlan;

struct PieceCase {
    int gear;
    int from;
    int to;
    std::optional<int64_t> base = std::nullopt;  // the first level's state, when not fresh
    int64_t energy = 0;
};

struct Case {
    const char* name;
    std::vector<PieceCase> pieces;
    SolarPlan plan;
    SolarCounts counts;
    bool special;
    Prices prices;
    std::vector<std::pair<Material, int64_t>> owned;
};

Prices DensePrices() {
    Prices prices;
    prices.guardianCrystal = prices.destructionCrystal = prices.grace = prices.blessing =
        prices.protection = prices.metallurgy = prices.tailoring = prices.greatBreakStone =
            prices.oreha = 1000003;
    return prices;
}

// Odd stone prices the tens do not divide, one material free, one dear.
Prices ExtremePrices() {
    Prices prices = MarketPrices();
    prices.destructionCrystal = 7;
    prices.guardianCrystal = 0;
    prices.grace = 1000000000;
    prices.oreha = 1;
    return prices;
}

SetRequest RequestOf(const Case& c) {
    SetRequest request;
    for (const PieceCase& p : c.pieces) {
        SetPiece piece;
        piece.gearSelection = p.gear;
        piece.state.level = p.from;
        piece.state.baseRate = p.base.value_or(TableRate(p.from));
        piece.state.artisanEnergy = p.energy;
        piece.target = p.to;
        request.pieces.push_back(piece);
    }
    request.prices = c.prices;
    request.choice.plan = c.plan;
    request.choice.counts = c.counts;
    request.special = c.special;
    for (const auto& [material, count] : c.owned) At(request.stock.owned, material) = count;
    request.precision = 0.01;
    request.seed = 20270104u;
    request.threads = 2;
    return request;
}

Chooser ChooserOf(const Case& c) {
    switch (c.plan) {
        case SolarPlan::Max:
            return [](int level, int64_t energy) {
                return energy >= kFullScale ? SolarCounts{} : SolarMaxima(level);
            };
        case SolarPlan::Fixed:
            return [counts = c.counts](int, int64_t) { return counts; };
        default:
            return [](int, int64_t) { return SolarCounts{}; };
    }
}

// Every level of the case as the page would meet it.
std::vector<OracleLevel> LevelsOf(const Case& c) {
    std::vector<OracleLevel> levels;
    for (const PieceCase& p : c.pieces)
        for (int level = p.from; level < p.to; ++level) {
            OracleLevel start{p.gear, level, TableRate(level), 0, false};
            if (level == p.from) {
                start.baseRate = p.base.value_or(TableRate(level));
                start.energy = p.energy;
            } else if (c.special && level <= 15) {
                start.special = true;
                start.baseRate = std::min<int64_t>(start.baseRate + 1000, 10000);
            }
            levels.push_back(start);
        }
    return levels;
}

struct Enumerated {
    std::array<std::map<int64_t, double>, 9> use;  // each material's total use
    std::map<int64_t, double> gold;                // the gold needed
    int64_t leaves = 0;
};

void Enumerate(const std::vector<Outcomes>& levels, std::size_t at, double chance, const Bill& used,
               const std::array<int64_t, 9>& owned, const Prices& prices, Enumerated& out) {
    if (at == levels.size()) {
        for (std::size_t m = 0; m < 9; ++m) out.use[m][used[m]] += chance;
        out.gold[GoldFor(used, owned, prices)] += chance;
        ++out.leaves;
        return;
    }
    for (std::size_t n = 0; n < levels[at].chance.size(); ++n) {
        Bill next = used;
        for (std::size_t i = 0; i < next.size(); ++i) next[i] += levels[at].bills[n][i];
        Enumerate(levels, at + 1, chance * levels[at].chance[n], next, owned, prices, out);
    }
}

double ChanceAtMost(const std::map<int64_t, double>& distribution, int64_t value) {
    double sum = 0.0;
    for (const auto& [v, p] : distribution)
        if (v <= value) sum += p;
    return sum;
}

int64_t Quantile(const std::map<int64_t, double>& distribution, double q) {
    double sum = 0.0;
    for (const auto& [v, p] : distribution) {
        sum += p;
        if (sum >= q - 1e-12) return v;
    }
    return distribution.rbegin()->first;
}

void ExpectClose(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

const Case kCases[] = {
    {"weapon and armour, none, market, stones owned",
     {{kWeapon, 6, 8}, {kArmour, 7, 10}},
     SolarPlan::None,
     {},
     false,
     MarketPrices(),
     {{Material::DestructionStone, 2000}, {Material::GuardianStone, 1500}}},
    {"max with the special material, dense prices, solar owned",
     {{kWeapon, 10, 13}, {kArmour, 6, 8}},
     SolarPlan::Max,
     {},
     true,
     DensePrices(),
     {{Material::Grace, 100},
      {Material::Blessing, 30},
      {Material::Protection, 6},
      {Material::Metallurgy, 3}}},
    {"fixed counts from a midway state, extreme prices",
     {{kArmour, 11, 13}, {kWeapon, 8, 9, 3600, 5000}},
     SolarPlan::Fixed,
     {6, 3, 1},
     false,
     ExtremePrices(),
     {{Material::GreatBreakStone, 200}, {Material::Oreha, 100}, {Material::GuardianStone, 3000}}},
    {"two weapons, three levels and one, nothing owned",
     {{kWeapon, 6, 9}, {kWeapon, 11, 12}},
     SolarPlan::Fixed,
     {4, 2, 0},
     false,
     ExtremePrices(),
     {}},
};

TEST(SetEnumeration, EveryFigureAgreesWithEveryCombinationOfAttempts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetRequest request = RequestOf(c);
        std::vector<Outcomes> levels;
        for (const OracleLevel& level : LevelsOf(c))
            levels.push_back(Walk(level, c.prices, ChooserOf(c)));
        std::array<int64_t, 9> owned{};
        for (std::size_t m = 0; m < 9; ++m) owned[m] = request.stock.owned[m];
        Enumerated exact;
        Enumerate(levels, 0, 1.0, Bill{}, owned, c.prices, exact);
        ASSERT_LT(exact.leaves, 3000000);

        // Budgets where the chance is neither 0 nor 1.
        for (const double share : {0.2, 0.95}) {
            request.stock.gold = Quantile(exact.gold, share);
            const SetAnswer answer = AnalyseSet(request);
            const double chance = ChanceAtMost(exact.gold, *request.stock.gold);
            ASSERT_TRUE(answer.probability);
            EXPECT_LE(answer.probability->low, chance + 1e-12) << share;
            EXPECT_GE(answer.probability->high, chance - 1e-12) << share;
        }
        const int64_t budget = Quantile(exact.gold, 0.6);
        request.stock.gold = budget;
        const SetAnswer answer = AnalyseSet(request);

        std::size_t reported = 0;
        for (std::size_t m = 0; m < 9; ++m) {
            if (exact.use[m].rbegin()->first == 0) continue;
            ASSERT_LT(reported, answer.materials.size());
            const MaterialFigures& figures = answer.materials[reported++];
            ASSERT_EQ(static_cast<std::size_t>(figures.material), m);
            double used = 0.0;
            double shortfall = 0.0;
            for (const auto& [v, p] : exact.use[m]) {
                used += p * static_cast<double>(v);
                shortfall += p * static_cast<double>(std::max<int64_t>(0, v - owned[m]));
            }
            ExpectClose(figures.expectedUsed, used, "expected use");
            ExpectClose(figures.expectedShortfall, shortfall, "expected shortfall");
            ExpectClose(figures.probabilityEnough, ChanceAtMost(exact.use[m], owned[m]), "enough");
            for (std::size_t q = 0; q < kCertainties.size(); ++q)
                EXPECT_EQ(figures.shortfallFor[q],
                          std::max<int64_t>(0, Quantile(exact.use[m], kCertainties[q]) - owned[m]))
                    << "the shortfall for " << kCertainties[q];
        }
        EXPECT_EQ(reported, answer.materials.size());

        double gold = 0.0;
        for (const auto& [v, p] : exact.gold) gold += p * static_cast<double>(v);
        ExpectClose(answer.expectedGold, gold, "expected gold needed");

        const double chance = ChanceAtMost(exact.gold, budget);
        ASSERT_TRUE(answer.probability);
        EXPECT_LE(answer.probability->low, chance + 1e-12);
        EXPECT_GE(answer.probability->high, chance - 1e-12);
        EXPECT_EQ(answer.samples > 0, !c.owned.empty());
        for (std::size_t q = 0; q < kCertainties.size(); ++q) {
            const int64_t needed = Quantile(exact.gold, kCertainties[q]);
            EXPECT_LE(answer.goldFor[q].low, needed) << kCertainties[q];
            EXPECT_GE(answer.goldFor[q].high, needed) << kCertainties[q];
        }

        std::size_t next = 0;
        ASSERT_EQ(answer.pieces.size(), c.pieces.size());
        for (std::size_t p = 0; p < c.pieces.size(); ++p) {
            double attempts = 0.0;
            double market = 0.0;
            const std::size_t first = next;
            for (int l = c.pieces[p].from; l < c.pieces[p].to; ++l, ++next)
                for (std::size_t n = 0; n < levels[next].chance.size(); ++n) {
                    attempts += levels[next].chance[n] * static_cast<double>(n + 1);
                    market += levels[next].chance[n] * static_cast<double>(levels[next].market[n]);
                }
            ExpectClose(answer.pieces[p].expectedAttempts, attempts, "piece attempts");
            ExpectClose(answer.pieces[p].expectedGold, market, "piece gold");
            for (std::size_t m = 0; m < 9; ++m)
                EXPECT_EQ(answer.pieces[p].firstAttempt[m], levels[first].bills[0][m]);
        }
    }
}

}  // namespace
}  // namespace reinforce::set
