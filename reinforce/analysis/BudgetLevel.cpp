#include "reinforce/analysis/BudgetLevel.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "reinforce/Saturating.h"
#include "reinforce/analysis/BaseRates.h"
#include "reinforce/analysis/SameChance.h"
#include "reinforce/analysis/SolarFrontier.h"

namespace reinforce::analysis {

namespace {

// A frontier holds at most every count triple a level allows, a few thousand.
constexpr uint16_t kStop = UINT16_MAX;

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

// Keeps, for each gold left, the best chance so far and the move that gives it.
// A move's chance at j is p * success[j] plus q times the failure's chance:
// failure[j - from], or `flat` without such an array. Where the move's chance
// and the best so far are the same chance (SameChance), `spendsLess(j, taken)`
// settles it, when given: whether the move spends less gold on average than
// the one taken there; without it the first move keeps a tie.
template <class SpendsLess>
struct Chooser {
    double* best;
    double* taken;
    double move;
    const SpendsLess* spendsLess;

    void Weigh(double p, const double* success, double q, const double* failure, double flat,
               std::size_t from, std::size_t to) const {
        if (spendsLess)
            WeighAll<true>(p, success, q, failure, flat, from, to);
        else
            WeighAll<false>(p, success, q, failure, flat, from, to);
    }

private:
    template <bool kSettle>
    void WeighAll(double p, const double* success, double q, const double* failure, double flat,
                  std::size_t from, std::size_t to) const {
        const Pair moves = {move, move};
        const Pair none = {0.0, 0.0};
        std::size_t j = from;
        for (; j + 2 <= to; j += 2) {
            const Pair lost = failure ? Load(failure + (j - from)) : Pair{flat, flat};
            const Pair value = p * Load(success + j) + q * lost;
            const Pair old = Load(best + j);
            const auto better = value > old;
            if constexpr (kSettle) {
                const Pair high = better ? value : old;
                const Pair low = better ? old : value;
                const auto same = (high - low <= kSameChance * high) & (old > none);
                if (same[0] | same[1]) {
                    Keep<true>(j, value[0]);
                    Keep<true>(j + 1, value[1]);
                    continue;
                }
            }
            Store(best + j, better ? value : old);
            Store(taken + j, better ? moves : Load(taken + j));
        }
        for (; j < to; ++j)
            Keep<kSettle>(j, p * success[j] + q * (failure ? failure[j - from] : flat));
    }

    template <bool kSettle>
    void Keep(std::size_t j, double value) const {
        if (kSettle && best[j] > 0.0 && SameChance(value, best[j])) {
            if (!(*spendsLess)(j, static_cast<std::size_t>(taken[j]))) return;
        } else if (!(value > best[j])) {
            return;
        }
        best[j] = value;
        taken[j] = move;
    }
};

}  // namespace

double BudgetLevel::View::ChanceAt(int64_t h) const {
    return Banded(h, first, held, sure, chance, 1.0);
}

double BudgetLevel::View::GoldAt(int64_t h) const {
    return Banded(h, first, held, policy, gold, policyGold);
}

BudgetLevel::BudgetLevel(int gearSelection, const LevelState& start, const Prices& prices,
                         GoldGrid grid, const Outlook& following, int64_t top, int64_t mostSteps,
                         int64_t energyStep)
    : m_layout(gearSelection, start, prices, SolarFrontier(start.level, prices), grid, following,
               top, energyStep),
      m_gold(grid.roundUp),
      m_following(following) {
    Allocate(mostSteps);
    // Every state leads to later rows or, in the settled row, to more energy,
    // so the rows are solved from the last one back.
    for (std::size_t i = m_rows.size(); i-- > 0;) Solve(i);
}

BudgetLevel::View BudgetLevel::ViewOf(const Landing& landing) const {
    const Cell& cell = *landing.cell;
    if (landing.full)
        return {
            cell.first,        cell.held,      cell.sure, cell.policy, m_following.chance.data(),
            m_fullGold.data(), cell.policyGold};
    const Values& values = m_rows[landing.row].values[landing.index];
    return {cell.first,           cell.held,          cell.sure,      cell.policy,
            values.chance.data(), values.gold.data(), cell.policyGold};
}

BudgetLevel::View BudgetLevel::FullView() const {
    return ViewOf({&m_layout.Full(), true, 0, 0});
}

void BudgetLevel::Allocate(int64_t mostSteps) {
    if (m_layout.HeldSteps() > mostSteps)
        throw std::invalid_argument("a gold grid of " + std::to_string(m_layout.Grid().width) +
                                    " is too fine for these prices");
    const auto [least, most] = m_layout.FollowingReads();
    const std::vector<Row>& rows = m_layout.Rows();
    m_rows.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowValues& row = m_rows[i];
        std::size_t offset = 0;
        for (const Cell& cell : rows[i].cells) {
            row.offsets.push_back(offset);
            offset += static_cast<std::size_t>(cell.held - cell.first);
        }
        row.choice.resize(offset);
        row.values.resize(rows[i].cells.size());
    }
    for (double gold : m_following.gold)
        m_fullGold.push_back(static_cast<double>(m_layout.FullGold()) + gold);
    m_followingBase = least;
    m_followingChance.resize(static_cast<std::size_t>(most - least));
    m_followingGold.resize(static_cast<std::size_t>(most - least));
    for (int64_t h = least; h < most; ++h) {
        m_followingChance[static_cast<std::size_t>(h - least)] = m_following.ChanceAt(h);
        m_followingGold[static_cast<std::size_t>(h - least)] = m_following.GoldAt(h);
    }
}

