#include "reinforce/budget/BudgetLayout.h"

#include <algorithm>
#include <cmath>

#include "reinforce/odds/BaseRates.h"

namespace reinforce::analysis {

namespace {

// Keeping a state's step of gold (its values and choice) takes about as long
// as weighing ten moves there, and following a move from a state to lay the
// level out (its reach, cheapest gold and band) about thirty.
constexpr double kStepWork = 10.0;
constexpr double kLayoutWork = 30.0;

}  // namespace

BudgetLayout::BudgetLayout(int gearSelection, const LevelState& start, const Prices& prices,
                           const std::vector<SolarOption>& frontier, GoldGrid grid,
                           const Outlook& following, int64_t top, int64_t energyStep)
    : m_start(start),
      m_grid(grid),
      m_top(top),
      m_energyStep(energyStep),
      m_followingFirst(following.first),
      m_followingSure(following.sure),
      m_followingPolicy(following.policy),
      m_followingPolicyGold(following.policyGold) {
    m_start.artisanEnergy = EnergyOnSteps(m_start.artisanEnergy);
    Build(gearSelection, prices, frontier);
    Cheapest();
    // Every state leads to later rows or, in the settled row, to more energy,
    // so the rows are banded from the last one back.
    for (std::size_t i = m_rows.size(); i-- > 0;) Band(i);
    m_full.held = std::clamp(SatSub(m_top, m_full.least), m_full.first, m_full.policy);
}

double BudgetLayout::Work() const {
    const auto chances = [](const Cell& cell) { return std::min(cell.held, cell.sure); };
    const auto [least, most] = ReadsUpTo(chances);
    double work = LayingOutWork() + kStepWork * static_cast<double>(most - least);
    for (const Row& row : m_rows)
        for (const Cell& cell : row.cells) {
            const int64_t end = chances(cell);
            work += kStepWork * static_cast<double>(end - cell.first);
            for (const Move& move : row.moves)
                work += static_cast<double>(
                    std::max<int64_t>(0, end - std::max(cell.first, move.steps)));
        }
    return work;
}

double BudgetLayout::LayingOutWork() const {
    double work = 0.0;
    for (const Row& row : m_rows)
        work += kLayoutWork * static_cast<double>(row.cells.size() * row.moves.size());
    return work;
}

void BudgetLayout::Build(int gearSelection, const Prices& prices,
                         const std::vector<SolarOption>& frontier) {
    const int level = m_start.level;
    const bool special = m_start.special;
    m_fullGold = AttemptCost(gearSelection, level, prices, {}, special);
    const int64_t fullSteps = m_grid.Steps(m_fullGold);
    m_full.first = SatAdd(fullSteps, m_followingFirst);
    m_full.sure = SatAdd(fullSteps, m_followingSure);
    m_full.policy = SatAdd(fullSteps, m_followingPolicy);
    m_full.policyGold = static_cast<double>(m_fullGold) + m_followingPolicyGold;
    if (m_start.artisanEnergy >= kFullScale) return;

    const std::vector<int64_t> rates = BaseRatesByFailures(m_start.baseRate, level);
    for (int64_t rate : rates) {
        Row row;
        row.baseRate = rate;
        for (const FrontierAttempt& attempt :
             FrontierAttempts(frontier, gearSelection, level, special, prices, rate)) {
            Move move;
            move.counts = attempt.counts;
            move.chance = attempt.chance;
            move.gold = attempt.cost;
            move.steps = m_grid.Steps(move.gold);
            move.success = static_cast<double>(move.chance) / static_cast<double>(kFullScale);
            move.failure = static_cast<double>(kFullScale - move.chance) / kFullScale;
            move.energyGain = EnergyOnSteps(EnergyAfterFailure(0, move.chance));
            // Of moves that cost the same on the grid only the best chance is worth a look.
            if (!row.moves.empty() && row.moves.back().steps == move.steps)
                row.moves.back() = move;
            else
                row.moves.push_back(move);
        }
        m_rows.push_back(std::move(row));
    }
    Reach();
}

// The energies each row can be entered with: the start's, then whatever the
// failing moves add; the settled row also leads to itself. Only the span
// between the least and most energy marked is looked at.
void BudgetLayout::Reach() {
    const auto full = static_cast<std::size_t>(kFullScale);
    const auto start = static_cast<std::size_t>(m_start.artisanEnergy);
    std::vector<char> reached(full, 0);
    std::vector<char> landed(full, 0);
    reached[start] = 1;
    std::pair<std::size_t, std::size_t> reachedSpan{start, start};
    std::pair<std::size_t, std::size_t> landedSpan;
    std::vector<std::size_t> gains;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        const bool settled = i + 1 == m_rows.size();
        gains.clear();
        for (const Move& move : row.moves)
            if (move.chance < kFullScale)
                gains.push_back(static_cast<std::size_t>(move.energyGain));
        std::vector<char>& target = settled ? reached : landed;
        std::pair<std::size_t, std::size_t>& span = settled ? reachedSpan : landedSpan;
        if (!settled) span = {full, 0};
        // Marking the settled row's own energies widens the span looked at.
        for (std::size_t energy = reachedSpan.first; energy <= reachedSpan.second; ++energy) {
            if (!reached[energy]) continue;
            row.energies.push_back(static_cast<int64_t>(energy));
            for (const std::size_t gain : gains)
                if (energy + gain < full) {
                    target[energy + gain] = 1;
                    span.first = std::min(span.first, energy + gain);
                    span.second = std::max(span.second, energy + gain);
                }
        }
        if (!row.energies.empty()) {
            row.places.assign(
                static_cast<std::size_t>(row.energies.back() - row.energies.front() + 1), -1);
            for (std::size_t j = 0; j < row.energies.size(); ++j)
                row.places[static_cast<std::size_t>(row.energies[j] - row.energies.front())] =
                    static_cast<int32_t>(j);
        }
        row.cells.resize(row.energies.size());
        if (settled) break;
        if (reachedSpan.first <= reachedSpan.second)
            std::fill(reached.begin() + static_cast<std::ptrdiff_t>(reachedSpan.first),
                      reached.begin() + static_cast<std::ptrdiff_t>(reachedSpan.second) + 1, 0);
        reached.swap(landed);
        reachedSpan = landedSpan;
    }
}

