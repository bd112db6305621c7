#include "reinforce/budget/LevelGrids.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "reinforce/Saturating.h"
#include "reinforce/budget/BudgetLayout.h"
#include "reinforce/budget/DenseFigure.h"
#include "reinforce/odds/AttemptChain.h"

namespace reinforce::analysis {

namespace {

// Work (see BudgetLayout::Work, both roundings) for each level up to ten: one
// level then takes six hundredths of a second or so on the machines this was
// measured on.
constexpr double kWorkPerLevel = 4.8e7;
constexpr int kMostLevelsOfWork = 10;
constexpr double kRungRatio = 1.19;
// The figures' work is laid out at these fractions of a level's cheapest
// attempt, about where its grids land, and read elsewhere as a power of the
// width between them.
constexpr int64_t kCoarseAnchor = 4;
constexpr int64_t kFineAnchor = 64;
constexpr std::size_t kRungsToADoubling = 4;

// A level played buying the same counts on every attempt until the certain one.
LevelOdds Always(int gearSelection, const LevelState& start, const Prices& prices,
                 const SolarCounts& counts) {
    return EvaluateChain(gearSelection, start, prices, [&counts](int, int64_t energy) {
        return energy >= kFullScale ? SolarCounts{} : counts;
    });
}

}  // namespace

LevelGrids::LevelGrids(int gearSelection, const Prices& prices,
                       std::vector<std::vector<LevelState>> levels,
                       std::optional<int64_t> maxBudget, GridUse use, int64_t mostSteps)
    : m_gear(gearSelection),
      m_prices(prices),
      m_maxBudget(maxBudget),
      m_use(use),
      m_mostSteps(mostSteps) {
    m_levels.resize(levels.size());
    int64_t followingFirst = 0;
    int64_t followingSure = 0;
    for (std::size_t i = levels.size(); i-- > 0;) {
        Level& level = m_levels[i];
        level.ways = std::move(levels[i]);
        level.frontier = SolarFrontier(level.ways.front().level, prices);
        level.cheapest = kInt64Max;
        level.worst = kInt64Max;
        for (const LevelState& way : level.ways) {
            for (const SolarOption& option : level.frontier)
                level.divisor = std::gcd(
                    level.divisor,
                    AttemptCost(gearSelection, way.level, prices, option.counts, way.special));
            const LevelOdds none = Always(gearSelection, way, prices, {});
            const LevelOdds most = Always(gearSelection, way, prices, level.frontier.back().counts);
            level.cheapest = std::min(level.cheapest, none.attempts.front().cost);
            level.worst = std::min(
                {level.worst, none.attempts.back().goldSpent, most.attempts.back().goldSpent});
            level.attempts = std::max(level.attempts, most.expectedAttempts);
        }
        level.followingFirst = followingFirst;
        level.followingSure = followingSure;
        followingFirst = SatAdd(followingFirst, level.cheapest);
        followingSure = SatAdd(followingSure, level.worst);
    }
    m_asked = std::min(followingSure, maxBudget.value_or(kInt64Max));
    if (m_use == GridUse::Figure)
        for (std::size_t i = 0; i < m_levels.size(); ++i) {
            Anchors& anchors = m_levels[i].anchors;
            anchors.coarse = std::max<int64_t>(1, m_levels[i].cheapest / kCoarseAnchor);
            anchors.fine = std::max<int64_t>(1, m_levels[i].cheapest / kFineAnchor);
            anchors.coarseWork = LaidOutWork(i, anchors.coarse);
            anchors.fineWork = LaidOutWork(i, anchors.fine);
        }
}

LevelGrids LevelGrids::WithEffort(double effort) const {
    LevelGrids grids = *this;
    grids.m_effort = effort;
    return grids;
}

// A level whose attempts cost nothing has no gold to count, and no work to allow for.
int LevelGrids::PaidLevels() const {
    return static_cast<int>(std::count_if(m_levels.begin(), m_levels.end(),
                                          [](const Level& level) { return level.cheapest > 0; }));
}

double LevelGrids::Allowance() const {
    return m_effort * kWorkPerLevel *
           static_cast<double>(std::clamp(PaidLevels(), 1, kMostLevelsOfWork));
}

double LevelGrids::WorkOf(std::size_t level, int64_t width) const {
    if (m_use == GridUse::Plan) return LaidOutWork(level, width).all;
    const Anchors& anchors = m_levels[level].anchors;
    // No finer grid has less work; past the coarser anchor the gold steps
    // alone fall as the width grows, whatever anchors too close to tell say.
    const auto grown = [&](double coarse, double fine) {
        const double power = std::log(fine / std::max(coarse, 1.0)) /
                             std::log(static_cast<double>(anchors.coarse) / anchors.fine);
        const double least = width > anchors.coarse ? 1.0 : 0.0;
        return coarse * std::pow(static_cast<double>(anchors.coarse) / static_cast<double>(width),
                                 std::isfinite(power) ? std::max(power, least) : 1.0);
    };
    return grown(anchors.coarseWork.layingOut, anchors.fineWork.layingOut) +
           grown(anchors.coarseWork.all - anchors.coarseWork.layingOut,
                 anchors.fineWork.all - anchors.fineWork.layingOut);
}

LevelGrids::Work LevelGrids::LaidOutWork(std::size_t level, int64_t width) const {
    Work work;
    for (const BudgetLayout& layout : Layouts(level, width)) {
        work.all += m_use == GridUse::Figure && WorthSolvingDensely(layout, m_mostSteps)
                        ? DenseFigureWork(layout)
                        : layout.Work();
        work.layingOut += layout.LayingOutWork();
    }
    return work;
}

bool LevelGrids::Fits(std::size_t level, int64_t width) const {
    for (const BudgetLayout& layout : Layouts(level, width))
        if (!WorthSolvingDensely(layout, m_mostSteps) && layout.HeldSteps() > m_mostSteps)
            return false;
    return true;
}

// A level's ways laid out on a grid, read in the rounding its use solves,
// with what follows them known by its band alone.
std::vector<BudgetLayout> LevelGrids::Layouts(std::size_t level, int64_t width) const {
    const Level& at = m_levels[level];
    const GoldGrid grid{width, m_use == GridUse::Plan};
    Outlook following;
    following.first = grid.Steps(at.followingFirst);
    following.sure = grid.Steps(at.followingSure);
    following.policy = following.sure;
    const int64_t top = m_maxBudget ? SatAdd(*m_maxBudget / width, 1) : kInt64Max;
    std::vector<BudgetLayout> layouts;
    for (const LevelState& way : at.ways)
        layouts.emplace_back(
            m_gear, way, m_prices, at.frontier, grid, following, top,
            m_use == GridUse::Figure ? FigureEnergyStep(m_gear, way, m_prices, width) : 1);
    return layouts;
}

LevelGrids::Ladder LevelGrids::LadderOf(std::size_t level) const {
    const Level& at = m_levels[level];
    int64_t span = std::max<int64_t>(1, std::min(m_asked, SatAdd(at.worst, at.followingSure)));
    // The figures' dense solve needs every attempt to cost a step or more,
    // which free attempts never do.
    const bool dense = m_use == GridUse::Figure && at.cheapest > 0;
    if (dense) span = std::min(span, at.cheapest);
    Ladder ladder;
    for (int64_t width = 1;;) {
        ladder.widths.push_back(dense ? std::min(width, span) : width);
        if (width >= span) break;
        // Near the 64-bit limit a coarser rung would not fit: the span ends the ladder.
        const double coarser = static_cast<double>(width) * kRungRatio;
        width = coarser >= static_cast<double>(kInt64Max)
                    ? span
                    : std::max<int64_t>(width + 1, std::llround(coarser));
    }
    ladder.work.resize(ladder.widths.size());
    return ladder;
}

double LevelGrids::WorkAt(std::size_t level, Ladder& ladder, std::size_t rung) const {
    if (!ladder.work[rung]) ladder.work[rung] = WorkOf(level, ladder.widths[rung]);
    return *ladder.work[rung];
}

// The finest rung whose work is within `work`, or the coarsest; the work falls
// as the grid coarsens. It is found from the coarse end, a doubling at a time
// and then rung by rung; a rung the growth so far says would not fit is not
// laid out, for laying out a fine grid can take as long as solving on it.
std::size_t LevelGrids::FinestWithin(std::size_t level, Ladder& ladder, double work) const {
    std::size_t rung = ladder.widths.size() - 1;
    double growth = 1.0;  // over the last doubling
    while (rung >= kRungsToADoubling) {
        const double here = WorkAt(level, ladder, rung);
        if (here * growth > work) break;
        const double finer = WorkAt(level, ladder, rung - kRungsToADoubling);
        if (finer > work) break;
        growth = finer / std::max(here, 1.0);
        rung -= kRungsToADoubling;
    }
    const double step = std::pow(growth, 1.0 / kRungsToADoubling);
    while (rung >= 1 && WorkAt(level, ladder, rung) * step <= work &&
           WorkAt(level, ladder, rung - 1) <= work)
        --rung;
    return rung;
}

// Both roundings are solved. Each level starts on a grid it can afford with
// half an even share of the allowance (a single level with all of it); then
// one level at a time is made a rung finer, the one that takes the most
// rounding off for the work it adds, while the work stays within the allowance.
std::vector<std::size_t> LevelGrids::Balance(std::vector<Ladder>& ladders) const {
    const std::size_t count = ladders.size();
    const double share =
        Allowance() / Roundings() / static_cast<double>(count == 1 ? 1 : 2 * count);
    std::vector<std::size_t> picks;
    std::vector<double> paid;
    double work = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        picks.push_back(FinestWithin(i, ladders[i], share));
        work += Roundings() * WorkAt(i, ladders[i], picks[i]);
        paid.push_back(m_levels[i].attempts);
    }
    paid.front() += 1.0;  // the budget itself is read on the first level's grid
    for (;;) {
        std::optional<std::size_t> finer;
        double best = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t rung = picks[i];
            if (rung == 0) continue;
            const double added =
                Roundings() * (WorkAt(i, ladders[i], rung - 1) - WorkAt(i, ladders[i], rung));
            if (work + added > Allowance()) continue;
            const double saved = paid[i] * static_cast<double>(ladders[i].widths[rung] -
                                                               ladders[i].widths[rung - 1]);
            const double worth = added > 0.0 ? saved / added : INFINITY;
            if (worth > best) {
                best = worth;
                finer = i;
            }
        }
        if (!finer) return picks;
        const std::size_t i = *finer;
        work +=
            Roundings() * (WorkAt(i, ladders[i], picks[i] - 1) - WorkAt(i, ladders[i], picks[i]));
        --picks[i];
    }
}

