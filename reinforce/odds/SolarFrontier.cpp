#include "reinforce/odds/SolarFrontier.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace reinforce::analysis {

namespace {

int Units(const SolarCounts& counts) {
    return counts.grace + counts.blessing + counts.protection;
}

}  // namespace

std::vector<SolarOption> SolarFrontier(int level, const Prices& prices) {
    const SolarCounts most = SolarMaxima(level);
    // Each bonus bought the cheapest way; of the same cost, with the fewest
    // units, then the least grace, then the least blessing. Binned, not
    // sorted: the solve asks for a level's frontier many times over.
    const auto before = [](const SolarOption& a, const SolarOption& b) {
        return std::make_tuple(a.cost, Units(a.counts), a.counts.grace, a.counts.blessing) <
               std::make_tuple(b.cost, Units(b.counts), b.counts.grace, b.counts.blessing);
    };
    std::vector<std::optional<SolarOption>> byBonus;
    for (int32_t grace = 0; grace <= most.grace; ++grace)
        for (int32_t blessing = 0; blessing <= most.blessing; ++blessing)
            for (int32_t protection = 0; protection <= most.protection; ++protection) {
                const SolarCounts counts{grace, blessing, protection};
                const SolarOption option{counts, SolarBonus(level, counts),
                                         SolarCost(prices, counts)};
                const auto bin = static_cast<std::size_t>(option.bonus);
                if (bin >= byBonus.size()) byBonus.resize(bin + 1);
                if (!byBonus[bin] || before(option, *byBonus[bin])) byBonus[bin] = option;
            }
    // From the largest bonus down, an option is kept only if it undercuts all kept so far.
    std::vector<SolarOption> frontier;
    for (std::size_t bin = byBonus.size(); bin-- > 0;)
        if (byBonus[bin] && (frontier.empty() || byBonus[bin]->cost < frontier.back().cost))
            frontier.push_back(*byBonus[bin]);
    std::reverse(frontier.begin(), frontier.end());
    return frontier;
}

std::vector<FrontierAttempt> FrontierAttempts(const std::vector<SolarOption>& frontier,
                                              int gearSelection, int level, bool special,
                                              const Prices& prices, int64_t baseRate) {
    std::vector<FrontierAttempt> attempts;
    for (const SolarOption& option : frontier) {
        const int64_t chance = SuccessChance(0, baseRate, option.bonus);
        attempts.push_back({option.counts, chance,
                            AttemptCost(gearSelection, level, prices, option.counts, special)});
        if (chance >= kFullScale) break;
    }
    return attempts;
}

}  // namespace reinforce::analysis
