#include "reinforce/analysis/SolarFrontier.h"

#include <algorithm>
#include <tuple>

namespace reinforce::analysis {

namespace {

int Units(const SolarCounts& counts) {
    return counts.grace + counts.blessing + counts.protection;
}

}  // namespace

std::vector<SolarOption> SolarFrontier(int level, const Prices& prices) {
    const SolarCounts most = SolarMaxima(level);
    std::vector<SolarOption> all;
    for (int32_t grace = 0; grace <= most.grace; ++grace)
        for (int32_t blessing = 0; blessing <= most.blessing; ++blessing)
            for (int32_t protection = 0; protection <= most.protection; ++protection) {
                const SolarCounts counts{grace, blessing, protection};
                all.push_back({counts, SolarBonus(level, counts), SolarCost(prices, counts)});
            }
    std::sort(all.begin(), all.end(), [](const SolarOption& a, const SolarOption& b) {
        return std::make_tuple(-a.bonus, a.cost, Units(a.counts), a.counts.grace,
                               a.counts.blessing) < std::make_tuple(-b.bonus, b.cost,
                                                                    Units(b.counts), b.counts.grace,
                                                                    b.counts.blessing);
    });
    // From the largest bonus down, an option is kept only if it undercuts all kept so far.
    std::vector<SolarOption> frontier;
    for (const SolarOption& option : all)
        if (frontier.empty() || option.cost < frontier.back().cost) frontier.push_back(option);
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
