#include "reinforce/analysis/MaxChancePlan.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/analysis/BudgetOdds.h"
#include "reinforce/analysis/LevelOdds.h"

namespace reinforce::analysis {

namespace {

// Moves a solve may weigh, times the gold steps they are weighed over, for each
// level up to ten: one level then takes a sixth of a second or so on the
// machines this was measured on.
constexpr double kWorkPerLevel = 3e7;
constexpr int kMostLevelsOfWork = 10;

bool IsFresh(const LevelState& state) {
    return state.artisanEnergy == 0 &&
           state.baseRate == FreshLevelState(state.level, state.special).baseRate;
}

void RequireBudget(int64_t budget) {
    if (const std::string problem = CheckBudget(budget); !problem.empty())
        throw std::invalid_argument(problem);
}

// The states a level can start from: as it stands, and where the plan may
// switch the special material and the page allows it, switched.
std::vector<LevelState> WaysFrom(const LevelState& state, bool maySwitch) {
    std::vector<LevelState> ways{state};
    if (maySwitch && state.level <= kSpecialMaterialMaxLevel) {
        LevelState switched = state;
        switched.special = !state.special;
        switched.baseRate = BaseRateAfterSpecialToggle(state.baseRate, switched.special);
        ways.push_back(switched);
    }
    return ways;
}

int64_t DistinctSteps(const std::vector<int64_t>& golds, int64_t width) {
    int64_t count = 0;
    int64_t last = -1;
    for (int64_t gold : golds) {
        const int64_t steps = GoldGrid{width, true}.Steps(gold);
        count += steps != last;
        last = steps;
    }
    return count;
}

// The work of solving the shapes on a grid: each state weighs up each move
// over about half the gold up to certainty.
double Work(const std::vector<LevelShape>& shapes, int64_t gold, int64_t width, int models) {
    const double band = static_cast<double>(gold / width) / 2.0 + 1.0;
    double work = 0.0;
    for (const LevelShape& shape : shapes)
        for (const LevelShape::RowShape& row : shape.rows)
            work += static_cast<double>(row.states) *
                    static_cast<double>(DistinctSteps(row.golds, width)) * band;
    return work * models;
}

}  // namespace

MaxChancePlan::MaxChancePlan(const BudgetRequest& request) : m_request(request) {
    if (const std::string problem = CheckBudgetRequest(request); !problem.empty())
        throw std::invalid_argument(problem);
    ChooseGrid();
    m_nTop = request.maxBudget ? *request.maxBudget / m_nGridWidth + 1 : kInt64Max;
    const int first = request.start.level;
    for (bool roundUp : {true, false}) {
        if (!roundUp && m_bExact) break;
        const GoldGrid grid{m_nGridWidth, roundUp};
        std::vector<Outlook>& fresh = roundUp ? m_vecLowFresh : m_vecHighFresh;
        fresh.assign(static_cast<std::size_t>(request.targetLevel - first), Outlook{});
        fresh.back() = TargetReached();
        for (int level = request.targetLevel - 1; level > first; --level) {
            const Outlook& next = fresh[static_cast<std::size_t>(level - first)];
            std::vector<Outlook> ways;
            for (const LevelState& way : WaysFrom(FreshLevelState(level, false), true))
                ways.push_back(
                    BudgetLevel(request.gearSelection, way, request.prices, grid, next, m_nTop)
                        .StartOutlook());
            fresh[static_cast<std::size_t>(level - first - 1)] = BestOf(ways, m_nTop);
        }
    }
    m_first = SolveLevel(request.start, true);
}

void MaxChancePlan::ChooseGrid() {
    const int first = m_request.start.level;
    std::vector<LevelShape> shapes;
    int64_t sureGold = 0;
    for (int level = m_request.targetLevel - 1; level >= first; --level) {
        const bool atStart = level == first;
        int64_t least = kInt64Max;
        for (const LevelState& way :
             WaysFrom(atStart ? m_request.start : FreshLevelState(level, false), true)) {
            shapes.push_back(
                BudgetLevel::Measure(m_request.gearSelection, way, m_request.prices, sureGold));
            least = std::min(least, shapes.back().sureGold);
        }
        sureGold = least;
    }
    int64_t common = 0;
    for (const LevelShape& shape : shapes)
        for (int64_t gold : shape.golds) common = std::gcd(common, gold);

    const int64_t asked = std::min(sureGold, m_request.maxBudget.value_or(kInt64Max));
    const double limit = kWorkPerLevel * std::min(m_request.targetLevel - first, kMostLevelsOfWork);
    if (m_request.goldGrid > 0) {
        m_nGridWidth = m_request.goldGrid;
    } else if (common > 0 && Work(shapes, asked, common, 1) <= limit) {
        m_nGridWidth = common;
    } else {
        m_nGridWidth = 1;
        while (Work(shapes, asked, m_nGridWidth, 2) > limit)
            m_nGridWidth = std::max(m_nGridWidth + 1, m_nGridWidth + m_nGridWidth / 8);
    }
    m_bExact = common % m_nGridWidth == 0;
}

MaxChancePlan::LevelSolve MaxChancePlan::SolveLevel(const LevelState& state, bool maySwitch) const {
    LevelSolve solve;
    solve.ways = WaysFrom(state, maySwitch);
    const auto next = static_cast<std::size_t>(state.level - m_request.start.level);
    for (const LevelState& way : solve.ways) {
        solve.low.emplace_back(m_request.gearSelection, way, m_request.prices,
                               GoldGrid{m_nGridWidth, true}, m_vecLowFresh[next], m_nTop);
        solve.lowOutlooks.push_back(solve.low.back().StartOutlook());
        if (m_bExact) continue;
        solve.high.emplace_back(m_request.gearSelection, way, m_request.prices,
                                GoldGrid{m_nGridWidth, false}, m_vecHighFresh[next], m_nTop);
        solve.highOutlooks.push_back(solve.high.back().StartOutlook());
    }
    return solve;
}

std::optional<PlanStep> MaxChancePlan::LevelSolve::Answer(const LevelState& state, int64_t h,
                                                          bool exact) const {
    std::size_t way = 0;
    LevelState at = state;
    const bool atStart = state == ways.front();
    if (atStart) {
        way = WayAt(lowOutlooks, h);
        at = ways[way];
    } else {
        while (way < ways.size() && ways[way].special != state.special) ++way;
        if (way == ways.size()) return std::nullopt;
    }
    const std::optional<StateAnswer> plan = low[way].At(at.baseRate, at.artisanEnergy, h);
    if (!plan) return std::nullopt;
    PlanStep step;
    // From the start the solve's own figure; elsewhere the sum along the plan.
    const double lowChance = atStart ? lowOutlooks[way].ChanceAt(h) : plan->chance;
    step.chance = {lowChance, lowChance};
    if (!exact) {
        const std::optional<StateAnswer> bound =
            atStart ? StateAnswer{highOutlooks[WayAt(highOutlooks, h)].ChanceAt(h), {}}
                    : high[way].At(at.baseRate, at.artisanEnergy, h);
        if (!bound) return std::nullopt;
        step.chance.high = bound->chance;
    }
    step.attempt = plan->counts.has_value();
    step.counts = plan->counts.value_or(SolarCounts{});
    step.special = at.special;
    return step;
}

int64_t MaxChancePlan::Steps(int64_t gold) const {
    RequireBudget(gold);
    if (m_request.maxBudget && gold > *m_request.maxBudget)
        throw std::invalid_argument("the plan was solved for budgets up to " +
                                    std::to_string(*m_request.maxBudget));
    return gold / m_nGridWidth;
}

int64_t MaxChancePlan::SureBudget() const {
    int64_t sure = kInt64Max;
    for (const Outlook& way : m_first.lowOutlooks) sure = std::min(sure, way.sure);
    return SatMul(sure, m_nGridWidth);
}

ChanceBound MaxChancePlan::Chance(int64_t budget) const {
    return FirstStep(budget).chance;
}

std::vector<ChanceBound> MaxChancePlan::Curve(const std::vector<int64_t>& budgets) const {
    std::vector<ChanceBound> curve;
    for (int64_t budget : budgets) curve.push_back(Chance(budget));
    return curve;
}

PlanStep MaxChancePlan::FirstStep(int64_t budget) const {
    return *m_first.Answer(m_request.start, Steps(budget), m_bExact);
}

double MaxChancePlan::ExpectedGold(int64_t budget) const {
    const int64_t h = Steps(budget);
    return m_first.lowOutlooks[WayAt(m_first.lowOutlooks, h)].GoldAt(h);
}

PlanStep MaxChancePlan::StepFrom(const LevelState& state, int64_t goldLeft) {
    const int64_t h = Steps(goldLeft);
    if (state.level == m_request.targetLevel) {
        PlanStep reached;
        reached.chance = {1.0, 1.0};
        reached.special = state.special;
        return reached;
    }
    if (state.level < m_request.start.level || state.level > m_request.targetLevel)
        throw std::invalid_argument("the state must be from +" +
                                    std::to_string(m_request.start.level) + " to +" +
                                    std::to_string(m_request.targetLevel));
    const LevelRequest single{m_request.gearSelection, state, m_request.prices, {}};
    if (const std::string problem = CheckLevelRequest(single); !problem.empty())
        throw std::invalid_argument(problem);
    if (state.level == m_request.start.level)
        if (const std::optional<PlanStep> step = m_first.Answer(state, h, m_bExact)) return *step;
    if (m_cached && m_cached->ways.front().level == state.level)
        if (const std::optional<PlanStep> step = m_cached->Answer(state, h, m_bExact)) return *step;
    m_cached = SolveLevel(state, IsFresh(state));
    return *m_cached->Answer(state, h, m_bExact);
}

}  // namespace reinforce::analysis