// The least gold, rounded down, that reaches each state from the start: no
// more than the budget less that can be left there.
void BudgetLayout::Cheapest() {
    // Where every budget is held no state's gold is cut.
    if (m_start.artisanEnergy >= kFullScale || m_top == kInt64Max) {
        m_full.least = 0;
        for (Row& row : m_rows)
            for (Cell& cell : row.cells) cell.least = 0;
        return;
    }
    m_rows.front().cells.front().least = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        Row& landingRow = m_rows[std::min(i + 1, m_rows.size() - 1)];
        for (std::size_t j = 0; j < row.cells.size(); ++j)
            for (const Move& move : row.moves) {
                if (move.chance >= kFullScale) continue;
                const int64_t after = EnergyAfter(row.energies[j], move);
                Cell& landing =
                    after >= kFullScale ? m_full : landingRow.cells[landingRow.IndexOf(after)];
                landing.least =
                    std::min(landing.least, SatAdd(row.cells[j].least, move.gold / m_grid.width));
            }
    }
}

BudgetLayout::Landing BudgetLayout::LandingOf(std::size_t rowIndex, int64_t energy,
                                              const Move& move) const {
    const int64_t after = EnergyAfter(energy, move);
    if (after >= kFullScale) return {&m_full, true, 0, 0};
    const std::size_t landingRow = std::min(rowIndex + 1, m_rows.size() - 1);
    const Row& row = m_rows[landingRow];
    const std::size_t index = row.IndexOf(after);
    return {&row.cells[index], false, landingRow, index};
}

