#include "reinforce/odds/AttemptChain.h"

#include "reinforce/Saturating.h"
#include "reinforce/odds/Certainty.h"

namespace reinforce::analysis {

namespace {

void Summarise(LevelOdds& odds) {
    std::vector<std::pair<int64_t, double>> goldOutcomes;
    for (const AttemptRow& row : odds.attempts) {
        odds.expectedAttempts += row.attempt * row.successHere;
        odds.expectedGold += static_cast<double>(row.goldSpent) * row.successHere;
        goldOutcomes.emplace_back(row.goldSpent, row.successHere);
    }
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        odds.goldFor[i] = LeastValueReaching(goldOutcomes, kCertainties[i]);
        odds.attemptsFor[i] = odds.attempts.back().attempt;
        for (const AttemptRow& row : odds.attempts)
            if (Reaches(row.cumulative, kCertainties[i])) {
                odds.attemptsFor[i] = row.attempt;
                break;
            }
    }
    odds.lastAttempt = odds.attempts.back().attempt;
    odds.lastAttemptProbability = odds.attempts.back().successHere;
}

}  // namespace

LevelOdds EvaluateChain(int gearSelection, const LevelState& start, const Prices& prices,
                        const SolarChooser& choose) {
    LevelOdds odds;
    odds.level = start.level;
    odds.special = start.special;
    int64_t baseRate = start.baseRate;
    int64_t energy = start.artisanEnergy;
    int64_t gold = 0;
    double stillFailing = 1.0;
    for (int failures = 0;; ++failures) {
        AttemptRow row;
        row.attempt = failures + 1;
        row.baseRate = baseRate;
        row.artisanEnergy = energy;
        row.counts = choose(failures, energy);
        row.chance = SuccessChance(energy, baseRate, SolarBonus(start.level, row.counts));
        row.cost = AttemptCost(gearSelection, start.level, prices, row.counts, start.special);
        gold = SatAdd(gold, row.cost);
        row.goldSpent = gold;
        const double scale = static_cast<double>(kFullScale);
        row.successHere = stillFailing * static_cast<double>(row.chance) / scale;
        // The last attempt is certain, so the chain ends on a cumulative of exactly 1.
        const bool certain = row.chance >= kFullScale;
        stillFailing =
            certain ? 0.0 : stillFailing * static_cast<double>(kFullScale - row.chance) / scale;
        row.cumulative = 1.0 - stillFailing;
        odds.attempts.push_back(row);
        if (certain) break;
        energy = EnergyAfterFailure(energy, row.chance);
        baseRate = BaseRateAfterFailure(baseRate, start.level);
    }
    Summarise(odds);
    return odds;
}

}  // namespace reinforce::analysis
