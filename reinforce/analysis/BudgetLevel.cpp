#include "reinforce/analysis/BudgetLevel.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/analysis/BaseRates.h"
#include "reinforce/analysis/SolarFrontier.h"

namespace reinforce::analysis {

namespace {

// A frontier holds at most every count triple a level allows, a few thousand.
constexpr uint16_t kStop = UINT16_MAX;

// Keeping a state's step of gold (its values and choice) takes about as long
// as weighing ten moves there, and following a move from a state to lay the
// level out (its reach, cheapest gold and band) about thirty.
constexpr double kStepWork = 10.0;
constexpr double kLayoutWork = 30.0;

// Two gold steps at a time, in one register that every x86-64 has: the solve
// spends nearly all its time weighing moves.
using Pair = double __attribute__((vector_size(16)));

Pair Load(const double* values) {
    Pair pair;
    std::memcpy(&pair, values, sizeof pair);
    return pair;
}

void Store(double* values, Pair pair) {
    std::memcpy(values, &pair, sizeof pair);
}

// Keeps, for each gold left, the best chance so far and the move that gives it
// (the first one on a tie). A move's chance at j is p * success[j] plus q times
// the failure's chance: failure[j - from], or `flat` without such an array.
struct Chooser {
    double* best;
    double* taken;
    double move;

    void Weigh(double p, const double* success, double q, const double* failure, double flat,
               std::size_t from, std::size_t to) const {
        const Pair moves = {move, move};
        std::size_t j = from;
        for (; j + 2 <= to; j += 2) {
            const Pair lost = failure ? Load(failure + (j - from)) : Pair{flat, flat};
            const Pair value = p * Load(success + j) + q * lost;
            const Pair old = Load(best + j);
            const auto better = value > old;
            Store(best + j, better ? value : old);
            Store(taken + j, better ? moves : Load(taken + j));
        }
        for (; j < to; ++j) {
            const double value = p * success[j] + q * (failure ? failure[j - from] : flat);
            if (value > best[j]) {
                best[j] = value;
                taken[j] = move;
            }
        }
    }
};

}  // namespace

double BudgetLevel::View::ChanceAt(int64_t h) const {
    return Banded(h, first, held, sure, chance, 1.0);
}

double BudgetLevel::View::GoldAt(int64_t h) const {
    return Banded(h, first, held, sure, gold, sureGold);
}

BudgetLevel::BudgetLevel(int gearSelection, const LevelState& start, const Prices& prices,
                         GoldGrid grid, const Outlook& next, int64_t top)
    : BudgetLevel(gearSelection, start, prices, SolarFrontier(start.level, prices), grid, next, top,
                  true) {}

BudgetLevel::BudgetLevel(int gearSelection, const LevelState& start, const Prices& prices,
                         const std::vector<SolarOption>& frontier, GoldGrid grid,
                         const Outlook& next, int64_t top, bool solve)
    : m_start(start), m_grid(grid), m_bGold(grid.roundUp), m_nTop(top), m_next(next) {
    Build(gearSelection, prices, frontier);
    Cheapest();
    // Every state leads to later rows or, in the settled row, to more energy,
    // so the rows are solved from the last one back.
    for (std::size_t i = m_vecRows.size(); i-- > 0;) Band(i);
    if (!solve) return;
    Allocate();
    for (std::size_t i = m_vecRows.size(); i-- > 0;) Solve(i);
}

double BudgetLevel::Work(int gearSelection, const LevelState& start, const Prices& prices,
                         const std::vector<SolarOption>& frontier, GoldGrid grid,
                         const Outlook& next, int64_t top) {
    const BudgetLevel level(gearSelection, start, prices, frontier, grid, next, top, false);
    const auto [least, most] = level.NextReads();
    double work = kStepWork * static_cast<double>(most - least);
    for (const Row& row : level.m_vecRows)
        for (const Cell& cell : row.cells) {
            const int64_t held = cell.held - cell.first;
            work += kStepWork * static_cast<double>(held) +
                    kLayoutWork * static_cast<double>(row.moves.size());
            for (const Move& move : row.moves)
                work += static_cast<double>(
                    std::max<int64_t>(0, cell.held - std::max(cell.first, move.steps)));
        }
    return work;
}

void BudgetLevel::Build(int gearSelection, const Prices& prices,
                        const std::vector<SolarOption>& frontier) {
    const int level = m_start.level;
    const bool special = m_start.special;
    m_nFullGold = AttemptCost(gearSelection, level, prices, {}, special);
    const int64_t fullSteps = m_grid.Steps(m_nFullGold);
    m_full.first = SatAdd(fullSteps, m_next.first);
    m_full.sure = SatAdd(fullSteps, m_next.sure);
    m_full.sureGold = static_cast<double>(m_nFullGold) + m_next.sureGold;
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
            // Of moves that cost the same on the grid only the best chance is worth a look.
            if (!row.moves.empty() && row.moves.back().steps == move.steps)
                row.moves.back() = move;
            else
                row.moves.push_back(move);
        }
        m_vecRows.push_back(std::move(row));
    }
    Reach();
}