// The coarsest widths that leave the answer exact, from the last level down:
// each divides its own costs and the width above it.
std::vector<int64_t> LevelGrids::CoarsestExact() const {
    std::vector<int64_t> widths(m_levels.size());
    int64_t divisor = 0;
    for (std::size_t i = m_levels.size(); i-- > 0;) {
        divisor = std::gcd(divisor, m_levels[i].divisor);
        widths[i] = std::max<int64_t>(divisor, 1);
    }
    return widths;
}

// The balanced widths, and the work of one rounding of each level on its own.
std::vector<int64_t> LevelGrids::Balanced(std::vector<double>& works) const {
    std::vector<Ladder> ladders;
    for (std::size_t i = 0; i < m_levels.size(); ++i) ladders.push_back(LadderOf(i));
    const std::vector<std::size_t> picks = Balance(ladders);
    std::vector<int64_t> widths;
    works.clear();
    for (std::size_t i = 0; i < picks.size(); ++i) {
        widths.push_back(ladders[i].widths[picks[i]]);
        works.push_back(WorkAt(i, ladders[i], picks[i]));
    }
    return widths;
}

// The figures' work below a level's finer anchor is only a guess, and where
// the prices make many attempts cost differently on a fine grid it grows far
// faster there. A width chosen below it is laid out and becomes the finer
// anchor, the one above it the coarser, and the widths are chosen again,
// until each lies within its anchors' reach.
std::vector<int64_t> LevelGrids::ChooseMeasured(double* chosenWork) const {
    LevelGrids measured = *this;
    std::vector<double> works;
    std::vector<int64_t> widths = measured.Balanced(works);
    for (;;) {
        bool moved = false;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            Anchors& anchors = measured.m_levels[i].anchors;
            if (widths[i] >= anchors.fine) continue;
            anchors.coarse = anchors.fine;
            anchors.coarseWork = anchors.fineWork;
            anchors.fine = widths[i];
            anchors.fineWork = measured.LaidOutWork(i, widths[i]);
            moved = true;
        }
        if (!moved) break;
        widths = measured.Balanced(works);
    }
    if (chosenWork) *chosenWork = std::accumulate(works.begin(), works.end(), 0.0);
    return widths;
}

