#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/Saturating.h"
#include "reinforce/budget/BudgetOutlook.h"
#include "reinforce/odds/OddsTypes.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {

// The states of one level of a budget solve on a gold grid, from a start state,
// and the gold each of them holds, with what follows a success given by the
// band of `following` (its first, sure, policy and policyGold). A state is (failures,
// energy, gold left): the failures fix the base rate, which settles after a
// few, so the states are rows by failures until then and one settled row for
// the rest, and in each row the energies it can be entered with. A failing
// attempt lands in the row after its own (the settled row in itself) at the
// energy the failure leaves, or at full energy. Each state holds only the gold
// between certain failure and the least-expected-gold policy fitting on every
// path (its band), and of that no more than `top` steps less the least gold
// that reaches it from the start. Where the grid rounds costs down (the high
// figure, which weighs no gold) the band ends at certain success.
//
// Energy may be counted in steps of its own too (`energyStep`, dividing full
// energy), rounded the way the grid rounds gold: down where costs round up, so
// a plan solved on it never counts on energy it lacks; up where they round
// down, so no plan is missed. Each failure then adds its energy so rounded, and a row
// holds that many times fewer states; more energy never lowers a chance.
class BudgetLayout {
public:
    // An attempt a row can make.
    struct Move {
        SolarCounts counts;
        int64_t chance = 0;  // bp
        int64_t gold = 0;
        int64_t steps = 0;  // the gold on the grid
        double success = 0.0;
        double failure = 0.0;
        // The energy a failure adds on the energy's steps: the same from
        // every energy on them short of full.
        int64_t energyGain = 0;
    };
    // A state's band [first, policy), held up to `held`: certain from `sure`
    // on; from `policy` on the least-expected-gold policy fits on every path,
    // making `policyMove` and spending `policyGold` on average.
    struct Cell {
        int64_t least = kInt64Max;  // the least gold that reaches it, in steps rounded down
        int64_t first = 0;
        int64_t held = 0;
        int64_t sure = 0;
        int64_t policy = 0;
        double policyGold = 0.0;
        uint16_t policyMove = 0;
    };
    struct Row {
        int64_t baseRate = 0;
        std::vector<Move> moves;        // by cost, each dearer one with a better chance
        std::vector<int64_t> energies;  // that the row can be entered with, rising
        // By energy from the least: its place in `energies`, or -1.
        std::vector<int32_t> places;
        std::vector<Cell> cells;  // one for each energy
        // The place of an energy the row holds.
        std::size_t IndexOf(int64_t energy) const {
            return static_cast<std::size_t>(
                places[static_cast<std::size_t>(energy - energies.front())]);
        }
        bool Holds(int64_t energy) const {
            return !energies.empty() && energy >= energies.front() && energy <= energies.back() &&
                   places[static_cast<std::size_t>(energy - energies.front())] >= 0;
        }
    };
    // Where a failing move lands: a state of a row, or full energy.
    struct Landing {
        const Cell* cell = nullptr;
        bool full = false;
        std::size_t row = 0;
        std::size_t index = 0;
    };

    BudgetLayout(int gearSelection, const LevelState& start, const Prices& prices,
                 const std::vector<SolarOption>& frontier, GoldGrid grid, const Outlook& following,
                 int64_t top, int64_t energyStep = 1);

    // The work of solving the level's chances on this layout, in moves weighed
    // for a step of gold: each state's moves over the steps it holds below
    // certainty, the keeping of those steps and the laying out of its moves.
    // The gold the plan weighs beyond certainty is not counted, so that the
    // grids the chances are solved on do not depend on it.
    double Work() const;
    // Of that, the laying out.
    double LayingOutWork() const;

    // The gold left after an attempt at which the states read what follows a
    // success, [least, most).
    std::pair<int64_t, int64_t> FollowingReads() const;
    // The steps of gold a solve on it holds: what follows a success over
    // FollowingReads, and each state's band.
    int64_t HeldSteps() const;

    Landing LandingOf(std::size_t rowIndex, int64_t energy, const Move& move) const;
    // The energy a failing move leaves from one on the energy's steps.
    int64_t EnergyAfter(int64_t energy, const Move& move) const {
        return std::min(energy + move.energyGain, kFullScale);
    }
    // An energy on the energy's steps, rounded the grid's way.
    int64_t EnergyOnSteps(int64_t energy) const;
    // The row holding a state, if the start can lead there.
    std::optional<std::size_t> RowOf(int64_t baseRate, int64_t artisanEnergy) const;

    // Its energy on the energy's steps.
    const LevelState& Start() const { return m_start; }
    GoldGrid Grid() const { return m_grid; }
    // The gold steps held: up to the largest budget asked about.
    int64_t Top() const { return m_top; }
    int64_t EnergyStep() const { return m_energyStep; }
    // By failures; the last one is the settled row. None from full energy.
    const std::vector<Row>& Rows() const { return m_rows; }
    // A certain attempt, without solar material, and its gold.
    const Cell& Full() const { return m_full; }
    int64_t FullGold() const { return m_fullGold; }

private:
    void Build(int gearSelection, const Prices& prices, const std::vector<SolarOption>& frontier);
    void Reach();
    void Cheapest();
    void Band(std::size_t rowIndex);
    // The reads of FollowingReads for states held up to `end(cell)`.
    template <class End>
    std::pair<int64_t, int64_t> ReadsUpTo(const End& end) const;

    LevelState m_start;
    GoldGrid m_grid;
    int64_t m_top = 0;
    int64_t m_energyStep = 1;
    // The band of what follows a success.
    int64_t m_followingFirst = 0;
    int64_t m_followingSure = 0;
    int64_t m_followingPolicy = 0;
    double m_followingPolicyGold = 0.0;
    std::vector<Row> m_rows;
    Cell m_full;
    int64_t m_fullGold = 0;
};

}  // namespace reinforce::analysis