// A row's states in falling energy, each freeing what no state left needs: in
// the settled row what lies beyond its largest gain, except what the row
// before it leads to; after an earlier row, the whole row after it.
void BudgetLevel::Solve(std::size_t rowIndex) {
    const std::vector<Row>& rows = m_layout.Rows();
    const Row& row = rows[rowIndex];
    std::vector<Values>& values = m_rows[rowIndex].values;
    const bool settled = rowIndex + 1 == rows.size();
    int64_t reach = 0;
    int64_t kept = row.energies.empty() ? 0 : row.energies.front();
    if (settled) {
        for (const Move& move : row.moves)
            if (move.chance < kFullScale) reach = std::max(reach, m_layout.EnergyAfter(0, move));
        if (rowIndex > 0 && !rows[rowIndex - 1].energies.empty()) {
            const Row& before = rows[rowIndex - 1];
            for (const Move& move : before.moves)
                kept = std::max(kept, m_layout.EnergyAfter(before.energies.back(), move));
        }
    }
    std::size_t held = row.cells.size();
    for (std::size_t i = row.cells.size(); i-- > 0;) {
        SolveCell(rowIndex, i);
        while (settled && held > i && row.energies[held - 1] > row.energies[i] + reach &&
               row.energies[held - 1] > kept)
            values[--held] = {};
    }
    if (rowIndex + 1 < rows.size())
        for (Values& after : m_rows[rowIndex + 1].values) after = {};
}

