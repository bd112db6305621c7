#include "reinforce/budget/BudgetLevel.h"

#include <algorithm>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/kernels/ChooseMove.h"
#include "reinforce/odds/BaseRates.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {

namespace {

// A frontier holds at most every count triple a level allows, a few thousand.
constexpr uint16_t kStop = UINT16_MAX;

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
        throw BudgetRefused(
            {.check = BudgetRefusal::Check::TooFine, .grid = m_layout.Grid().width});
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
    // Only the plan's own figure weighs gold; the high figure's ties change no chance.
    if (m_gold) values.gold.assign(size, 0.0);
    for (std::size_t k = 0; k < row.moves.size(); ++k) {
        const Move& move = row.moves[k];
        const int64_t from = std::max(cell.first, move.steps);
        if (from >= cell.held) break;
        const auto offset = static_cast<std::size_t>(from - cell.first);
        const auto count = static_cast<std::size_t>(cell.held - from);
        // The gold left after the attempt at the run's first step.
        const int64_t r0 = from - move.steps;
        const double* success = m_followingChance.data() + (r0 - m_followingBase);
        const double* successGold = m_followingGold.data() + (r0 - m_followingBase);
        const bool certain = move.chance >= kFullScale;
        const View landing = certain ? View{} : ViewOf(m_layout.LandingOf(rowIndex, energy, move));
        // Split where the landing state turns from no chance to a chance to
        // certainty, and where its gold turns from its own to the policy's.
        const auto at = [&](int64_t h, std::size_t least) {
            return certain ? count
                           : static_cast<std::size_t>(std::clamp<int64_t>(
                                 h - r0, static_cast<int64_t>(least), static_cast<int64_t>(count)));
        };
        const std::size_t a = at(landing.first, 0);
        const std::size_t b = at(landing.sure, a);
        const std::size_t c = at(landing.policy, a);
        const auto weigh = [&](std::size_t begin, std::size_t end) {
            if (begin >= end) return;
            MoveOverRun run{certain ? 1.0 : move.success, certain ? 0.0 : move.failure,
                            static_cast<double>(move.gold), success + begin, successGold + begin};
            const int64_t read = r0 + static_cast<int64_t>(begin) - landing.first;
            if (begin >= a && begin < b)
                run.failure = landing.chance + read;
            else
                run.failureFlat = begin < a ? 0.0 : 1.0;
            if (m_gold && begin >= a && begin < c)
                run.failureGold = landing.gold + read;
            else
                run.failureGoldFlat = begin < a ? 0.0 : landing.policyGold;
            ChooseMove({values.chance.data() + offset + begin, m_taken.data() + offset + begin,
                        m_gold ? values.gold.data() + offset + begin : nullptr},
                       end - begin, static_cast<double>(k), run);
        };
        weigh(0, a);
        weigh(a, std::min(b, c));
        weigh(std::min(b, c), std::max(b, c));
        weigh(std::max(b, c), count);
    }
    uint16_t* choice = kept.choice.data() + kept.offsets[index];
    for (std::size_t j = 0; j < size; ++j) choice[j] = static_cast<uint16_t>(m_taken[j]);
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