// The energies each row can be entered with: the start's, then whatever the
// failing moves add; the settled row also leads to itself.
void BudgetLevel::Reach() {
    std::vector<bool> reached(static_cast<std::size_t>(kFullScale), false);
    reached[static_cast<std::size_t>(m_start.artisanEnergy)] = true;
    for (std::size_t i = 0; i < m_vecRows.size(); ++i) {
        Row& row = m_vecRows[i];
        const bool settled = i + 1 == m_vecRows.size();
        std::vector<bool> next(settled ? 0 : reached.size(), false);
        std::vector<bool>& target = settled ? reached : next;
        for (int64_t energy = 0; energy < kFullScale; ++energy) {
            if (!reached[static_cast<std::size_t>(energy)]) continue;
            row.energies.push_back(energy);
            for (const Move& move : row.moves) {
                const int64_t after = EnergyAfterFailure(energy, move.chance);
                if (move.chance < kFullScale && after < kFullScale)
                    target[static_cast<std::size_t>(after)] = true;
            }
        }
        row.places.assign(static_cast<std::size_t>(kFullScale), -1);
        for (std::size_t j = 0; j < row.energies.size(); ++j)
            row.places[static_cast<std::size_t>(row.energies[j])] = static_cast<int32_t>(j);
        row.cells.resize(row.energies.size());
        reached.swap(next);
    }
}

// The least gold, rounded down, that reaches each state from the start: no
// more than the budget less that can be left there.
void BudgetLevel::Cheapest() {
    // Where every budget is held no state's gold is cut.
    if (m_start.artisanEnergy >= kFullScale || m_nTop == kInt64Max) {
        m_full.least = 0;
        for (Row& row : m_vecRows)
            for (Cell& cell : row.cells) cell.least = 0;
        return;
    }
    m_vecRows.front().cells.front().least = 0;
    for (std::size_t i = 0; i < m_vecRows.size(); ++i) {
        Row& row = m_vecRows[i];
        Row& nextRow = m_vecRows[std::min(i + 1, m_vecRows.size() - 1)];
        for (std::size_t j = 0; j < row.cells.size(); ++j)
            for (const Move& move : row.moves) {
                if (move.chance >= kFullScale) continue;
                const int64_t after = EnergyAfterFailure(row.energies[j], move.chance);
                Cell& next = after >= kFullScale ? m_full : nextRow.cells[nextRow.IndexOf(after)];
                next.least =
                    std::min(next.least, SatAdd(row.cells[j].least, move.gold / m_grid.width));
            }
    }
}

BudgetLevel::Landing BudgetLevel::LandingOf(std::size_t rowIndex, int64_t energy,
                                            const Move& move) const {
    const int64_t after = EnergyAfterFailure(energy, move.chance);
    if (after >= kFullScale) return {nullptr, 0, &m_full};
    const Row& row = m_vecRows[std::min(rowIndex + 1, m_vecRows.size() - 1)];
    const std::size_t index = row.IndexOf(after);
    return {&row, index, &row.cells[index]};
}

