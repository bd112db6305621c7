#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reinforce/ReinforceRules.h"

// The questions the analysis answers and the shape of its answers, shared by
// the terminal tool and the analysis window.
namespace reinforce::analysis {

// Where a level stands, as the page holds it. The base rate already includes
// the special material's 1000 bp when `special` is on.
struct LevelState {
    int level = kStartLevel;
    int64_t baseRate = 0;
    int64_t artisanEnergy = 0;
    bool special = false;
    bool operator==(const LevelState&) const = default;
};

enum class SolarPlan {
    None,   // no solar material
    Max,    // the most of each, dropped once the energy is full (the page's fix-at-maximum)
    Fixed,  // the same counts on every attempt, the certain one included
    Best,   // the counts that minimise the expected gold, attempt by attempt
};

struct MaterialChoice {
    SolarPlan plan = SolarPlan::None;
    SolarCounts counts;  // used by SolarPlan::Fixed only
    bool operator==(const MaterialChoice&) const = default;
};

struct LevelRequest {
    int gearSelection = 0;  // the gear combo's selection: 0 weapon, anything else armour
    LevelState state;
    Prices prices;
    MaterialChoice choice;
    // For SolarPlan::Best: the special material stays as the state has it,
    // rather than being decided for the least expected gold.
    bool specialKept = false;
    bool operator==(const LevelRequest&) const = default;
};

// The certainties the gold and attempt budgets are given for.
inline constexpr std::array<double, 3> kCertainties = {0.50, 0.90, 0.99};

// One attempt of a level, in the order they would be made.
struct AttemptRow {
    int attempt = 0;  // 1 for the first attempt from the given state
    int64_t baseRate = 0;
    int64_t artisanEnergy = 0;
    SolarCounts counts;
    int64_t chance = 0;
    int64_t cost = 0;
    int64_t goldSpent = 0;     // by the end of this attempt, this one included
    double successHere = 0.0;  // first success on exactly this attempt
    double cumulative = 0.0;   // success on this attempt or an earlier one
};

struct LevelOdds {
    int level = 0;
    bool special = false;  // the special material as used throughout the level
    // Every attempt that can be needed; the last one is certain.
    std::vector<AttemptRow> attempts;
    double expectedAttempts = 0.0;
    double expectedGold = 0.0;
    std::array<int, kCertainties.size()>
        attemptsFor{};  // fewest attempts that reach each certainty
    std::array<int64_t, kCertainties.size()> goldFor{};  // least gold that reaches each certainty
    int lastAttempt = 0;                  // the certain attempt, by full energy or otherwise
    double lastAttemptProbability = 0.0;  // the chance that it is needed at all
};

// Several levels in a row, from the first one's level up to +toLevel: every
// level after the first starts fresh (see FreshLevelState), with the first's
// gear, prices and choice.
struct RangeRequest {
    LevelRequest first;
    int toLevel = kTopLevel;
    // The special material turned on at each later level that allows it, and
    // every level played with it as its state has it, by SolarPlan::Best too.
    bool special = false;
    bool operator==(const RangeRequest&) const = default;
};

// A gold figure of the combined levels known to lie within [low, high].
struct GoldBound {
    int64_t low = 0;
    int64_t high = 0;
};

struct RangeOdds {
    std::vector<LevelOdds> levels;
    double expectedAttempts = 0.0;
    double expectedGold = 0.0;
    std::vector<double> attemptsDistribution;  // index: total attempts
    std::array<int, kCertainties.size()> attemptsFor{};
    // Total gold on bins of goldBinWidth gold starting at goldOrigin. A level's
    // gold is put in its bin by rounding down, so a budget read from the bins
    // is exact when the width is 1 and otherwise off by less than a bin per level.
    int64_t goldOrigin = 0;
    int64_t goldBinWidth = 1;
    std::vector<double> goldDistribution;
    std::array<GoldBound, kCertainties.size()> goldFor{};
};

}  // namespace reinforce::analysis
