#pragma once

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {

// Every state the page can reach, with whole gold and every count triple it
// allows on every attempt, and the special material switched or not at each
// level's start; where the request keeps it (RangeRequest::special), never
// switched, and on from each later level's start wherever the page allows it.
class BruteForce {
public:
    explicit BruteForce(const BudgetRequest& request) : m_request(request) {}

    double Chance(int64_t budget) { return From(m_request.range.first.state, budget); }

    // The chance of making this attempt from the start, with the special
    // material on or off, and playing on as well as any plan can.
    double ChanceAfter(const SolarCounts& counts, bool special, int64_t budget) {
        const LevelState state = m_request.range.first.state.special == special
                                     ? m_request.range.first.state
                                     : SpecialSwitched(m_request.range.first.state);
        const Attempt attempt{AttemptCost(m_request.range.first.gearSelection, state.level,
                                          m_request.range.first.prices, counts, state.special),
                              SolarBonus(state.level, counts)};
        return attempt.cost > budget ? 0.0 : Value(state, attempt, budget);
    }

    // A plan's chance and the gold it spends on average.
    struct Plan {
        double chance = 0.0;
        double gold = 0.0;
    };

    // The best chance, and of the plans that reach it the least expected gold;
    // chances within 1e-12 of each other (relative) count as the same, for the
    // same attempts taken in another order sum to the same chance only up to
    // rounding.
    Plan LeastGold(int64_t budget) { return PlanFrom(m_request.range.first.state, budget); }

private:
    bool MaySwitch(const LevelState& state) const {
        return !m_request.range.special && state.level <= kSpecialMaterialMaxLevel;
    }

    LevelState Next(const LevelState& state) const {
        return FreshLevelState(state.level + 1, m_request.range.special);
    }

    static bool Better(const Plan& a, const Plan& b) {
        const double high = std::max(a.chance, b.chance);
        if (high - std::min(a.chance, b.chance) > 1e-12 * high) return a.chance > b.chance;
        return a.gold < b.gold;
    }

    Plan PlanFrom(const LevelState& state, int64_t gold) {
        if (state.level == m_request.range.toLevel) return {1.0, 0.0};
        Plan best = PlanPlay(state, gold);
        if (MaySwitch(state)) {
            const Plan switched = PlanPlay(SpecialSwitched(state), gold);
            if (Better(switched, best)) best = switched;
        }
        return best;
    }

    Plan PlanPlay(const LevelState& state, int64_t gold) {
        const auto key =
            std::make_tuple(state.level, state.baseRate, state.artisanEnergy, state.special, gold);
        if (const auto it = m_plans.find(key); it != m_plans.end()) return it->second;
        Plan best;
        for (const Attempt& attempt : AttemptsAt(state.level, state.special)) {
            if (attempt.cost > gold) continue;
            const int64_t chance =
                SuccessChance(state.artisanEnergy, state.baseRate, attempt.bonus);
            const double success = static_cast<double>(chance) / 10000.0;
            const Plan won = PlanFrom(Next(state), gold - attempt.cost);
            Plan plan{success * won.chance, static_cast<double>(attempt.cost) + success * won.gold};
            if (chance < kFullScale) {
                LevelState after = state;
                after.artisanEnergy = EnergyAfterFailure(state.artisanEnergy, chance);
                after.baseRate = BaseRateAfterFailure(state.baseRate, state.level);
                const Plan lost = PlanPlay(after, gold - attempt.cost);
                const double failure = static_cast<double>(kFullScale - chance) / 10000.0;
                plan.chance += failure * lost.chance;
                plan.gold += failure * lost.gold;
            }
            if (Better(plan, best)) best = plan;
        }
        return m_plans[key] = best;
    }

    double From(const LevelState& state, int64_t gold) {
        if (state.level == m_request.range.toLevel) return 1.0;
        double best = Play(state, gold);
        if (MaySwitch(state)) best = std::max(best, Play(SpecialSwitched(state), gold));
        return best;
    }

    double Play(const LevelState& state, int64_t gold) {
        const auto key =
            std::make_tuple(state.level, state.baseRate, state.artisanEnergy, state.special, gold);
        if (const auto it = m_memo.find(key); it != m_memo.end()) return it->second;
        double best = 0.0;
        for (const Attempt& attempt : AttemptsAt(state.level, state.special)) {
            if (attempt.cost <= gold) best = std::max(best, Value(state, attempt, gold));
        }
        return m_memo[key] = best;
    }

    struct Attempt {
        int64_t cost = 0;
        int64_t bonus = 0;
    };

    double Value(const LevelState& state, const Attempt& attempt, int64_t gold) {
        const int64_t chance = SuccessChance(state.artisanEnergy, state.baseRate, attempt.bonus);
        double value =
            static_cast<double>(chance) / 10000.0 * From(Next(state), gold - attempt.cost);
        if (chance < kFullScale) {
            LevelState next = state;
            next.artisanEnergy = EnergyAfterFailure(state.artisanEnergy, chance);
            next.baseRate = BaseRateAfterFailure(state.baseRate, state.level);
            value += static_cast<double>(kFullScale - chance) / 10000.0 *
                     Play(next, gold - attempt.cost);
        }
        return value;
    }

    // Every count triple the page allows at the level, with what it costs and adds.
    const std::vector<Attempt>& AttemptsAt(int level, bool special) {
        std::vector<Attempt>& attempts = m_attempts[{level, special}];
        if (!attempts.empty()) return attempts;
        const SolarCounts most = SolarMaxima(level);
        for (int32_t g = 0; g <= most.grace; ++g)
            for (int32_t b = 0; b <= most.blessing; ++b)
                for (int32_t p = 0; p <= most.protection; ++p) {
                    const SolarCounts counts{g, b, p};
                    attempts.push_back({AttemptCost(m_request.range.first.gearSelection, level,
                                                    m_request.range.first.prices, counts, special),
                                        SolarBonus(level, counts)});
                }
        return attempts;
    }

    BudgetRequest m_request;
    std::map<std::pair<int, bool>, std::vector<Attempt>> m_attempts;
    std::map<std::tuple<int, int64_t, int64_t, bool, int64_t>, double> m_memo;
    std::map<std::tuple<int, int64_t, int64_t, bool, int64_t>, Plan> m_plans;
};

}  // namespace reinforce::analysis