BudgetLevel::View BudgetLevel::ViewOf(const Landing& landing) const {
    const Cell& cell = *landing.pCell;
    if (!landing.pRow)
        return {cell.first,           cell.held,    cell.sure, m_next.chance.data(),
                m_vecFullGold.data(), cell.sureGold};
    const Values& values = landing.pRow->values[landing.index];
    return {cell.first,           cell.held,          cell.sure,
            values.chance.data(), values.gold.data(), cell.sureGold};
}

// The band of each state: below the cheapest attempt plus the least the rest
// needs, nothing; from the least worst-case gold on, certainty.
void BudgetLevel::Band(std::size_t rowIndex) {
    Row& row = m_vecRows[rowIndex];
    for (std::size_t i = row.cells.size(); i-- > 0;) {
        Cell& cell = row.cells[i];
        const int64_t energy = row.energies[i];
        cell.first = SatAdd(row.moves.front().steps, m_next.first);
        cell.sure = kInt64Max;
        for (std::size_t k = 0; k < row.moves.size(); ++k) {
            const Move& move = row.moves[k];
            int64_t sure = SatAdd(move.steps, m_next.sure);
            double gold = static_cast<double>(move.gold) + m_next.sureGold;
            if (move.chance < kFullScale) {
                const Cell& landing = *LandingOf(rowIndex, energy, move).pCell;
                sure = SatAdd(move.steps, landing.sure);
                gold = static_cast<double>(move.gold) + move.success * m_next.sureGold +
                       move.failure * landing.sureGold;
            }
            if (sure < cell.sure || (sure == cell.sure && gold < cell.sureGold)) {
                cell.sure = sure;
                cell.sureGold = gold;
                cell.sureMove = static_cast<uint16_t>(k);
            }
        }
        cell.sure = std::max(cell.sure, cell.first);
        cell.held = std::clamp(SatSub(m_nTop, cell.least), cell.first, cell.sure);
    }
}

// The gold left after an attempt at which the states read what follows a
// success, [least, most): each move weighed from a state reads it over the
// state's band less the move's cost. Far from 0 when every attempt is dear.
std::pair<int64_t, int64_t> BudgetLevel::NextReads() const {
    int64_t least = kInt64Max;
    int64_t most = 0;
    for (const Row& row : m_vecRows)
        for (const Cell& cell : row.cells)
            for (const Move& move : row.moves) {
                const int64_t from = std::max(cell.first, move.steps);
                if (from >= cell.held) break;
                least = std::min(least, from - move.steps);
                most = std::max(most, cell.held - move.steps);
            }
    return {std::min(least, most), most};
}

void BudgetLevel::Allocate() {
    const auto [least, most] = NextReads();
    const auto tooFine = [&] {
        return std::invalid_argument("a gold grid of " + std::to_string(m_grid.width) +
                                     " is too fine for these prices");
    };
    int64_t total = most - least;
    if (total > kMaxBudgetCells) throw tooFine();
    m_full.held = std::clamp(SatSub(m_nTop, m_full.least), m_full.first, m_full.sure);
    for (Row& row : m_vecRows) {
        std::size_t offset = 0;
        for (Cell& cell : row.cells) {
            cell.offset = offset;
            offset += static_cast<std::size_t>(cell.held - cell.first);
        }
        total = SatAdd(total, static_cast<int64_t>(offset));
        if (total > kMaxBudgetCells) throw tooFine();
        row.choice.resize(offset);
        row.values.resize(row.cells.size());
    }
    for (double gold : m_next.gold)
        m_vecFullGold.push_back(static_cast<double>(m_nFullGold) + gold);
    m_nNextBase = least;
    m_vecNextChance.resize(static_cast<std::size_t>(most - least));
    m_vecNextGold.resize(static_cast<std::size_t>(most - least));
    for (int64_t h = least; h < most; ++h) {
        m_vecNextChance[static_cast<std::size_t>(h - least)] = m_next.ChanceAt(h);
        m_vecNextGold[static_cast<std::size_t>(h - least)] = m_next.GoldAt(h);
    }
}