// The exact widths where one rounding on them fits the allowance, else the
// balanced ones. A grid k times finer holds k times the steps, each with no
// fewer states or moves, which rules most exact grids out before they are
// laid out to be counted.
std::vector<int64_t> LevelGrids::Choose(double* chosenWork) const {
    if (m_use == GridUse::Figure) return ChooseMeasured(chosenWork);
    std::vector<double> works;
    const std::vector<int64_t> widths = Balanced(works);
    if (chosenWork) *chosenWork = std::accumulate(works.begin(), works.end(), 0.0);
    const std::vector<int64_t> exact = CoarsestExact();
    double least = 0.0;
    for (std::size_t i = 0; i < widths.size(); ++i)
        least += works[i] * static_cast<double>(std::max<int64_t>(1, widths[i] / exact[i]));
    if (least > Allowance()) return widths;
    double work = 0.0;
    for (std::size_t i = 0; i < widths.size(); ++i)
        work += exact[i] >= widths[i] ? works[i] : WorkOf(i, exact[i]);
    if (work > Allowance()) return widths;
    if (chosenWork) *chosenWork = work;
    return exact;
}

bool LevelGrids::Exact(const std::vector<int64_t>& widths) const {
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i].divisor % widths[i] != 0) return false;
        if (i + 1 < widths.size() && widths[i + 1] % widths[i] != 0) return false;
    }
    return true;
}

}  // namespace reinforce::analysis
