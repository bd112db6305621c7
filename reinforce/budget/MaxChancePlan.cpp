#include "reinforce/budget/MaxChancePlan.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "reinforce/Saturating.h"
#include "reinforce/budget/DenseFigure.h"
#include "reinforce/budget/FixedPlans.h"
#include "reinforce/budget/LevelGrids.h"
#include "reinforce/kernels/SameChance.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {

namespace {

// The high figure's work, where it is solved alone, times what one rounding
// of the plan takes: the plan's thread, and any core left, then help with it
// (SpareHands). Its rounding is paid about once an attempt, so the more levels,
// the wider it is: from a single level's share up to the most at ten levels,
// as many as the plan's own work grows with.
constexpr double kLeastFigureShare = 1.35;
constexpr double kMostFigureShare = 4.0;
constexpr int kLevelsToTheMostShare = 10;

double LentFigureShare(int paidLevels) {
    const double more =
        static_cast<double>(std::clamp(paidLevels - 1, 0, kLevelsToTheMostShare - 1)) /
        (kLevelsToTheMostShare - 1);
    return kLeastFigureShare + more * (kMostFigureShare - kLeastFigureShare);
}

// The threads that lend the high figure a hand beside the plan's: the cores
// less the plan's and the figure's own, three at the most. Each figure takes
// as many as its work is worth (DenseFigure), the others sleep. A chain of
// levels keeps five hands (these, the figure's and the plan's once it is
// solved) busy; more shorten it a little and cost more in each other's
// memory than they save.
constexpr int kMostHelpers = 3;

int SpareCores() {
    return std::clamp(SpareHands::Cores() - 2, 0, kMostHelpers);
}

void RequireBudget(int64_t budget) {
    if (std::optional<BudgetRefusal> refusal = RefuseBudget(budget)) throw BudgetRefused(*refusal);
}

}  // namespace

// The states a level can start from: as it stands, and where the plan may
// switch the special material and the page allows it, switched; where the
// request keeps the special material, a later level's fresh start with it on
// where the page allows it, and nothing switched.
std::vector<LevelState> MaxChancePlan::WaysFrom(const LevelState& state, bool maySwitch) const {
    if (m_request.range.special)
        return {maySwitch && state.level > m_request.range.first.state.level
                    ? FreshLevelState(state.level, true)
                    : state};
    std::vector<LevelState> ways{state};
    if (maySwitch && SpecialMaterialAllowed(state.level)) ways.push_back(SpecialSwitched(state));
    return ways;
}

MaxChancePlan::MaxChancePlan(const BudgetRequest& request) : MaxChancePlan(request, {}) {}

MaxChancePlan::MaxChancePlan(const BudgetRequest& request, std::vector<int64_t> gridWidths)
    : MaxChancePlan(request, std::move(gridWidths), {}, {}) {}

// Whatever ends the solve early stops the figures' threads and waits for
// them, for they read this plan: the threads go first.
struct MaxChancePlan::Solving {
    explicit Solving(const SolveHooks& solveHooks) : hooks(solveHooks) {}

    // Tells the hooks the share solved; throws SolveCancelled once they cancel.
    void Report() const {
        if (hooks.progress) hooks.progress((solved + figuresSolved) / solves);
        if (hooks.cancelled && hooks.cancelled()) throw SolveCancelled();
    }

    const SolveHooks& hooks;
    double solves = 1.0;
    double solved = 0.0;
    std::atomic<int> figuresSolved = 0;
    // Chooses the figures' grids in the high figure's thread, where they are
    // not chosen before the solve; the plan's first level waits for them.
    std::function<void()> figureGrids;
    std::promise<void> figureGridsChosen;
    SpareHands hands;  // lent to the high figure where it is alone
    std::future<std::vector<DenseFigure>> high;
    std::future<std::vector<DenseFigure>> low;
    SolveThreads threads;
};