// A row's states in falling energy, each freeing what no state left needs: in
// the settled row what lies beyond its largest gain, except what the row
// before it leads to; after an earlier row, the whole row after it.
void BudgetLevel::Solve(std::size_t rowIndex) {
    Row& row = m_vecRows[rowIndex];
    const bool settled = rowIndex + 1 == m_vecRows.size();
    int64_t reach = 0;
    int64_t kept = row.energies.empty() ? 0 : row.energies.front();
    if (settled) {
        for (const Move& move : row.moves)
            if (move.chance < kFullScale)
                reach = std::max(reach, EnergyAfterFailure(0, move.chance));
        if (rowIndex > 0 && !m_vecRows[rowIndex - 1].energies.empty()) {
            const Row& before = m_vecRows[rowIndex - 1];
            for (const Move& move : before.moves)
                kept = std::max(kept, EnergyAfterFailure(before.energies.back(), move.chance));
        }
    }
    std::size_t held = row.cells.size();
    for (std::size_t i = row.cells.size(); i-- > 0;) {
        SolveCell(rowIndex, i);
        while (settled && held > i && row.energies[held - 1] > row.energies[i] + reach &&
               row.energies[held - 1] > kept)
            row.values[--held] = {};
    }
    if (rowIndex + 1 < m_vecRows.size())
        for (Values& values : m_vecRows[rowIndex + 1].values) values = {};
}

void BudgetLevel::SolveCell(std::size_t rowIndex, std::size_t index) {
    Row& row = m_vecRows[rowIndex];
    const Cell& cell = row.cells[index];
    const int64_t energy = row.energies[index];
    const auto size = static_cast<std::size_t>(cell.held - cell.first);
    Values& values = row.values[index];
    values.chance.assign(size, 0.0);
    m_vecTaken.assign(size, kStop);
    m_vecViews.resize(row.moves.size());
    for (std::size_t k = 0; k < row.moves.size(); ++k) {
        const Move& move = row.moves[k];
        const int64_t from = std::max(cell.first, move.steps);
        if (from >= cell.held) break;
        const auto offset = static_cast<std::size_t>(from - cell.first);
        const double* success = m_vecNextChance.data() + (from - move.steps - m_nNextBase);
        const auto count = static_cast<std::size_t>(cell.held - from);
        Chooser choose{values.chance.data() + offset, m_vecTaken.data() + offset,
                       static_cast<double>(k)};
        if (move.chance >= kFullScale) {
            choose.Weigh(1.0, success, 0.0, nullptr, 0.0, 0, count);
            continue;
        }
        const View& landing = m_vecViews[k] = ViewOf(LandingOf(rowIndex, energy, move));
        // Split where the failure's state turns from no chance to a chance to certainty.
        const int64_t r0 = from - move.steps;
        const auto a = static_cast<std::size_t>(std::clamp<int64_t>(landing.first - r0, 0, count));
        const auto b = static_cast<std::size_t>(
            std::clamp<int64_t>(landing.sure - r0, static_cast<int64_t>(a), count));
        choose.Weigh(move.success, success, move.failure, nullptr, 0.0, 0, a);
        if (b > a)
            choose.Weigh(move.success, success, move.failure,
                         landing.chance + (r0 + static_cast<int64_t>(a) - landing.first), 0.0, a,
                         b);
        choose.Weigh(move.success, success, move.failure, nullptr, 1.0, b, count);
    }

    uint16_t* choice = row.choice.data() + cell.offset;
    for (std::size_t j = 0; j < size; ++j) choice[j] = static_cast<uint16_t>(m_vecTaken[j]);
    if (!m_bGold) return;
    values.gold.resize(size);
    for (std::size_t j = 0; j < size; ++j) {
        if (choice[j] == kStop) {
            values.gold[j] = 0.0;
            continue;
        }
        const Move& move = row.moves[choice[j]];
        const int64_t r = cell.first + static_cast<int64_t>(j) - move.steps;
        double gold = static_cast<double>(move.gold) +
                      move.success * m_vecNextGold[static_cast<std::size_t>(r - m_nNextBase)];
        if (move.chance < kFullScale) gold += move.failure * m_vecViews[choice[j]].GoldAt(r);
        values.gold[j] = gold;
    }
}

