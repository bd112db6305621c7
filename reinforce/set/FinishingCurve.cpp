#include "reinforce/set/FinishingCurve.h"

#include <algorithm>
#include <stdexcept>

#include "core/Mt19937.h"
#include "reinforce/Saturating.h"
#include "reinforce/set/AliasTable.h"
#include "reinforce/set/Intervals.h"
#include "reinforce/set/MaterialPrice.h"
#include "reinforce/set/OwnedNothing.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {

namespace {

constexpr int64_t kCheckEvery = 4096;

// The gold needed by each of kCurveSamples sets drawn, least first.
std::vector<int64_t> SampledGold(const std::vector<LevelUse>& levels, const SetRequest& request,
                                 const SetHooks& hooks) {
    std::vector<AliasTable> tables;
    for (const LevelUse& level : levels) tables.emplace_back(level.chance);
    Mt19937 engine(request.seed);
    std::vector<int64_t> gold(static_cast<std::size_t>(kCurveSamples));
    for (int64_t s = 0; s < kCurveSamples; ++s) {
        if (s % kCheckEvery == 0 && hooks.cancelled && hooks.cancelled()) throw SetCancelled();
        int64_t tableGold = 0;
        MaterialCounts used{};
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::size_t n = tables[l].Draw(engine);
            tableGold = SatAdd(tableGold, levels[l].tableGold[n]);
            for (std::size_t m = 0; m < kMaterials; ++m) used[m] += levels[l].used[n][m];
        }
        gold[static_cast<std::size_t>(s)] =
            GoldNeeded(tableGold, used, request.stock.owned, request.prices);
    }
    std::sort(gold.begin(), gold.end());
    return gold;
}

bool OwnsNothing(const SetStock& stock) {
    return std::all_of(stock.owned.begin(), stock.owned.end(), [](int64_t n) { return n == 0; });
}

}  // namespace

std::vector<CurvePoint> FinishingCurve(const SetRequest& request, const Prices& planPrices,
                                       int64_t reach, int points, const SetHooks& hooks) {
    if (const std::string problem = CheckSetRequest(request); !problem.empty())
        throw std::invalid_argument(problem);
    const std::vector<LevelUse> levels = LevelsOf(request, planPrices);
    std::vector<CurvePoint> curve;
    const auto goldAt = [&](int i) {
        return points < 2 ? reach
                          : static_cast<int64_t>(static_cast<double>(reach) * i / (points - 1));
    };
    if (OwnsNothing(request.stock)) {
        const GoldConvolution convolution = ConvolveGold(levels, request.prices);
        for (int i = 0; i < points; ++i)
            curve.push_back({goldAt(i), ChanceWithin(convolution, goldAt(i))});
        return curve;
    }
    const std::vector<int64_t> needed = SampledGold(levels, request, hooks);
    for (int i = 0; i < points; ++i) {
        const int64_t gold = goldAt(i);
        const auto hits = std::upper_bound(needed.begin(), needed.end(), gold) - needed.begin();
        curve.push_back({gold, WilsonInterval(hits, kCurveSamples)});
    }
    return curve;
}

}  // namespace reinforce::set