MaxChancePlan::MaxChancePlan(const BudgetRequest& request, std::vector<int64_t> gridWidths,
                             std::vector<FixedPlanOdds> fixed, const SolveHooks& hooks)
    : m_request(request), m_widths(std::move(gridWidths)), m_fixed(std::move(fixed)) {
    RequireWidths();
    Solving solving(hooks);
    solving.figureGrids = ChooseAllGrids(solving.threads);
    solving.solves = SolvesToReport();
    StartFigures(solving);
    SolveLaterLevels(solving);
    solving.figureGridsChosen.get_future().get();
    m_first = SolveLevel(request.range.first.state);
    ++solving.solved;
    GatherFigures(solving);
    if (m_fixed.empty()) m_fixed = FixedPlansFrom(request);
    if (hooks.progress) hooks.progress(1.0);
}

void MaxChancePlan::RequireWidths() const {
    if (std::optional<BudgetRefusal> refusal = RefuseBudgetRequest(m_request))
        throw BudgetRefused(*refusal);
    const int first = m_request.range.first.state.level;
    const auto levels = static_cast<std::size_t>(m_request.range.toLevel - first);
    if (!m_widths.empty() &&
        (m_widths.size() != levels || *std::min_element(m_widths.begin(), m_widths.end()) < 1))
        throw std::invalid_argument(
            "a grid width of at least 1 gold is needed for each level from +" +
            std::to_string(first) + " to +" + std::to_string(m_request.range.toLevel - 1));
}

// The figures' grids are chosen before the solve where the low figure may be
// solved apart on them, else in the high figure's thread while the plan is
// solved.
std::function<void()> MaxChancePlan::ChooseAllGrids(SolveThreads& threads) {
    std::function<void()> figureGrids = ChooseGrids(threads);
    if (figureGrids && m_request.figureEffort > 1.0) {
        std::exchange(figureGrids, {})();
        m_lowFigure = m_figureWidths != m_widths;
    }
    return figureGrids;
}

// Each level once for the plan and once for each figure solved apart, then
// the first level's ways.
double MaxChancePlan::SolvesToReport() const {
    const auto levels = static_cast<double>(m_widths.size());
    return levels * (1.0 + (m_exact ? 0.0 : 1.0) + (m_lowFigure ? 1.0 : 0.0)) + 1.0;
}

void MaxChancePlan::StartFigures(Solving& solving) {
    if (!solving.figureGrids) solving.figureGridsChosen.set_value();
    if (!m_exact)
        solving.high = solving.threads.Start([this, &solving] { return SolveHighFigure(solving); });
    if (m_lowFigure)
        solving.low = solving.threads.Start([this, &solving] {
            return SolveFigures(Pass::Low, solving.threads.Stopping(), solving.figuresSolved,
                                nullptr);
        });
    // Where the high figure is alone, the cores that the plan's thread and the
    // figure's leave free lend it a hand from the start.
    if (!m_exact && !m_lowFigure) solving.threads.Lend(solving.hands, SpareCores());
}

std::vector<DenseFigure> MaxChancePlan::SolveHighFigure(Solving& solving) {
    // Its lenders are done with it however it ends.
    const struct Closing {
        SpareHands& hands;
        ~Closing() { hands.Close(); }
    } closing{solving.hands};
    if (solving.figureGrids) {
        try {
            solving.figureGrids();
            solving.figureGridsChosen.set_value();
        } catch (...) {
            solving.figureGridsChosen.set_exception(std::current_exception());
            throw;
        }
    }
    return SolveFigures(Pass::High, solving.threads.Stopping(), solving.figuresSolved,
                        m_lowFigure ? nullptr : &solving.hands);
}

void MaxChancePlan::SolveLaterLevels(Solving& solving) {
    const int first = m_request.range.first.state.level;
    const LevelRequest& start = m_request.range.first;
    m_planFresh.assign(m_widths.size(), Outlook{});
    m_planFresh.back() = TargetReached();
    for (int level = m_request.range.toLevel - 1; level > first; --level) {
        const Outlook following = FollowingOutlook(level, Pass::Plan);
        std::vector<Outlook> ways;
        for (const LevelState& way : WaysFrom(FreshLevelState(level, false), true))
            ways.push_back(BudgetLevel(start.gearSelection, way, start.prices,
                                       GridAt(level, Pass::Plan), following,
                                       TopAt(level, Pass::Plan), m_request.mostSteps)
                               .StartOutlook());
        m_planFresh[IndexOf(level) - 1] = BestOf(ways, TopAt(level, Pass::Plan));
        ++solving.solved;
        solving.Report();
    }
}

