#include "reinforce/set/OwnedNothing.h"

#include <algorithm>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/odds/Certainty.h"
#include "reinforce/set/MaterialPrice.h"

namespace reinforce::set {

namespace {

constexpr int64_t kTenths = 10;
constexpr int64_t kMostRounding = 9;  // tenths of the price of ten

int64_t TenthsOf(const LevelUse& level, std::size_t n, const Prices& prices) {
    int64_t tenths = SatMul(level.tableGold[n], kTenths);
    for (std::size_t m = 0; m < kMaterials; ++m) {
        const Material material = static_cast<Material>(m);
        const int64_t price = PriceOf(prices, material);
        const int64_t each = BoughtByTen(material) ? price : SatMul(price, kTenths);
        tenths = SatAdd(tenths, SatMul(level.used[n][m], each));
    }
    return tenths;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// The rounding of each stone the set uses, bought by the ten.
int64_t StoneRounding(const std::vector<LevelUse>& levels, const Prices& prices) {
    int64_t rounding = 0;
    for (std::size_t m = 0; m < kMaterials; ++m) {
        const Material material = static_cast<Material>(m);
        if (!BoughtByTen(material)) continue;
        const bool used = std::any_of(levels.begin(), levels.end(), [&](const LevelUse& level) {
            return At(level.used.back(), material) > 0;
        });
        if (used) rounding = SatAdd(rounding, SatMul(PriceOf(prices, material), kMostRounding));
    }
    return rounding;
}

std::size_t LeastBinReaching(const std::vector<double>& chance, double certainty) {
    double cumulative = 0.0;
    for (std::size_t i = 0; i < chance.size(); ++i) {
        cumulative += chance[i];
        if (analysis::Reaches(cumulative, certainty)) return i;
    }
    return chance.size() - 1;
}

double ChanceUpTo(const std::vector<double>& chance, int64_t bin) {
    if (bin < 0) return 0.0;
    const auto end =
        static_cast<std::size_t>(std::min<int64_t>(bin + 1, static_cast<int64_t>(chance.size())));
    double sum = 0.0;
    for (std::size_t i = 0; i < end; ++i) sum += chance[i];
    return std::min(sum, 1.0);
}

}  // namespace

GoldConvolution ConvolveGold(const std::vector<LevelUse>& levels, const Prices& prices) {
    GoldConvolution gold;
    std::vector<std::vector<int64_t>> tenths;
    int64_t spread = 0;
    for (const LevelUse& level : levels) {
        std::vector<int64_t>& row = tenths.emplace_back();
        for (std::size_t n = 0; n < level.chance.size(); ++n)
            row.push_back(TenthsOf(level, n, prices));
        gold.origin = SatAdd(gold.origin, row.front());
        spread = SatAdd(spread, row.back() - row.front());
    }
    const int64_t rounding = StoneRounding(levels, prices);
    if (SatAdd(SatAdd(gold.origin, spread), rounding) == kInt64Max)
        throw std::invalid_argument(
            "the prices are too high: the gold this set can need goes "
            "past the most the answer counts exactly");
    gold.width = std::max<int64_t>(1, CeilDiv(spread, kMaxGoldBins));
    const auto levelCount = static_cast<int64_t>(levels.size());
    gold.slack = SatAdd(SatMul(levelCount, gold.width - 1), rounding);
    gold.chance = {1.0};
    for (std::size_t l = 0; l < levels.size(); ++l) {
        std::vector<double> next(
            gold.chance.size() +
                static_cast<std::size_t>((tenths[l].back() - tenths[l].front()) / gold.width),
            0.0);
        for (std::size_t n = 0; n < tenths[l].size(); ++n) {
            const auto shift =
                static_cast<std::size_t>((tenths[l][n] - tenths[l].front()) / gold.width);
            const double chance = levels[l].chance[n];
            for (std::size_t i = 0; i < gold.chance.size(); ++i)
                next[shift + i] += chance * gold.chance[i];
        }
        gold.chance = std::move(next);
    }
    return gold;
}

ChanceInterval ChanceWithin(const GoldConvolution& gold, int64_t budget) {
    // The tenths lie within [bin low, bin low + slack]: 10 * budget must pass the high end.
    const int64_t tenths = SatMul(budget, kTenths);
    const int64_t lowBin = FloorDiv(SatSub(SatSub(tenths, gold.origin), gold.slack), gold.width);
    const int64_t highBin = FloorDiv(SatSub(tenths, gold.origin), gold.width);
    return {ChanceUpTo(gold.chance, lowBin), ChanceUpTo(gold.chance, highBin)};
}

GoldInterval GoldReaching(const GoldConvolution& gold, double certainty) {
    const auto bin = static_cast<int64_t>(LeastBinReaching(gold.chance, certainty));
    const int64_t low = SatAdd(gold.origin, SatMul(bin, gold.width));
    return {CeilDiv(low, kTenths), CeilDiv(SatAdd(low, gold.slack), kTenths)};
}

}  // namespace reinforce::set
