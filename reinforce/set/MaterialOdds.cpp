#include "reinforce/set/MaterialOdds.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/odds/Certainty.h"
#include "reinforce/set/MaterialPrice.h"

namespace reinforce::set {

namespace {

int64_t UsedAt(const LevelUse& level, std::size_t attempts, Material material) {
    return At(level.used[attempts], material);
}

int64_t LeastUse(const LevelUse& level, Material material) {
    return UsedAt(level, 0, material);  // use never falls as attempts are added
}

// Adds the outcomes {shift, chance} of one more independent level.
std::vector<double> Convolve(const std::vector<double>& sum,
                             const std::vector<std::pair<std::size_t, double>>& outcomes) {
    std::size_t widest = 0;
    for (const auto& outcome : outcomes) widest = std::max(widest, outcome.first);
    std::vector<double> next(sum.size() + widest, 0.0);
    for (const auto& [shift, chance] : outcomes) {
        double* const out = next.data() + shift;
        for (std::size_t i = 0; i < sum.size(); ++i) out[i] += chance * sum[i];
    }
    return next;
}

}  // namespace

UseDistribution DistributionOf(const std::vector<LevelUse>& levels, Material material,
                               const std::function<void()>& checkpoint) {
    UseDistribution use;
    use.origin = 0;
    int64_t step = 0;
    int64_t spread = 0;
    for (const LevelUse& level : levels) {
        const int64_t least = LeastUse(level, material);
        use.origin += least;
        for (std::size_t n = 0; n < level.used.size(); ++n)
            step = std::gcd(step, UsedAt(level, n, material) - least);
        spread += UsedAt(level, level.used.size() - 1, material) - least;
    }
    use.step = std::max<int64_t>(step, 1);
    if (spread / use.step >= kMaxUseBins)
        throw std::invalid_argument(
            "the set is too large: its use of a material spreads over "
            "more values than the answer counts exactly");
    use.chance = {1.0};
    for (const LevelUse& level : levels) {
        if (checkpoint) checkpoint();
        const int64_t least = LeastUse(level, material);
        std::vector<std::pair<std::size_t, double>> outcomes;
        for (std::size_t n = 0; n < level.used.size(); ++n)
            outcomes.emplace_back(
                static_cast<std::size_t>((UsedAt(level, n, material) - least) / use.step),
                level.chance[n]);
        use.chance = Convolve(use.chance, outcomes);
    }
    return use;
}

double ExpectedUse(const std::vector<LevelUse>& levels, Material material) {
    double expected = 0.0;
    for (const LevelUse& level : levels)
        for (std::size_t n = 0; n < level.used.size(); ++n)
            expected += level.chance[n] * static_cast<double>(UsedAt(level, n, material));
    return expected;
}

MaterialFigures FiguresOf(const std::vector<LevelUse>& levels, const UseDistribution& use,
                          Material material, int64_t owned, const Prices& prices) {
    MaterialFigures figures;
    figures.material = material;
    figures.owned = owned;
    figures.expectedUsed = ExpectedUse(levels, material);
    std::array<bool, kCertainties.size()> reached{};
    double cumulative = 0.0;
    for (std::size_t i = 0; i < use.chance.size(); ++i) {
        const double chance = use.chance[i];
        const int64_t used = use.origin + use.step * static_cast<int64_t>(i);
        const int64_t shortfall = std::max<int64_t>(0, SatSub(used, owned));
        if (shortfall == 0) figures.probabilityEnough += chance;
        figures.expectedShortfall += chance * static_cast<double>(shortfall);
        figures.expectedCost +=
            chance * static_cast<double>(ShortfallCost(material, shortfall, prices));
        cumulative += chance;
        for (std::size_t c = 0; c < kCertainties.size(); ++c)
            if (!reached[c] && analysis::Reaches(cumulative, kCertainties[c])) {
                reached[c] = true;
                figures.shortfallFor[c] = shortfall;
            }
    }
    // Past the most the set can use, enough is certain, not a sum a rounding short of it.
    const int64_t most = use.origin + use.step * static_cast<int64_t>(use.chance.size() - 1);
    if (owned >= most) figures.probabilityEnough = 1.0;
    for (std::size_t c = 0; c < kCertainties.size(); ++c)
        if (!reached[c])
            figures.shortfallFor[c] = std::max<int64_t>(
                0,
                SatSub(use.origin + use.step * static_cast<int64_t>(use.chance.size() - 1), owned));
    return figures;
}

}  // namespace reinforce::set