void MaxChancePlan::GatherFigures(Solving& solving) {
    // On a single core this thread's hand would only take the figure's.
    if (solving.high.valid() && !m_lowFigure && SpareHands::Cores() > 1)
        solving.hands.Lend([&solving] { solving.Report(); });
    for (std::future<std::vector<DenseFigure>>* figures : {&solving.high, &solving.low})
        while (figures->valid() &&
               figures->wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            solving.Report();
    if (solving.high.valid())
        for (DenseFigure& figure : solving.high.get())
            m_first.highOutlooks.push_back(std::move(figure.outlook));
    if (solving.low.valid()) m_firstLow = solving.low.get();
}

// A level's figure from each of its ways, all laid out on the level's grid
// with what follows.
struct MaxChancePlan::FigureLayout {
    int64_t energyStep = 1;
    std::unique_ptr<BudgetLayout> layout;
    bool dense = false;
};

struct MaxChancePlan::FigureLevel {
    int level = 0;
    std::vector<LevelState> ways;
    bool firsts = false;
    Outlook following;
    std::vector<FigureLayout> laid;  // by way
    // Whether every way is solved densely, and the steps they hold so.
    bool chained = true;
    double held = 0.0;
};

std::vector<DenseFigure> MaxChancePlan::SolveFigures(Pass pass, const std::atomic<bool>& stop,
                                                     std::atomic<int>& solved, SpareHands* hands) {
    const int first = m_request.range.first.state.level;
    std::vector<Outlook>& fresh = pass == Pass::Low ? m_lowFresh : m_highFresh;
    fresh.assign(m_figureWidths.size(), Outlook{});
    fresh.back() = TargetReached();
    std::vector<FigureLevel> chain;
    double held = 0.0;
    for (int level = m_request.range.toLevel - 1; level >= first; --level) {
        // A chain is laid out whole before it is swept: a stop ends that too.
        if (stop) return {};
        const bool start = level == first;
        FigureLevel laid = LayOutFigures(
            level,
            WaysFrom(start ? m_request.range.first.state : FreshLevelState(level, false), true),
            pass, start && pass == Pass::Low,
            chain.empty() ? FollowingOutlook(level, pass) : FollowingBand(chain.back(), pass));
        const bool fits = laid.chained && laid.held <= static_cast<double>(m_request.mostSteps);
        if (!chain.empty() &&
            (!fits || held + laid.held > static_cast<double>(m_request.mostSteps))) {
            SolveChain(chain, pass, stop, solved, hands);
            // Stopped: the outlooks may be unfinished, and nothing will read them.
            if (stop) return {};
            chain.clear();
            held = 0.0;
            laid.following = FollowingOutlook(level, pass);
        }
        if (fits) {
            held += laid.held;
            chain.push_back(std::move(laid));
            continue;
        }
        std::vector<DenseFigure> figures = SolveFigureLevel(laid, pass, &stop, hands);
        if (stop) return {};
        if (start) return figures;
        KeepFigures(level, pass, figures);
        ++solved;
    }
    return SolveChain(chain, pass, stop, solved, hands);
}

MaxChancePlan::FigureLevel MaxChancePlan::LayOutFigures(int level, std::vector<LevelState> ways,
                                                        Pass pass, bool firsts,
                                                        Outlook following) const {
    const LevelRequest& start = m_request.range.first;
    FigureLevel figures{level, std::move(ways), firsts, std::move(following), {}, true, 0.0};
    const GoldGrid grid = GridAt(level, pass);
    for (const LevelState& state : figures.ways) {
        FigureLayout& figure = figures.laid.emplace_back();
        figure.energyStep = FigureEnergyStep(start.gearSelection, state, start.prices, grid.width);
        figure.layout = std::make_unique<BudgetLayout>(
            start.gearSelection, state, start.prices, SolarFrontier(level, start.prices), grid,
            figures.following, TopAt(level, pass), figure.energyStep);
        figure.dense = WorthSolvingDensely(*figure.layout, m_request.mostSteps);
        figures.chained = figures.chained && figure.dense;
        if (figure.dense) figures.held += DenseFigureHeld(*figure.layout);
    }
    return figures;
}

// As FollowingOutlook reads the best of the figures once they are solved.
Outlook MaxChancePlan::FollowingBand(const FigureLevel& upstream, Pass pass) const {
    std::vector<Outlook> bands;
    for (const FigureLayout& figure : upstream.laid)
        bands.push_back(DenseFigureBand(*figure.layout));
    std::vector<const Outlook*> ways;
    for (const Outlook& band : bands) ways.push_back(&band);
    const Outlook best = BestBand(ways);
    const int64_t width = GridAt(upstream.level, pass).width;
    const GoldGrid to = GridAt(upstream.level - 1, pass);
    return width == to.width ? best : RegridBand(best, width, to);
}

std::vector<DenseFigure> MaxChancePlan::SolveChain(const std::vector<FigureLevel>& chain, Pass pass,
                                                   const std::atomic<bool>& stop,
                                                   std::atomic<int>& solved, SpareHands* hands) {
    std::vector<std::vector<DenseQuestion>> questions;
    for (const FigureLevel& level : chain) {
        std::vector<DenseQuestion>& ways = questions.emplace_back();
        for (const FigureLayout& figure : level.laid)
            ways.push_back({*figure.layout, level.following, level.firsts});
    }
    std::vector<std::vector<DenseFigure>> figures = SolveDenseChain(questions, &stop, hands);
    if (stop) return {};
    solved += static_cast<int>(chain.size());
    if (chain.back().level == m_request.range.first.state.level) {
        --solved;
        return std::move(figures.back());
    }
    // The levels before read the chain's in it; the one after it reads its last.
    KeepFigures(chain.back().level, pass, figures.back());
    return {};
}

void MaxChancePlan::KeepFigures(int level, Pass pass, const std::vector<DenseFigure>& figures) {
    std::vector<Outlook> ways;
    for (const DenseFigure& figure : figures) ways.push_back(figure.outlook);
    (pass == Pass::Low ? m_lowFresh : m_highFresh)[IndexOf(level) - 1] =
        BestOf(ways, TopAt(level, pass));
}

std::vector<DenseFigure> MaxChancePlan::SolveFigureLevel(const FigureLevel& level, Pass pass,
                                                         const std::atomic<bool>* stop,
                                                         SpareHands* hands) const {
    const bool together = level.held <= static_cast<double>(m_request.mostSteps);
    std::vector<DenseQuestion> questions;
    for (const FigureLayout& figure : level.laid)
        if (figure.dense && together)
            questions.push_back({*figure.layout, level.following, level.firsts});
    std::vector<DenseFigure> swept = SolveDenseFigures(questions, stop, hands);
    std::vector<DenseFigure> figures;
    auto next = swept.begin();
    for (std::size_t way = 0; way < level.ways.size(); ++way) {
        const FigureLayout& figure = level.laid[way];
        if (figure.dense && together) {
            figures.push_back(std::move(*next++));
        } else if (figure.dense) {
            figures.push_back(
                SolveDenseFigure(*figure.layout, level.following, level.firsts, stop, hands));
        } else {
            figures.push_back(SparseFigure(level.ways[way], pass, level, way));
        }
    }
    return figures;
}

DenseFigure MaxChancePlan::SparseFigure(const LevelState& state, Pass pass,
                                        const FigureLevel& level, std::size_t way) const {
    const LevelRequest& start = m_request.range.first;
    const int64_t top = TopAt(state.level, pass);
    const BudgetLevel solve(start.gearSelection, state, start.prices, GridAt(state.level, pass),
                            level.following, top, m_request.mostSteps, level.laid[way].energyStep);
    DenseFigure figure;
    figure.outlook = solve.StartOutlook();
    const Outlook& outlook = figure.outlook;
    const auto firstAt = [&](int64_t h) -> std::optional<SolarCounts> {
        const std::optional<StateAnswer> answer = solve.At(state.baseRate, state.artisanEnergy, h);
        return answer ? answer->counts : std::nullopt;
    };
    if (level.firsts) {
        for (std::size_t i = 0; i < outlook.chance.size(); ++i)
            figure.first.push_back(firstAt(outlook.first + static_cast<int64_t>(i)));
        if (outlook.sure < top) figure.sureFirst = firstAt(outlook.sure);
    }
    return figure;
}

std::function<void()> MaxChancePlan::ChooseGrids(SolveThreads& threads) {
    const int first = m_request.range.first.state.level;
    // By value: the figures' are laid out in a thread that may outlive this call.
    const auto grids = [this, first](GridUse use) {
        std::vector<std::vector<LevelState>> levels;
        for (int level = first; level < m_request.range.toLevel; ++level)
            levels.push_back(WaysFrom(
                level == first ? m_request.range.first.state : FreshLevelState(level, false),
                true));
        return LevelGrids(m_request.range.first.gearSelection, m_request.range.first.prices,
                          std::move(levels), m_request.maxBudget, use, m_request.mostSteps);
    };
    const bool given = !m_widths.empty() || m_request.goldGrid > 0;
    // The figures' grids are laid out while the plan's are chosen: their
    // effort waits on the plan's work, the laying out does not.
    std::future<LevelGrids> figures;
    if (!given) figures = threads.Start([grids] { return grids(GridUse::Figure); });
    const LevelGrids plan = grids(GridUse::Plan);
    m_leastGold = analysis::LeastGold(m_request);
    if (m_widths.empty() && m_request.goldGrid > 0)
        m_widths.assign(static_cast<std::size_t>(m_request.range.toLevel - first),
                        m_request.goldGrid);
    double planWork = 0.0;
    if (m_widths.empty()) m_widths = plan.Choose(&planWork);
    m_exact = plan.Exact(m_widths);
    m_tops = TopsOf(m_widths);
    // Given widths are the figures' too. Their own take the work one
    // rounding would have taken on the plan's (times the figures' effort),
    // each in a thread beside the plan's; where they would be no finer or
    // would not fit in memory, the plan's. The high figure alone has the
    // other threads lent to it: more of the work, the more levels it spans.
    m_figureWidths = m_widths;
    m_figureTops = m_tops;
    if (m_exact || given) return {};
    const double share = m_request.figureEffort > 1.0 ? 1.0 : LentFigureShare(plan.PaidLevels());
    const double effort = share * m_request.figureEffort * planWork / plan.Allowance();
    return [this, effort, figures = std::make_shared<std::future<LevelGrids>>(std::move(figures))] {
        const LevelGrids chosen = figures->get().WithEffort(effort);
        m_figureWidths = chosen.Choose();
        for (std::size_t i = 0; i < m_widths.size(); ++i)
            if (m_figureWidths[i] >= m_widths[i] || !chosen.Fits(i, m_figureWidths[i]))
                m_figureWidths[i] = m_widths[i];
        m_figureTops = TopsOf(m_figureWidths);
    };
}

// Each level holds the gold the one before it can read there.
std::vector<int64_t> MaxChancePlan::TopsOf(const std::vector<int64_t>& widths) const {
    std::vector<int64_t> tops(widths.size(), kInt64Max);
    if (m_request.maxBudget) tops.front() = SatAdd(*m_request.maxBudget / widths.front(), 1);
    for (std::size_t i = 1; i < widths.size(); ++i)
        if (tops[i - 1] < kInt64Max)
            tops[i] = GoldGrid{widths[i], true}.Steps(SatMul(tops[i - 1], widths[i - 1]));
    return tops;
}

std::size_t MaxChancePlan::IndexOf(int level) const {
    return static_cast<std::size_t>(level - m_request.range.first.state.level);
}

GoldGrid MaxChancePlan::GridAt(int level, Pass pass) const {
    return {(pass == Pass::Plan ? m_widths : m_figureWidths)[IndexOf(level)], pass != Pass::High};
}

int64_t MaxChancePlan::TopAt(int level, Pass pass) const {
    return (pass == Pass::Plan ? m_tops : m_figureTops)[IndexOf(level)];
}

// The outlook from the start of the level following `level`, on `level`'s grid.
Outlook MaxChancePlan::FollowingOutlook(int level, Pass pass) const {
    const std::size_t i = IndexOf(level);
    const Outlook& following = (pass == Pass::Plan  ? m_planFresh
                                : pass == Pass::Low ? m_lowFresh
                                                    : m_highFresh)[i];
    const std::vector<int64_t>& widths = pass == Pass::Plan ? m_widths : m_figureWidths;
    // The target is reached on any grid.
    const int64_t width = i + 1 < widths.size() ? widths[i + 1] : widths[i];
    return Regrid(following, width, GridAt(level, pass), TopAt(level, pass));
}

MaxChancePlan::LevelSolve MaxChancePlan::SolveLevel(const LevelState& state) const {
    LevelSolve solve;
    solve.ways = WaysFrom(state, true);
    solve.lowWidth = GridAt(state.level, Pass::Plan).width;
    solve.highWidth = GridAt(state.level, Pass::High).width;
    const Outlook low = FollowingOutlook(state.level, Pass::Plan);
    for (const LevelState& way : solve.ways) {
        solve.low.emplace_back(m_request.range.first.gearSelection, way,
                               m_request.range.first.prices, GridAt(state.level, Pass::Plan), low,
                               TopAt(state.level, Pass::Plan), m_request.mostSteps);
        solve.lowOutlooks.push_back(solve.low.back().StartOutlook());
    }
    return solve;
}

PlanStep MaxChancePlan::LevelSolve::StartStep(int64_t gold, bool exact) const {
    const int64_t h = gold / lowWidth;
    const std::size_t way = WayAt(lowOutlooks, h);
    const LevelState& at = ways[way];
    const std::optional<StateAnswer> plan = low[way].At(at.baseRate, at.artisanEnergy, h);
    PlanStep step;
    const double lowChance = lowOutlooks[way].ChanceAt(h);
    step.chance = {lowChance, lowChance};
    if (!exact) {
        // Each figure is summed its own way: where they meet, the last bits may cross.
        const int64_t steps = gold / highWidth;
        step.chance.high =
            std::max(lowChance, highOutlooks[WayAt(highOutlooks, steps)].ChanceAt(steps));
    }
    step.attempt = plan->counts.has_value();
    step.counts = plan->counts.value_or(SolarCounts{});
    step.special = at.special;
    return step;
}

void MaxChancePlan::RequireGold(int64_t gold) const {
    RequireBudget(gold);
    if (m_request.maxBudget && gold > *m_request.maxBudget)
        throw std::invalid_argument("the plan was solved for budgets up to " +
                                    std::to_string(*m_request.maxBudget));
}

// The steps of a level's grid that the gold surely holds.
int64_t MaxChancePlan::Steps(int64_t gold, int level) const {
    RequireGold(gold);
    return gold / m_widths[IndexOf(level)];
}

int64_t MaxChancePlan::GridWidth() const {
    return *std::max_element(m_widths.begin(), m_widths.end());
}

int64_t MaxChancePlan::SureBudget() const {
    int64_t sure = kInt64Max;
    for (const Outlook& way : m_first.lowOutlooks) sure = std::min(sure, way.sure);
    return SatMul(sure, m_widths.front());
}

ChanceBound MaxChancePlan::Chance(int64_t budget) const {
    const PlanStep grid = FirstStep(budget);
    // Short of the cheapest attempt at every level nothing reaches the target,
    // whatever the grid's high figure allows.
    if (budget < m_leastGold) return {};
    return BetterStep(grid, m_fixed, budget).chance;
}

std::vector<ChanceBound> MaxChancePlan::Curve(const std::vector<int64_t>& budgets) const {
    std::vector<ChanceBound> curve;
    for (int64_t budget : budgets) curve.push_back(Chance(budget));
    return curve;
}

// Each first attempt that fits, paid with its own cost, then the grid's plan
// from the gold it really leaves: a plan played as it stands, so its chance
// is a low figure, and the grid's own first attempt is among them with no
// less gold left than the grid gave it. Of different openings with the same
// chance (SameChance) the one of least expected gold wins, the grid's own on
// equal gold.
MaxChancePlan::Opening MaxChancePlan::BestOpening(int64_t budget) const {
    const LevelRequest& start = m_request.range.first;
    const int level = start.state.level;
    const int64_t h = Steps(budget, level);
    Opening best{m_first.StartStep(budget, m_exact),
                 m_first.lowOutlooks[WayAt(m_first.lowOutlooks, h)].GoldAt(h)};
    const int64_t width = m_widths.front();
    // The target is reached on any grid.
    const int64_t followingWidth = m_widths.size() > 1 ? m_widths[1] : 1;
    const Outlook& following = m_planFresh.front();
    const std::vector<SolarOption> frontier = SolarFrontier(level, start.prices);
    for (std::size_t w = 0; w < m_first.ways.size(); ++w) {
        const LevelState& way = m_first.ways[w];
        std::vector<FrontierAttempt> attempts;
        if (way.artisanEnergy >= kFullScale)
            attempts.push_back(
                {{},
                 kFullScale,
                 AttemptCost(start.gearSelection, level, start.prices, {}, way.special)});
        else
            attempts = FrontierAttempts(frontier, start.gearSelection, level, way.special,
                                        start.prices, way.baseRate);
        for (const FrontierAttempt& attempt : attempts) {
            if (attempt.cost > budget) continue;
            const int64_t left = budget - attempt.cost;
            const double success = static_cast<double>(attempt.chance) / kFullScale;
            double chance = success * following.ChanceAt(left / followingWidth);
            double gold = static_cast<double>(attempt.cost) +
                          success * following.GoldAt(left / followingWidth);
            bool goldKnown = true;  // not when the failure leads where the solve did not go
            if (attempt.chance < kFullScale) {
                const std::optional<StateAnswer> after = m_first.low[w].At(
                    BaseRateAfterFailure(way.baseRate, level),
                    EnergyAfterFailure(way.artisanEnergy, attempt.chance), left / width);
                goldKnown = after.has_value();
                if (after) {
                    chance += (1.0 - success) * after->chance;
                    gold += (1.0 - success) * after->gold;
                }
            }
            const bool held = best.step.attempt && best.step.counts == attempt.counts &&
                              best.step.special == way.special;
            if (SameChance(chance, best.step.chance.low) ? held || !goldKnown || gold >= *best.gold
                                                         : chance < best.step.chance.low)
                continue;
            best.step.chance.low = chance;
            best.step.chance.high = m_exact ? chance : std::max(best.step.chance.high, chance);
            best.step.attempt = true;
            best.step.counts = attempt.counts;
            best.step.special = way.special;
            best.gold = gold;
        }
    }
    if (m_lowFigure) FinerOpening(best, budget);
    return best;
}

// The best plan on the figures' grid, where it is surely likelier.
void MaxChancePlan::FinerOpening(Opening& best, int64_t budget) const {
    const int64_t h = budget / m_figureWidths.front();
    std::size_t way = 0;
    for (std::size_t w = 1; w < m_firstLow.size(); ++w)
        if (m_firstLow[w].outlook.ChanceAt(h) > m_firstLow[way].outlook.ChanceAt(h)) way = w;
    const double chance = m_firstLow[way].outlook.ChanceAt(h);
    if (chance <= best.step.chance.low || SameChance(chance, best.step.chance.low)) return;
    const std::optional<SolarCounts> first = m_firstLow[way].FirstAt(h);
    if (!first) return;
    best.step.chance = {chance, std::max(best.step.chance.high, chance)};
    best.step.attempt = true;
    best.step.counts = *first;
    best.step.special = m_first.ways[way].special;
    best.gold.reset();
}

PlanStep MaxChancePlan::FirstStep(int64_t budget) const {
    return BestOpening(budget).step;
}

std::optional<double> MaxChancePlan::ExpectedGold(int64_t budget) const {
    return BestOpening(budget).gold;
}

}  // namespace reinforce::analysis
