// The max-chance plan played out with the page's rules and its draw, many
// times over from a fixed seed, asking the plan again before every attempt,
// as the tool is asked.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BudgetFixtures.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"
#include "reinforce/budget/MaxChancePlan.h"

namespace reinforce::analysis {
namespace {

constexpr int kRuns = 20000;
constexpr double kZ = 5.0;  // standard errors allowed, as for the odds

struct Played {
    bool reached = false;
    int64_t spent = 0;
};

// The plan from each state a play reaches, solved from there for the gold
// played with, once a state (the start's is the plan played), and its step
// once for each gold left there.
class Replans {
public:
    Replans(const MaxChancePlan& start, int64_t budget) : m_start(start), m_budget(budget) {}

    PlanStep At(const LevelState& state, int64_t left) {
        std::size_t at = 0;
        while (at < m_states.size() && !(m_states[at].state == state)) ++at;
        if (at == m_states.size()) m_states.push_back({state, PlanFrom(state), {}});
        State& known = m_states[at];
        const MaxChancePlan& plan = known.later ? *known.later : m_start;
        const auto step = known.steps.try_emplace(left);
        if (step.second) step.first->second = plan.FirstStep(left);
        return step.first->second;
    }

private:
    struct State {
        LevelState state;
        std::unique_ptr<MaxChancePlan> later;  // none for the start
        std::map<int64_t, PlanStep> steps;     // by gold left
    };

    std::unique_ptr<MaxChancePlan> PlanFrom(const LevelState& state) const {
        BudgetRequest request = m_start.Request();
        if (state == request.range.first.state) return nullptr;
        request.range.first.state = state;
        request.maxBudget = m_budget;
        return std::make_unique<MaxChancePlan>(request);
    }

    const MaxChancePlan& m_start;
    int64_t m_budget;
    std::vector<State> m_states;
};

// Charges each attempt the plan asks for, draws against its chance, and on a
// success moves to the next level as the page does (special material off).
Played PlayWithin(Mt19937& engine, Replans& plan, const BudgetRequest& request, int64_t budget) {
    LevelState state = request.range.first.state;
    int64_t left = budget;
    while (state.level < request.range.toLevel) {
        const PlanStep step = plan.At(state, left);
        if (!step.attempt) return {false, budget - left};
        if (step.special != state.special) {
            state.special = step.special;
            state.baseRate = BaseRateAfterSpecialToggle(state.baseRate, step.special);
        }
        const int level = state.level;
        const int64_t cost = AttemptCost(request.range.first.gearSelection, level,
                                         request.range.first.prices, step.counts, state.special);
        EXPECT_LE(cost, left) << "an attempt the gold left cannot pay";
        left -= cost;
        const int64_t chance =
            SuccessChance(state.artisanEnergy, state.baseRate, SolarBonus(level, step.counts));
        if (DrawUniform(engine, 0, 9999) < chance) {
            state = FreshLevelState(level + 1, false);
        } else {
            state.artisanEnergy = EnergyAfterFailure(state.artisanEnergy, chance);
            state.baseRate = BaseRateAfterFailure(state.baseRate, level);
        }
    }
    return {true, budget - left};
}

TEST(BudgetMonteCarlo, PlayedPlanReachesTheTargetAsOftenAsSolved) {
    BudgetRequest tens = Budget(FreshLevelState(9, false), 10, RoundPrices(), kArmour);
    tens.goldGrid = 10;
    // Where the grid is exact the played plan is the solved one; elsewhere the
    // gold left for real may exceed the grid's, so it can only do better.
    const struct {
        const char* name;
        BudgetRequest request;
        double share;  // of the gold that makes the target certain
    } cases[] = {
        {"+6 to +8", Budget(FreshLevelState(6, false), 8), 0.85},
        {"+9 armour, exact in tens", tens, 0.4},
        {"+15 from midway", Budget(Midway(15, 2, 2500, true), 16), 0.5},
        {"+18", Budget(FreshLevelState(18, false), 19), 0.3},
    };
    Mt19937 engine(20261216u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaxChancePlan plan(c.request);
        const auto budget = static_cast<int64_t>(static_cast<double>(plan.SureBudget()) * c.share);
        const ChanceBound chance = plan.FirstStep(budget).chance;  // the played plan's own
        ASSERT_GT(chance.low, 0.1);  // a budget that leaves the plan choices to make
        ASSERT_LT(chance.high, 0.99);
        Replans replans(plan, budget);
        int reached = 0;
        double spent = 0.0;
        double squares = 0.0;
        for (int run = 0; run < kRuns; ++run) {
            const Played played = PlayWithin(engine, replans, c.request, budget);
            reached += played.reached;
            spent += static_cast<double>(played.spent);
            squares += static_cast<double>(played.spent) * static_cast<double>(played.spent);
        }
        const double observed = static_cast<double>(reached) / kRuns;
        const double error = std::sqrt(chance.low * (1.0 - chance.low) / kRuns) * kZ + 1.0 / kRuns;
        EXPECT_GE(observed, chance.low - error);
        EXPECT_LE(observed, chance.high + error);
        if (!plan.Exact()) continue;
        EXPECT_NEAR(observed, chance.low, error);
        const double mean = spent / kRuns;
        const double deviation = std::sqrt(std::max(0.0, squares / kRuns - mean * mean));
        EXPECT_NEAR(mean, plan.ExpectedGold(budget).value(),
                    kZ * deviation / std::sqrt(kRuns) + 1.0);
    }
}

}  // namespace
}  // namespace reinforce::analysis
