#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reinforce/budget/BudgetLayout.h"
#include "reinforce/budget/BudgetOutlook.h"
#include "reinforce/odds/OddsTypes.h"

namespace reinforce::analysis {

// A state's answer: the chance from it, the gold the plan spends from it on
// average, and the counts of the attempt to make there (none when no attempt
// can reach the target any more).
struct StateAnswer {
    double chance = 0.0;
    double gold = 0.0;
    std::optional<SolarCounts> counts;
};

// One level of the max-chance plan solved over its layout (BudgetLayout), from
// a start state, with what follows a success given by `following`. Each state
// keeps only its choices once the states before it are solved: from a state
// the plan is one sequence of attempts until a success, so its chance is
// summed along it. Of moves with the same chance (SameChance) the plan's own
// figure (costs rounded up) takes the one of least expected gold, certain
// ones included: past certainty each state holds its gold until the
// least-expected-gold policy fits on every path (BudgetLayout). The special
// material stays as the start state has it. Throws std::invalid_argument when
// the choices would take more than `mostSteps` steps of gold.
class BudgetLevel {
public:
    // Values are held for gold left below `top` steps; energy is counted in
    // `energyStep`s (BudgetLayout).
    BudgetLevel(int gearSelection, const LevelState& start, const Prices& prices, GoldGrid grid,
                const Outlook& following, int64_t top, int64_t mostSteps, int64_t energyStep = 1);

    Outlook StartOutlook() const;

    // The answer at a state the solve covers (its energy taken on the energy's
    // steps), with h steps of gold left; nothing for a state it does not
    // reach, or with more gold than the start can leave there.
    std::optional<StateAnswer> At(int64_t baseRate, int64_t artisanEnergy, int64_t h) const;

private:
    using Cell = BudgetLayout::Cell;
    using Landing = BudgetLayout::Landing;
    using Move = BudgetLayout::Move;
    using Row = BudgetLayout::Row;

    // A state's values over its band while the states before it are solved.
    struct Values {
        std::vector<double> chance;
        std::vector<double> gold;
    };
    // What the solve keeps of a row: each state's values and, from its
    // offset, its choices.
    struct RowValues {
        std::vector<std::size_t> offsets;
        std::vector<Values> values;
        std::vector<uint16_t> choice;  // the move taken, or kStop
    };
    // A state as the moves into it read it.
    struct View {
        int64_t first = 0;
        int64_t held = 0;
        int64_t sure = 0;
        int64_t policy = 0;
        const double* chance = nullptr;
        const double* gold = nullptr;
        double policyGold = 0.0;
        double ChanceAt(int64_t h) const;
        double GoldAt(int64_t h) const;
    };

    View ViewOf(const Landing& landing) const;
    View FullView() const;
    void Allocate(int64_t mostSteps);
    void Solve(std::size_t rowIndex);
    void SolveCell(std::size_t rowIndex, std::size_t index);

    BudgetLayout m_layout;
    bool m_gold = true;  // the plan itself needs its gold; the high figure does not
    Outlook m_following;
    std::vector<RowValues> m_rows;   // one for each of the layout's rows
    std::vector<double> m_fullGold;  // from full energy, over the following level's band
    // m_following for every h the moves read (FollowingReads), from m_followingBase.
    int64_t m_followingBase = 0;
    std::vector<double> m_followingChance;
    std::vector<double> m_followingGold;
    // One state's work space: the move taken for each gold left (a double,
    // for the vectors that weigh the moves).
    std::vector<double> m_taken;
};

}  // namespace reinforce::analysis