Outlook BudgetLevel::StartOutlook() const {
    Outlook outlook;
    View view;
    if (m_start.artisanEnergy >= kFullScale) {
        view = ViewOf({nullptr, 0, &m_full});
    } else {
        const Row& row = m_vecRows.front();
        view = ViewOf({&row, 0, &row.cells.front()});
    }
    outlook.first = view.first;
    outlook.sure = view.sure;
    outlook.chance.assign(view.chance, view.chance + (view.held - view.first));
    if (m_bGold)
        outlook.gold.assign(view.gold, view.gold + (view.held - view.first));
    else
        outlook.gold.assign(outlook.chance.size(), 0.0);
    outlook.sureGold = view.sureGold;
    return outlook;
}

std::optional<std::size_t> BudgetLevel::RowOf(int64_t baseRate, int64_t artisanEnergy) const {
    for (std::size_t i = 0; i < m_vecRows.size(); ++i) {
        const Row& row = m_vecRows[i];
        if (row.baseRate == baseRate && row.places[static_cast<std::size_t>(artisanEnergy)] >= 0)
            return i;
    }
    return std::nullopt;
}

// The plan from a state is one attempt after another until a success or until
// it stops, so its chance is summed along that sequence.
std::optional<StateAnswer> BudgetLevel::At(int64_t baseRate, int64_t artisanEnergy,
                                           int64_t h) const {
    std::optional<std::size_t> rowIndex;
    if (artisanEnergy < kFullScale) {
        rowIndex = RowOf(baseRate, artisanEnergy);
        if (!rowIndex) return std::nullopt;
    }
    StateAnswer answer;
    double reach = 1.0;
    for (bool first = true;; first = false) {
        const Row* pRow = artisanEnergy < kFullScale ? &m_vecRows[*rowIndex] : nullptr;
        const Cell& cell = pRow ? pRow->cells[pRow->IndexOf(artisanEnergy)] : m_full;
        // More gold than the start can leave there: a state the solve does not cover.
        if (h >= cell.held && h < cell.sure) return std::nullopt;
        if (!pRow) {
            const View full = ViewOf({nullptr, 0, &m_full});
            const double chance = full.ChanceAt(h);
            answer.chance += reach * chance;
            answer.gold += reach * full.GoldAt(h);
            if (first && chance > 0.0) answer.counts = SolarCounts{};
            return answer;
        }
        const Row& row = *pRow;
        if (h < cell.first) return answer;
        int move = cell.sureMove;
        if (h < cell.sure)
            move = row.choice[cell.offset + static_cast<std::size_t>(h - cell.first)];
        if (first && move != kStop)
            answer.counts = row.moves[static_cast<std::size_t>(move)].counts;
        if (h >= cell.sure) {
            answer.chance += reach;
            answer.gold += reach * cell.sureGold;
            return answer;
        }
        if (move == kStop) return answer;
        const Move& taken = row.moves[static_cast<std::size_t>(move)];
        h -= taken.steps;
        answer.chance += reach * taken.success * m_next.ChanceAt(h);
        answer.gold += reach * (static_cast<double>(taken.gold) + taken.success * m_next.GoldAt(h));
        if (taken.chance >= kFullScale) return answer;
        reach *= taken.failure;
        artisanEnergy = EnergyAfterFailure(artisanEnergy, taken.chance);
        rowIndex = std::min(*rowIndex + 1, m_vecRows.size() - 1);
    }
}

}  // namespace reinforce::analysis