void BudgetLevel::SolveCell(std::size_t rowIndex, std::size_t index) {
    const Row& row = m_layout.Rows()[rowIndex];
    RowValues& kept = m_rows[rowIndex];
    const Cell& cell = row.cells[index];
    const int64_t energy = row.energies[index];
    const auto size = static_cast<std::size_t>(cell.held - cell.first);
    Values& values = kept.values[index];
    values.chance.assign(size, 0.0);
    m_taken.assign(size, kStop);
    if (m_gold) m_settled.assign(size, {kStop, 0.0});
    m_views.resize(row.moves.size());
    for (std::size_t k = 0; k < row.moves.size(); ++k) {
        const Move& move = row.moves[k];
        const int64_t from = std::max(cell.first, move.steps);
        if (from >= cell.held) break;
        const auto offset = static_cast<std::size_t>(from - cell.first);
        const double* success = m_followingChance.data() + (from - move.steps - m_followingBase);
        const auto count = static_cast<std::size_t>(cell.held - from);
        // Only the plan's own figure weighs gold; the high figure's ties change no chance.
        // The gold of the move a tie left taken is kept for the next tie there.
        const auto spendsLess = [&](std::size_t j, std::size_t other) {
            const int64_t h = from + static_cast<int64_t>(j);
            Settled& settled = m_settled[offset + j];
            if (settled.move != other) settled = {other, GoldOf(row, other, h)};
            const double gold = GoldOf(row, k, h);
            if (!(gold < settled.gold)) return false;
            settled = {k, gold};
            return true;
        };
        const Chooser<decltype(spendsLess)> choose{values.chance.data() + offset,
                                                   m_taken.data() + offset, static_cast<double>(k),
                                                   m_gold ? &spendsLess : nullptr};
        if (move.chance >= kFullScale) {
            choose.Weigh(1.0, success, 0.0, nullptr, 0.0, 0, count);
            continue;
        }
        const View& landing = m_views[k] = ViewOf(m_layout.LandingOf(rowIndex, energy, move));
        // Split where the landing state turns from no chance to a chance to certainty.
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

    uint16_t* choice = kept.choice.data() + kept.offsets[index];
    for (std::size_t j = 0; j < size; ++j) choice[j] = static_cast<uint16_t>(m_taken[j]);
    if (!m_gold) return;
    values.gold.resize(size);
    for (std::size_t j = 0; j < size; ++j)
        values.gold[j] = choice[j] == kStop ? 0.0
                         : m_settled[j].move == choice[j]
                             ? m_settled[j].gold
                             : GoldOf(row, choice[j], cell.first + static_cast<int64_t>(j));
}

// A move's expected gold with h steps left, the move fitting there.
double BudgetLevel::GoldOf(const Row& row, std::size_t k, int64_t h) const {
    const Move& move = row.moves[k];
    const int64_t r = h - move.steps;
    double gold = static_cast<double>(move.gold) +
                  move.success * m_followingGold[static_cast<std::size_t>(r - m_followingBase)];
    if (move.chance < kFullScale) gold += move.failure * m_views[k].GoldAt(r);
    return gold;
}

Outlook BudgetLevel::StartOutlook() const {
    Outlook outlook;
    const View view = m_layout.Start().artisanEnergy >= kFullScale
                          ? FullView()
                          : ViewOf({&m_layout.Rows().front().cells.front(), false, 0, 0});
    outlook.first = view.first;
    outlook.sure = view.sure;
    outlook.policy = view.policy;
    outlook.chance.assign(view.chance, view.chance + (std::min(view.held, view.sure) - view.first));
    if (m_gold)
        outlook.gold.assign(view.gold, view.gold + (view.held - view.first));
    else
        outlook.gold.assign(outlook.chance.size(), 0.0);
    outlook.policyGold = view.policyGold;
    return outlook;
}

// The plan from a state is one attempt after another until a success or until
// it stops, so its chance is summed along that sequence; once the target is
// certain only its gold is.
std::optional<StateAnswer> BudgetLevel::At(int64_t baseRate, int64_t artisanEnergy,
                                           int64_t h) const {
    const std::vector<Row>& rows = m_layout.Rows();
    std::optional<std::size_t> rowIndex;
    artisanEnergy = m_layout.EnergyOnSteps(artisanEnergy);
    if (artisanEnergy < kFullScale) {
        rowIndex = m_layout.RowOf(baseRate, artisanEnergy);
        if (!rowIndex) return std::nullopt;
    }
    StateAnswer answer;
    double reach = 1.0;
    bool certain = false;
    for (bool first = true;; first = false) {
        const bool full = artisanEnergy >= kFullScale;
        const std::size_t index = full ? 0 : rows[*rowIndex].IndexOf(artisanEnergy);
        const Cell& cell = full ? m_layout.Full() : rows[*rowIndex].cells[index];
        // More gold than the start can leave there: a state the solve does not cover.
        if (h >= cell.held && h < cell.policy) return std::nullopt;
        if (full) {
            const View view = FullView();
            const double chance = view.ChanceAt(h);
            if (!certain) answer.chance += reach * chance;
            answer.gold += reach * view.GoldAt(h);
            if (first && chance > 0.0) answer.counts = SolarCounts{};
            return answer;
        }
        const Row& row = rows[*rowIndex];
        const RowValues& kept = m_rows[*rowIndex];
        if (h < cell.first) return answer;
        int move = cell.policyMove;
        if (h < cell.policy)
            move = kept.choice[kept.offsets[index] + static_cast<std::size_t>(h - cell.first)];
        if (first && move != kStop)
            answer.counts = row.moves[static_cast<std::size_t>(move)].counts;
        if (!certain && h >= cell.sure) {
            answer.chance += reach;
            certain = true;
        }
        if (h >= cell.policy) {
            answer.gold += reach * cell.policyGold;
            return answer;
        }
        if (move == kStop) return answer;
        const Move& taken = row.moves[static_cast<std::size_t>(move)];
        h -= taken.steps;
        if (!certain) answer.chance += reach * taken.success * m_following.ChanceAt(h);
        answer.gold +=
            reach * (static_cast<double>(taken.gold) + taken.success * m_following.GoldAt(h));
        if (taken.chance >= kFullScale) return answer;
        reach *= taken.failure;
        artisanEnergy = m_layout.EnergyAfter(artisanEnergy, taken);
        rowIndex = std::min(*rowIndex + 1, rows.size() - 1);
    }
}

}  // namespace reinforce::analysis
