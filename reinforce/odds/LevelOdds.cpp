#include "reinforce/odds/LevelOdds.h"

#include <stdexcept>

#include "reinforce/odds/AttemptChain.h"
#include "reinforce/odds/BestPolicy.h"

namespace reinforce::analysis {

namespace {

bool WithinScale(int64_t bp) {
    return bp >= 0 && bp <= kFullScale;
}

bool WithinMaxima(const SolarCounts& counts, const SolarCounts& most) {
    return counts.grace >= 0 && counts.grace <= most.grace && counts.blessing >= 0 &&
           counts.blessing <= most.blessing && counts.protection >= 0 &&
           counts.protection <= most.protection;
}

LevelOdds FollowBestPolicy(const LevelRequest& request, const LevelState& start) {
    const BestPolicy policy(request.gearSelection, start, request.prices);
    return EvaluateChain(
        request.gearSelection, start, request.prices,
        [&](int failures, int64_t energy) { return *policy.ChoiceAt(failures, energy); });
}

// The special material is switched once, before the first attempt, or not at all.
LevelOdds AnalyseBest(const LevelRequest& request) {
    const LevelState& state = request.state;
    LevelOdds odds = FollowBestPolicy(request, state);
    if (request.specialKept || !SpecialMaterialAllowed(state.level)) return odds;
    LevelOdds other = FollowBestPolicy(request, SpecialSwitched(state));
    return other.expectedGold < odds.expectedGold ? other : odds;
}

}  // namespace

LevelState FreshLevelState(int level, bool special) {
    LevelState state;
    state.level = level;
    state.baseRate = TableRate(level);
    if (special && SpecialMaterialAllowed(level)) {
        state.special = true;
        state.baseRate = BaseRateAfterSpecialToggle(state.baseRate, true);
    }
    return state;
}

LevelState SpecialSwitched(const LevelState& state) {
    LevelState switched = state;
    switched.special = !state.special;
    switched.baseRate = BaseRateAfterSpecialToggle(state.baseRate, switched.special);
    return switched;
}

std::string CheckLevelRequest(const LevelRequest& request) {
    const LevelState& state = request.state;
    if (state.level < 0 || state.level >= kTopLevel)
        return "the level must be from 0 to " + std::to_string(kTopLevel - 1);
    if (!WithinScale(state.baseRate)) return "the base rate must be from 0 to 10000 bp";
    if (!WithinScale(state.artisanEnergy)) return "the artisan's energy must be from 0 to 10000 bp";
    if (state.special && !SpecialMaterialAllowed(state.level))
        return "the special material can only be used up to +" +
               std::to_string(kSpecialMaterialMaxLevel);
    const SolarCounts most = SolarMaxima(state.level);
    if (request.choice.plan == SolarPlan::Fixed && !WithinMaxima(request.choice.counts, most))
        return "at +" + std::to_string(state.level) + " the solar counts must be from 0,0,0 to " +
               std::to_string(most.grace) + "," + std::to_string(most.blessing) + "," +
               std::to_string(most.protection);
    return {};
}

LevelOdds AnalyseLevel(const LevelRequest& request) {
    if (const std::string problem = CheckLevelRequest(request); !problem.empty())
        throw std::invalid_argument(problem);
    const int level = request.state.level;
    switch (request.choice.plan) {
        case SolarPlan::None:
            break;
        case SolarPlan::Max:
            return EvaluateChain(
                request.gearSelection, request.state, request.prices, [level](int, int64_t energy) {
                    return energy >= kFullScale ? SolarCounts{} : SolarMaxima(level);
                });
        case SolarPlan::Fixed:
            return EvaluateChain(request.gearSelection, request.state, request.prices,
                                 [&](int, int64_t) { return request.choice.counts; });
        case SolarPlan::Best:
            return AnalyseBest(request);
    }
    return EvaluateChain(request.gearSelection, request.state, request.prices,
                         [](int, int64_t) { return SolarCounts{}; });
}

}  // namespace reinforce::analysis