int64_t BudgetLayout::EnergyOnSteps(int64_t energy) const {
    const int64_t up = m_grid.roundUp ? 0 : m_energyStep - 1;
    return std::min(kFullScale, (energy + up) / m_energyStep * m_energyStep);
}

// The band of each state: below the cheapest attempt plus the least the rest
// needs, nothing; from the least worst-case gold on, certainty; from the
// worst case of the least-expected-gold policy on, that policy. Where no gold
// is weighed, the band ends at certainty with a move of least worst-case gold.
void BudgetLayout::Band(std::size_t rowIndex) {
    Row& row = m_rows[rowIndex];
    for (std::size_t i = row.cells.size(); i-- > 0;) {
        Cell& cell = row.cells[i];
        const int64_t energy = row.energies[i];
        cell.first = SatAdd(row.moves.front().steps, m_followingFirst);
        cell.sure = kInt64Max;
        cell.policyGold = INFINITY;
        uint16_t sureMove = 0;
        for (std::size_t k = 0; k < row.moves.size(); ++k) {
            const Move& move = row.moves[k];
            int64_t sure = SatAdd(move.steps, m_followingSure);
            int64_t policy = SatAdd(move.steps, m_followingPolicy);
            double gold = static_cast<double>(move.gold) + m_followingPolicyGold;
            if (move.chance < kFullScale) {
                const Cell& landing = *LandingOf(rowIndex, energy, move).cell;
                sure = SatAdd(move.steps, landing.sure);
                policy = SatAdd(move.steps, landing.policy);
                gold = static_cast<double>(move.gold) + move.success * m_followingPolicyGold +
                       move.failure * landing.policyGold;
            }
            if (sure < cell.sure) {
                cell.sure = sure;
                sureMove = static_cast<uint16_t>(k);
            }
            if (gold < cell.policyGold || (gold == cell.policyGold && policy < cell.policy)) {
                cell.policy = policy;
                cell.policyGold = gold;
                cell.policyMove = static_cast<uint16_t>(k);
            }
        }
        cell.sure = std::max(cell.sure, cell.first);
        if (!m_grid.roundUp) {
            cell.policy = cell.sure;
            cell.policyGold = 0.0;
            cell.policyMove = sureMove;
        }
        cell.policy = std::max(cell.policy, cell.sure);
        cell.held = std::clamp(SatSub(m_top, cell.least), cell.first, cell.policy);
    }
}

// Each move weighed from a state reads what follows a success over the
// state's band less the move's cost. Far from 0 when every attempt is dear.
std::pair<int64_t, int64_t> BudgetLayout::FollowingReads() const {
    return ReadsUpTo([](const Cell& cell) { return cell.held; });
}

int64_t BudgetLayout::HeldSteps() const {
    const auto [least, most] = FollowingReads();
    int64_t held = most - least;
    for (const Row& row : m_rows)
        for (const Cell& cell : row.cells) held = SatAdd(held, cell.held - cell.first);
    return held;
}

template <class End>
std::pair<int64_t, int64_t> BudgetLayout::ReadsUpTo(const End& end) const {
    int64_t least = kInt64Max;
    int64_t most = 0;
    for (const Row& row : m_rows)
        for (const Cell& cell : row.cells)
            for (const Move& move : row.moves) {
                const int64_t from = std::max(cell.first, move.steps);
                if (from >= end(cell)) break;
                least = std::min(least, from - move.steps);
                most = std::max(most, end(cell) - move.steps);
            }
    return {std::min(least, most), most};
}

std::optional<std::size_t> BudgetLayout::RowOf(int64_t baseRate, int64_t artisanEnergy) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (row.baseRate == baseRate && row.Holds(artisanEnergy)) return i;
    }
    return std::nullopt;
}

}  // namespace reinforce::analysis
