#include "reinforce/analysis/HighFigure.h"

#include <algorithm>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/analysis/MaxOfMoves.h"

namespace reinforce::analysis {

namespace {

using Move = BudgetLayout::Move;
using Row = BudgetLayout::Row;

// Energies weighed together: a block's reads over a sweep stay in the cache.
constexpr int64_t kEnergyBlock = 512;

// The energy a failing move adds, the same from every energy short of full.
int64_t Gain(const Move& move) {
    return EnergyAfterFailure(0, move.chance);
}

// By energy from a row's least: the most gold weighed there or at any energy
// above, past which the states are certain or never read.
std::vector<int64_t> Weighed(const Row& row) {
    if (row.energies.empty()) return {};
    const int64_t least = row.energies.front();
    std::vector<int64_t> weighed(static_cast<std::size_t>(row.energies.back() - least + 1), 0);
    for (std::size_t j = 0; j < row.cells.size(); ++j)
        weighed[static_cast<std::size_t>(row.energies[j] - least)] =
            std::min(row.cells[j].held, row.cells[j].sure);
    for (std::size_t x = weighed.size() - 1; x-- > 0;)
        weighed[x] = std::max(weighed[x], weighed[x + 1]);
    return weighed;
}

// How a row lies in the sweep: the energies it solves, [least, most], then up
// to `read`, the most a move into it reads, which from full energy on
// (kFullScale) hold the certain attempt's chance; `span` in all.
struct RowShape {
    int64_t least = 0;
    int64_t most = 0;
    int64_t read = 0;
    std::size_t landing = 0;  // the row its failing moves land in
    std::size_t span = 0;
};

// The sweep's shape: the gold it solves ([0, end): up to the start's held or
// certain), the block of steps swept at once (the cheapest failing attempt),
// and a ring of slots, a step each, long enough for the dearest attempt's reads.
struct Shape {
    int64_t end = 0;
    int64_t block = 1;
    int64_t cheapest = 0;  // steps of any attempt
    int64_t fullSteps = 0;
    std::size_t ring = 1;
    std::vector<RowShape> rows;

    explicit Shape(const BudgetLayout& layout) {
        const std::vector<Row>& layoutRows = layout.Rows();
        const BudgetLayout::Cell& start = layoutRows.front().cells.front();
        end = std::min(start.held, start.sure);
        // Nothing to solve where the start holds no gold between no chance and certainty.
        if (end <= start.first) end = 0;
        fullSteps = layout.Grid().Steps(layout.FullGold());
        block = std::max<int64_t>(end, 1);
        cheapest = fullSteps;
        int64_t longest = 0;
        for (const Row& row : layoutRows)
            for (const Move& move : row.moves) {
                longest = std::max(longest, move.steps);
                cheapest = std::min(cheapest, move.steps);
                if (move.chance < kFullScale) block = std::min(block, std::max<int64_t>(move.steps, 1));
            }
        ring = static_cast<std::size_t>(longest + block);
        rows.resize(layoutRows.size());
        for (std::size_t i = 0; i < layoutRows.size(); ++i) {
            RowShape& row = rows[i];
            const std::vector<int64_t>& energies = layoutRows[i].energies;
            // A row no state reaches short of full energy solves none.
            row.least = energies.empty() ? kFullScale : energies.front();
            row.most = energies.empty() ? kFullScale - 1 : energies.back();
            row.read = std::max(row.read, row.most);
            row.landing = std::min(i + 1, layoutRows.size() - 1);
            int64_t gain = 0;
            for (const Move& move : layoutRows[i].moves)
                if (move.chance < kFullScale) gain = std::max(gain, Gain(move));
            rows[row.landing].read = std::max(rows[row.landing].read, row.most + gain);
        }
        for (RowShape& row : rows) row.span = static_cast<std::size_t>(row.read - row.least + 1);
    }

    // The steps of gold it holds: the ring's and what follows a success.
    double Held() const {
        double held = static_cast<double>(end);
        for (const RowShape& row : rows)
            held += static_cast<double>(row.span) * static_cast<double>(ring);
        return held;
    }
};

// A row's chances in the ring. With h steps left only the energies below
// `Active(h)` are weighed: from there on every state is certain, or holds less
// gold than h (BudgetLayout's band) so that no state reads it, and it reads 1.
struct DenseRow {
    RowShape shape;
    std::vector<double> slots;
    std::vector<int64_t> weighed;     // Weighed
    std::vector<std::size_t> active;  // by slot: the states its last step weighed
    std::size_t Active(int64_t h) const {
        return static_cast<std::size_t>(
            std::partition_point(weighed.begin(), weighed.end(),
                                 [h](int64_t end) { return end > h; }) -
            weighed.begin());
    }
};

class Sweep {
public:
    Sweep(const BudgetLayout& layout, const Outlook& following)
        : m_layout(layout), m_shape(layout) {
        // A success reads what follows it with at least the cheapest attempt paid.
        for (int64_t x = 0; x < m_shape.end - m_shape.cheapest; ++x)
            m_following.push_back(following.ChanceAt(x));
        const std::vector<Row>& rows = layout.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            DenseRow row;
            row.shape = m_shape.rows[i];
            row.slots.assign(m_shape.ring * row.shape.span, 1.0);
            row.active.assign(m_shape.ring, 0);
            row.weighed = Weighed(rows[i]);
            m_rows.push_back(std::move(row));
        }
    }

