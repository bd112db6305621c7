#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/Saturating.h"
#include "reinforce/analysis/BudgetOutlook.h"
#include "reinforce/analysis/OddsTypes.h"
#include "reinforce/analysis/SolarFrontier.h"

namespace reinforce::analysis {

// A state's answer: the chance from it, the gold the plan spends from it on
// average, and the counts of the next attempt (none when no attempt can reach
// the target any more).
struct StateAnswer {
    double chance = 0.0;
    double gold = 0.0;
    std::optional<SolarCounts> counts;
};

// One level of the max-chance plan on a gold grid, from a start state, with
// what follows its success given by `next`. A state is (failures, energy, gold
// left): the failures fix the base rate, which settles after a few, so the
// states are rows by failures until then and one settled row for the rest, and
// in each row the energies it can reach. Each state holds only the gold between
// certain failure and certain success, and keeps only its choices once the
// states before it are solved: from a state the plan is one sequence of
// attempts until a success, so its chance is summed along it. The special
// material stays as the start state has it. Throws std::invalid_argument when
// the choices would take more than kMaxBudgetCells steps of gold.
class BudgetLevel {
public:
    // Values are held for gold left below `top` steps.
    BudgetLevel(int gearSelection, const LevelState& start, const Prices& prices, GoldGrid grid,
                const Outlook& next, int64_t top);

    // The work of solving the level on a grid, in moves weighed for a step of
    // gold, without solving it: each state's moves over the steps it holds,
    // the keeping of those steps and the laying out of its moves, with `next`
    // giving only the band of what follows a success.
    static double Work(int gearSelection, const LevelState& start, const Prices& prices,
                       const std::vector<SolarOption>& frontier, GoldGrid grid, const Outlook& next,
                       int64_t top);

    Outlook StartOutlook() const;

    // The answer at a state the solve covers, with h steps of gold left; nothing
    // for a state it does not reach, or with more gold than the start can leave there.
    std::optional<StateAnswer> At(int64_t baseRate, int64_t artisanEnergy, int64_t h) const;

private:
    struct Move {
        SolarCounts counts;
        int64_t chance = 0;  // bp
        int64_t gold = 0;
        int64_t steps = 0;  // the gold on the grid
        double success = 0.0;
        double failure = 0.0;
    };
    // A state's band [first, sure), held up to `held`, and where its choices
    // start in its row's.
    struct Cell {
        int64_t least = kInt64Max;  // the least gold that reaches it, in steps rounded down
        int64_t first = 0;
        int64_t held = 0;
        int64_t sure = 0;
        std::size_t offset = 0;
        double sureGold = 0.0;
        uint16_t sureMove = 0;  // the move of least worst-case gold
    };
    // A state's values over its band while the states before it are solved.
    struct Values {
        std::vector<double> chance;
        std::vector<double> gold;
    };
    struct Row {
        int64_t baseRate = 0;
        std::vector<Move> moves;        // by cost, each dearer one with a better chance
        std::vector<int64_t> energies;  // that the row can be entered with, rising
        std::vector<int32_t> places;    // by energy: its place in `energies`, or -1
        std::vector<Cell> cells;        // one for each energy
        std::vector<Values> values;
        std::vector<uint16_t> choice;  // the move taken, or kStop
        std::size_t IndexOf(int64_t energy) const {
            return static_cast<std::size_t>(places[static_cast<std::size_t>(energy)]);
        }
    };
    // A state as the moves into it read it.
    struct View {
        int64_t first = 0;
        int64_t held = 0;
        int64_t sure = 0;
        const double* chance = nullptr;
        const double* gold = nullptr;
        double sureGold = 0.0;
        double ChanceAt(int64_t h) const;
        double GoldAt(int64_t h) const;
    };
    // Where a failing move leads: a row and one of its states, or full energy.
    struct Landing {
        const Row* pRow = nullptr;
        std::size_t index = 0;
        const Cell* pCell = nullptr;
    };

    BudgetLevel(int gearSelection, const LevelState& start, const Prices& prices,
                const std::vector<SolarOption>& frontier, GoldGrid grid, const Outlook& next,
                int64_t top, bool solve);
    void Build(int gearSelection, const Prices& prices, const std::vector<SolarOption>& frontier);
    void Reach();
    void Cheapest();
    Landing LandingOf(std::size_t rowIndex, int64_t energy, const Move& move) const;
    View ViewOf(const Landing& landing) const;
    void Band(std::size_t rowIndex);
    std::pair<int64_t, int64_t> NextReads() const;
    void Allocate();
    void Solve(std::size_t rowIndex);
    void SolveCell(std::size_t rowIndex, std::size_t index);
    std::optional<std::size_t> RowOf(int64_t baseRate, int64_t artisanEnergy) const;

    LevelState m_start;
    GoldGrid m_grid;
    bool m_bGold = true;  // the plan itself needs its gold; the high figure does not
    int64_t m_nTop = 0;
    Outlook m_next;
    std::vector<Row> m_vecRows;  // by failures; the last one is the settled row
    Cell m_full;                 // a certain attempt, without solar material
    int64_t m_nFullGold = 0;
    std::vector<double> m_vecFullGold;  // from full energy, over the next level's band
    // m_next for every h the moves read (NextReads), from m_nNextBase.
    int64_t m_nNextBase = 0;
    std::vector<double> m_vecNextChance;
    std::vector<double> m_vecNextGold;
    // One state's work space: the best move for each gold left, and where each
    // move's failure leads.
    std::vector<double> m_vecTaken;
    std::vector<View> m_vecViews;
};

inline constexpr int64_t kMaxBudgetCells = 200'000'000;

}  // namespace reinforce::analysis
