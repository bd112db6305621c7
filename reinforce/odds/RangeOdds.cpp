#include "reinforce/odds/RangeOdds.h"

#include <algorithm>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/kernels/Convolve.h"
#include "reinforce/odds/Certainty.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {

namespace {

LevelRequest LevelRequestFor(const RangeRequest& request, int level) {
    LevelRequest single = request.first;
    // Unless it is kept, the best plan decides the special material itself,
    // from a level without it.
    single.specialKept = request.special;
    if (level != request.first.state.level) single.state = FreshLevelState(level, request.special);
    return single;
}

int LeastIndexReaching(const std::vector<double>& distribution, double certainty) {
    double cumulative = 0.0;
    for (std::size_t i = 0; i < distribution.size(); ++i) {
        cumulative += distribution[i];
        if (Reaches(cumulative, certainty)) return static_cast<int>(i);
    }
    return static_cast<int>(distribution.size()) - 1;
}

void CombineAttempts(RangeOdds& odds) {
    odds.attemptsDistribution = {1.0};
    for (const LevelOdds& level : odds.levels) {
        std::vector<std::pair<std::size_t, double>> outcomes;
        for (const AttemptRow& row : level.attempts)
            outcomes.emplace_back(static_cast<std::size_t>(row.attempt), row.successHere);
        odds.attemptsDistribution = Convolve(odds.attemptsDistribution, outcomes);
    }
    for (std::size_t i = 0; i < kCertainties.size(); ++i)
        odds.attemptsFor[i] = LeastIndexReaching(odds.attemptsDistribution, kCertainties[i]);
}

void CombineGold(RangeOdds& odds) {
    // Each level's gold is measured from its own least outcome, so the bins
    // only span what can vary.
    int64_t spread = 0;
    odds.goldOrigin = 0;
    for (const LevelOdds& level : odds.levels) {
        int64_t least = level.attempts.front().goldSpent;
        int64_t most = least;
        for (const AttemptRow& row : level.attempts) {
            least = std::min(least, row.goldSpent);
            most = std::max(most, row.goldSpent);
        }
        odds.goldOrigin = SatAdd(odds.goldOrigin, least);
        spread = SatAdd(spread, SatSub(most, least));
    }
    odds.goldBinWidth = std::max<int64_t>(1, spread / kMaxGoldBins + (spread % kMaxGoldBins != 0));

    odds.goldDistribution = {1.0};
    for (const LevelOdds& level : odds.levels) {
        int64_t least = level.attempts.front().goldSpent;
        for (const AttemptRow& row : level.attempts) least = std::min(least, row.goldSpent);
        std::vector<std::pair<std::size_t, double>> outcomes;
        for (const AttemptRow& row : level.attempts)
            outcomes.emplace_back(
                static_cast<std::size_t>(SatSub(row.goldSpent, least) / odds.goldBinWidth),
                row.successHere);
        odds.goldDistribution = Convolve(odds.goldDistribution, outcomes);
    }
    for (std::size_t i = 0; i < kCertainties.size(); ++i)
        odds.goldFor[i] = GoldReaching(odds, kCertainties[i]);
}

}  // namespace

int64_t BinSlack(const RangeOdds& odds) {
    return SatMul(static_cast<int64_t>(odds.levels.size()), odds.goldBinWidth - 1);
}

GoldBound GoldReaching(const RangeOdds& odds, double certainty) {
    const int64_t bin = LeastIndexReaching(odds.goldDistribution, certainty);
    const int64_t low = SatAdd(odds.goldOrigin, SatMul(bin, odds.goldBinWidth));
    return {low, SatAdd(low, BinSlack(odds))};
}

bool GoldIsExact(const RangeOdds& odds) {
    int64_t most = 0;
    for (const LevelOdds& level : odds.levels) {
        // Costs are never negative, so the last attempt has spent the most.
        const int64_t levelMost = level.attempts.back().goldSpent;
        if (levelMost == kInt64Max || __builtin_add_overflow(most, levelMost, &most)) return false;
    }
    return most != kInt64Max;
}

std::string CheckRangeRequest(const RangeRequest& request) {
    const int from = request.first.state.level;
    if (from < 0 || request.toLevel > kTopLevel || from >= request.toLevel)
        return "the levels must run from +a to +b with 0 <= a < b <= " + std::to_string(kTopLevel);
    for (int level = from; level < request.toLevel; ++level)
        if (std::string problem = CheckLevelRequest(LevelRequestFor(request, level));
            !problem.empty())
            return problem;
    return {};
}

RangeOdds AnalyseRange(const RangeRequest& request) {
    if (const std::string problem = CheckRangeRequest(request); !problem.empty())
        throw std::invalid_argument(problem);
    RangeOdds odds;
    for (int level = request.first.state.level; level < request.toLevel; ++level) {
        odds.levels.push_back(AnalyseLevel(LevelRequestFor(request, level)));
        odds.expectedAttempts += odds.levels.back().expectedAttempts;
        odds.expectedGold += odds.levels.back().expectedGold;
    }
    CombineAttempts(odds);
    CombineGold(odds);
    return odds;
}

}  // namespace reinforce::analysis
