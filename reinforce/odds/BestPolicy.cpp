#include "reinforce/odds/BestPolicy.h"

#include <algorithm>
#include <limits>

#include "reinforce/odds/BaseRates.h"

namespace reinforce::analysis {

BestPolicy::BestPolicy(int gearSelection, const LevelState& start, const Prices& prices)
    : m_nGearSelection(gearSelection),
      m_start(start),
      m_prices(prices),
      m_vecFrontier(SolarFrontier(start.level, prices)),
      m_dFullEnergyCost(
          static_cast<double>(AttemptCost(gearSelection, start.level, prices, {}, start.special))) {
    const std::vector<int64_t> baseRates = BaseRatesByFailures(start.baseRate, start.level);

    // The energies reachable after each number of failures lie in [low, high].
    int64_t low = std::min(start.artisanEnergy, kFullScale);
    int64_t high = low;
    for (std::size_t failures = 0; failures + 1 < baseRates.size(); ++failures) {
        Row row;
        row.moves = MovesAt(baseRates[failures]);
        row.lowEnergy = low;
        row.value.resize(static_cast<std::size_t>(
            std::max<int64_t>(0, std::min(high, kFullScale - 1) - low + 1)));
        const auto [lowGain, highGain] = FailingGains(row.moves);
        low = std::min(low + lowGain, kFullScale);
        high = std::min(high + highGain, kFullScale);
        m_vecRows.push_back(std::move(row));
    }
    m_settled.moves = MovesAt(baseRates.back());
    m_settled.lowEnergy = low;
    m_settled.value.resize(static_cast<std::size_t>(kFullScale - low));

    // Once settled, a failure only adds energy (the ceiling is at least 100 bp, so
    // every failing move gains some), so higher energies are solved first.
    Solve(m_settled, m_settled);
    for (std::size_t failures = m_vecRows.size(); failures-- > 0;)
        Solve(m_vecRows[failures], *RowAfter(static_cast<int>(failures) + 1));
}

std::vector<BestPolicy::Move> BestPolicy::MovesAt(int64_t baseRate) const {
    std::vector<Move> moves;
    for (const FrontierAttempt& attempt : FrontierAttempts(
             m_vecFrontier, m_nGearSelection, m_start.level, m_start.special, m_prices, baseRate))
        moves.push_back(
            {attempt.counts, static_cast<double>(attempt.cost),
             static_cast<double>(kFullScale - attempt.chance) / static_cast<double>(kFullScale),
             EnergyAfterFailure(0, attempt.chance)});
    return moves;
}

std::pair<int64_t, int64_t> BestPolicy::FailingGains(const std::vector<Move>& moves) {
    std::pair<int64_t, int64_t> gains{kFullScale, 0};
    for (const Move& move : moves)
        if (move.failure > 0.0) {
            gains.first = std::min(gains.first, move.gain);
            gains.second = std::max(gains.second, move.gain);
        }
    return gains;
}

const BestPolicy::Row* BestPolicy::RowAfter(int failures) const {
    if (failures < 0) return nullptr;
    if (static_cast<std::size_t>(failures) < m_vecRows.size())
        return &m_vecRows[static_cast<std::size_t>(failures)];
    return &m_settled;
}

double BestPolicy::Value(const Row& next, int64_t artisanEnergy) const {
    if (artisanEnergy >= kFullScale) return m_dFullEnergyCost;
    return next.value[static_cast<std::size_t>(artisanEnergy - next.lowEnergy)];
}

// The same sums and comparisons as Best, in the same order for each energy,
// but one move at a time over a run of energies, which reads the next row's
// values in order. The settled row reads itself: a run shorter than the least
// gain of a failing move reads only energies above it, solved already.
void BestPolicy::Solve(Row& row, const Row& next) const {
    const std::size_t count = row.value.size();
    if (count == 0) return;
    const auto [leastGain, mostGain] = FailingGains(row.moves);
    // The values a failure reads, by energy from the row's least.
    std::vector<double> ahead(count + static_cast<std::size_t>(mostGain), 0.0);
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        const int64_t energy = row.lowEnergy + static_cast<int64_t>(i);
        if (energy >= kFullScale)
            ahead[i] = m_dFullEnergyCost;
        else if (&next != &row && energy >= next.lowEnergy &&
                 energy - next.lowEnergy < static_cast<int64_t>(next.value.size()))
            ahead[i] = Value(next, energy);
    }
    const auto run =
        &next == &row ? static_cast<std::size_t>(std::max<int64_t>(leastGain, 1)) : count;
    std::vector<double> best;
    for (std::size_t end = count; end > 0;) {
        const std::size_t begin = end - std::min(run, end);
        best.assign(end - begin, std::numeric_limits<double>::infinity());
        for (const Move& move : row.moves) {
            if (move.failure > 0.0) {
                const double* read = ahead.data() + begin + static_cast<std::size_t>(move.gain);
                for (std::size_t j = 0; j < best.size(); ++j) {
                    const double expected = Through(move, read[j]);
                    best[j] = expected < best[j] ? expected : best[j];
                }
            } else {
                for (double& value : best) value = move.cost < value ? move.cost : value;
            }
        }
        std::copy(best.begin(), best.end(), row.value.begin() + static_cast<std::ptrdiff_t>(begin));
        std::copy(best.begin(), best.end(), ahead.begin() + static_cast<std::ptrdiff_t>(begin));
        end = begin;
    }
}

double BestPolicy::Best(const Row& row, const Row& next, int64_t artisanEnergy,
                        std::size_t* pChoice) const {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < row.moves.size(); ++i) {
        const Move& move = row.moves[i];
        const double expected =
            move.failure > 0.0 ? Through(move, Value(next, artisanEnergy + move.gain)) : move.cost;
        if (expected < best) {
            best = expected;
            if (pChoice) *pChoice = i;
        }
    }
    return best;
}

std::optional<double> BestPolicy::ExpectedGoldFrom(int failures, int64_t artisanEnergy) const {
    const Row* pRow = RowAfter(failures);
    if (!pRow || artisanEnergy < 0) return std::nullopt;
    if (artisanEnergy >= kFullScale) return m_dFullEnergyCost;
    const int64_t index = artisanEnergy - pRow->lowEnergy;
    if (index < 0 || index >= static_cast<int64_t>(pRow->value.size())) return std::nullopt;
    return pRow->value[static_cast<std::size_t>(index)];
}

std::optional<SolarCounts> BestPolicy::ChoiceAt(int failures, int64_t artisanEnergy) const {
    if (!ExpectedGoldFrom(failures, artisanEnergy)) return std::nullopt;
    if (artisanEnergy >= kFullScale) return SolarCounts{};
    const Row& row = *RowAfter(failures);
    std::size_t choice = 0;
    Best(row, *RowAfter(failures + 1), artisanEnergy, &choice);
    return row.moves[choice].counts;
}

}  // namespace reinforce::analysis