    Outlook Solve() {
        const BudgetLayout::Cell& start = m_layout.Rows().front().cells.front();
        Outlook outlook;
        outlook.first = start.first;
        outlook.sure = start.sure;
        outlook.policy = start.sure;
        outlook.policyGold = start.policyGold;
        for (int64_t from = 0; from < m_shape.end; from += m_shape.block) {
            const int64_t to = std::min(from + m_shape.block, m_shape.end);
            for (std::size_t i = 0; i < m_rows.size(); ++i) SolveRow(i, from, to);
            for (int64_t h = std::max(from, start.first); h < to; ++h)
                outlook.chance.push_back(Slot(m_rows.front(), h)[0]);
        }
        outlook.gold.assign(outlook.chance.size(), 0.0);
        return outlook;
    }

private:
    double* Slot(DenseRow& row, int64_t h) {
        return row.slots.data() + static_cast<std::size_t>(h) % m_shape.ring * row.shape.span;
    }

    double FullChance(int64_t h) const {
        return h >= m_shape.fullSteps
                   ? m_following[static_cast<std::size_t>(h - m_shape.fullSteps)]
                   : 0.0;
    }

    void SolveRow(std::size_t index, int64_t from, int64_t to) {
        DenseRow& row = m_rows[index];
        DenseRow& landing = m_rows[row.shape.landing];
        const std::vector<Move>& moves = m_layout.Rows()[index].moves;
        const RowShape& shape = row.shape;
        const auto full = static_cast<std::size_t>(std::max(kFullScale - shape.least, int64_t{0}));
        std::vector<std::size_t>& active = m_active;
        active.clear();
        for (int64_t h = from; h < to; ++h) {
            double* slot = Slot(row, h);
            // Of what lies past the active states, only what the slot's last
            // step weighed is not 1 already.
            active.push_back(row.Active(h));
            std::size_t& last = row.active[static_cast<std::size_t>(h) % m_shape.ring];
            std::fill(slot + active.back(), slot + std::max(last, active.back()), 1.0);
            last = active.back();
            std::fill(slot + std::min(full, shape.span), slot + shape.span, FullChance(h));
        }
        for (std::size_t block = 0; block < active.front(); block += kEnergyBlock)
            for (int64_t h = from; h < to; ++h) {
                const std::size_t weighed = active[static_cast<std::size_t>(h - from)];
                if (block >= weighed) break;
                double certain = 0.0;
                m_reads.clear();
                for (const Move& move : moves) {
                    if (move.steps > h) break;
                    const double success = m_following[static_cast<std::size_t>(h - move.steps)];
                    if (move.chance >= kFullScale) {
                        certain = std::max(certain, success);
                        continue;
                    }
                    const int64_t shift = shape.least + Gain(move) - landing.shape.least;
                    m_reads.push_back({Slot(landing, h - move.steps) + block + shift,
                                       move.success * success, move.failure});
                }
                const std::size_t count = std::min<std::size_t>(kEnergyBlock, weighed - block);
                MaxOfMoves(Slot(row, h) + block, count, certain, m_reads.data(), m_reads.size());
            }
    }

    const BudgetLayout& m_layout;
    Shape m_shape;
    std::vector<double> m_following;
    std::vector<DenseRow> m_rows;
    std::vector<std::size_t> m_active;  // a row's Active for each step of a block
    std::vector<MoveRead> m_reads;
};

}  // namespace

bool HighFigureFits(const BudgetLayout& layout, int64_t mostSteps) {
    if (layout.Grid().roundUp) return false;
    for (const Row& row : layout.Rows())
        for (const Move& move : row.moves)
            if (move.steps < 1) return false;
    return layout.Rows().empty() || Shape(layout).Held() <= static_cast<double>(mostSteps);
}

double HighFigureWork(const BudgetLayout& layout) {
    double work = 0.0;
    for (const Row& row : layout.Rows())
        for (int64_t end : Weighed(row))
            work += static_cast<double>(end) * static_cast<double>(row.moves.size() + 1);
    return work;
}

Outlook HighFigureOutlook(const BudgetLayout& layout, const Outlook& following) {
    if (layout.Rows().empty()) {
        // From full energy: the certain attempt.
        const BudgetLayout::Cell& full = layout.Full();
        const int64_t steps = layout.Grid().Steps(layout.FullGold());
        Outlook outlook;
        outlook.first = full.first;
        outlook.sure = full.sure;
        outlook.policy = full.sure;
        for (int64_t h = full.first; h < std::min(full.held, full.sure); ++h)
            outlook.chance.push_back(following.ChanceAt(h - steps));
        outlook.gold.assign(outlook.chance.size(), 0.0);
        return outlook;
    }
    return Sweep(layout, following).Solve();
}

}  // namespace reinforce::analysis
