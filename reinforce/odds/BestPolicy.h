#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/OddsTypes.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {

// The solar counts that minimise the expected gold still to be spent on a
// level, for every state the level can reach from a given one. The special
// material stays as the start state has it.
//
// A state is (failures so far, energy): the failures fix the base rate, which
// settles at its ceiling after a few failures, so from then on the best
// choice depends on the energy alone. The values are solved backwards over
// the energy, exactly up to floating-point rounding.
class BestPolicy {
public:
    BestPolicy(int gearSelection, const LevelState& start, const Prices& prices);

    // Expected gold from the start state to the success.
    double ExpectedGold() const { return *ExpectedGoldFrom(0, m_start.artisanEnergy); }

    // Expected gold to the success from a state, and the counts to use there.
    // Nothing for a state that cannot be reached from the start.
    std::optional<double> ExpectedGoldFrom(int failures, int64_t artisanEnergy) const;
    std::optional<SolarCounts> ChoiceAt(int failures, int64_t artisanEnergy) const;

private:
    // One frontier option as it plays out at a given base rate.
    struct Move {
        SolarCounts counts;
        double cost = 0.0;
        double failure = 0.0;  // chance that the attempt fails
        int64_t gain = 0;      // energy gained when it fails
    };
    // The states after one number of failures: their moves and the expected
    // gold for each energy from `lowEnergy` up.
    struct Row {
        std::vector<Move> moves;
        int64_t lowEnergy = 0;
        std::vector<double> value;
    };

    std::vector<Move> MovesAt(int64_t baseRate) const;
    // The least and most energy a failing move gains ({kFullScale, 0} for none).
    static std::pair<int64_t, int64_t> FailingGains(const std::vector<Move>& moves);
    // The expected gold of a failing move, with `ahead` the gold expected after its failure.
    static double Through(const Move& move, double ahead) {
        return move.cost + move.failure * ahead;
    }
    const Row* RowAfter(int failures) const;
    double Value(const Row& next, int64_t artisanEnergy) const;
    void Solve(Row& row, const Row& next) const;
    double Best(const Row& row, const Row& next, int64_t artisanEnergy, std::size_t* pChoice) const;

    int m_nGearSelection;
    LevelState m_start;
    Prices m_prices;
    std::vector<SolarOption> m_vecFrontier;
    double m_dFullEnergyCost;    // the certain attempt buys no solar material
    std::vector<Row> m_vecRows;  // before the base rate settles, by failures
    Row m_settled;               // every later number of failures
};

}  // namespace reinforce::analysis
