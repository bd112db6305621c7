#include "reinforce/budget/FixedPlans.h"

#include <algorithm>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reinforce/Saturating.h"
#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {

namespace {

bool AnyNegative(const Prices& p) {
    for (int64_t price :
         {p.guardianCrystal, p.destructionCrystal, p.grace, p.blessing, p.protection, p.metallurgy,
          p.tailoring, p.greatBreakStone, p.oreha, p.shardPouch})
        if (price < 0) return true;
    return false;
}

// Rows of the levels' outcomes looked at before an exact sum gives way to the bins.
constexpr int64_t kExactRows = 50'000;

// The exact chance that the levels' gold adds up to no more than `budget`:
// nothing is in doubt below the least the levels after one can take, nor from
// the most, so near either end, and for one level, only a few sums are added
// up; a budget for every outcome gives exactly 1. None when that would take
// more than kExactRows rows.
std::optional<double> ExactWithin(const RangeOdds& odds, int64_t budget) {
    const std::size_t count = odds.levels.size();
    std::vector<int64_t> least(count + 1, 0);
    std::vector<int64_t> most(count + 1, 0);
    for (std::size_t i = count; i-- > 0;) {
        least[i] = SatAdd(least[i + 1], odds.levels[i].attempts.front().goldSpent);
        most[i] = SatAdd(most[i + 1], odds.levels[i].attempts.back().goldSpent);
    }
    int64_t rows = 0;
    const auto within = [&](const auto& self, std::size_t i,
                            int64_t gold) -> std::optional<double> {
        if (gold < least[i]) return 0.0;
        if (gold >= most[i]) return 1.0;
        double sum = 0.0;
        for (const AttemptRow& row : odds.levels[i].attempts) {
            if (row.goldSpent > gold - least[i + 1]) break;
            if (++rows > kExactRows) return std::nullopt;
            const std::optional<double> rest = self(self, i + 1, gold - row.goldSpent);
            if (!rest) return std::nullopt;
            sum += row.successHere * *rest;
        }
        return sum;
    };
    return within(within, 0, budget);
}

}  // namespace

std::optional<BudgetRefusal> RefuseBudgetRequest(const BudgetRequest& request) {
    using Check = BudgetRefusal::Check;
    const RangeRequest& range = request.range;
    if (std::string problem = CheckLevelRequest(range.first); !problem.empty())
        return BudgetRefusal{.check = Check::Level, .levelProblem = std::move(problem)};
    const int from = range.first.state.level;
    if (range.toLevel <= from || range.toLevel > kTopLevel)
        return BudgetRefusal{.check = Check::Target, .from = from};
    if (AnyNegative(range.first.prices)) return BudgetRefusal{.check = Check::NegativePrice};
    if (request.goldGrid < 0) return BudgetRefusal{.check = Check::NegativeGrid};
    if (request.mostSteps < 1) return BudgetRefusal{.check = Check::NoSteps};
    if (request.maxBudget)
        if (std::optional<BudgetRefusal> refusal = RefuseBudget(*request.maxBudget)) return refusal;
    if (std::string problem = CheckRangeRequest(range); !problem.empty())
        return BudgetRefusal{.check = Check::Level, .levelProblem = std::move(problem)};
    return std::nullopt;
}

std::optional<BudgetRefusal> RefuseBudget(int64_t budget) {
    if (budget < 0) return BudgetRefusal{.check = BudgetRefusal::Check::NegativeBudget};
    return std::nullopt;
}

int64_t LeastGold(const BudgetRequest& request) {
    const LevelRequest& first = request.range.first;
    const LevelState& start = first.state;
    const bool kept = request.range.special;
    int64_t least = AttemptCost(first.gearSelection, start.level, first.prices, {},
                                start.special && (kept || !SpecialMaterialAllowed(start.level)));
    for (int level = start.level + 1; level < request.range.toLevel; ++level)
        least = SatAdd(least, AttemptCost(first.gearSelection, level, first.prices, {},
                                          kept && SpecialMaterialAllowed(level)));
    return least;
}

RangeRequest FixedPlanRange(const BudgetRequest& request, const MaterialChoice& choice) {
    RangeRequest range = request.range;
    range.first.choice = choice;
    return range;
}

ChanceBound ChanceWithin(const RangeOdds& odds, int64_t budget) {
    if (std::optional<BudgetRefusal> refusal = RefuseBudget(budget)) throw BudgetRefused(*refusal);
    // A budget that pays for every outcome makes success certain; the sum of
    // the outcomes' probabilities would miss 1 by a rounding.
    if (const std::optional<double> exact = ExactWithin(odds, budget)) return {*exact, *exact};
    ChanceBound chance;
    const int64_t slack = BinSlack(odds);
    for (std::size_t i = 0; i < odds.goldDistribution.size(); ++i) {
        const int64_t least =
            SatAdd(odds.goldOrigin, SatMul(static_cast<int64_t>(i), odds.goldBinWidth));
        if (least <= budget) chance.high += odds.goldDistribution[i];
        if (SatAdd(least, slack) <= budget) chance.low += odds.goldDistribution[i];
    }
    return {std::min(chance.low, 1.0), std::min(chance.high, 1.0)};
}

std::vector<FixedPlanOdds> FixedPlansFrom(const BudgetRequest& request) {
    std::vector<MaterialChoice> choices = {{SolarPlan::None, {}}, {SolarPlan::Max, {}}};
    const MaterialChoice& setting = request.range.first.choice;
    if (setting.plan == SolarPlan::Fixed) choices.push_back(setting);
    choices.push_back({SolarPlan::Best, {}});
    // Each plan's odds in a thread of its own: they share nothing.
    SolveThreads threads;
    std::vector<std::future<RangeOdds>> odds;
    for (const MaterialChoice& choice : choices)
        odds.push_back(threads.Start(
            [&request, choice] { return AnalyseRange(FixedPlanRange(request, choice)); }));
    std::vector<FixedPlanOdds> plans;
    for (std::size_t i = 0; i < choices.size(); ++i) plans.push_back({choices[i], odds[i].get()});
    return plans;
}

PlanStep BetterStep(const PlanStep& grid, const std::vector<FixedPlanOdds>& fixed, int64_t gold) {
    PlanStep better = grid;
    for (const FixedPlanOdds& plan : fixed) {
        const double low = ChanceWithin(plan.odds, gold).low;
        if (low <= better.chance.low) continue;
        const LevelOdds& level = plan.odds.levels.front();
        const AttemptRow& first = level.attempts.front();
        better.chance.low = low;
        better.chance.high = std::max(grid.chance.high, low);
        better.attempt = first.cost <= gold;
        better.counts = first.counts;
        better.special = level.special;
        better.fixedPlan = plan.choice;
    }
    return better;
}

FollowedFor WhyFollowed(const PlanStep& step) {
    return step.chance.low == 1.0 ? FollowedFor::LeastGold : FollowedFor::HigherChance;
}

std::optional<double> ExpectedGoldWithin(const RangeOdds& odds, int64_t gold) {
    if (odds.levels.size() != 1) return std::nullopt;
    double spent = 0.0;
    double reached = 0.0;
    int64_t paid = 0;
    for (const AttemptRow& row : odds.levels.front().attempts) {
        if (row.goldSpent > gold) break;
        spent += row.successHere * static_cast<double>(row.goldSpent);
        reached += row.successHere;
        paid = row.goldSpent;
    }
    return spent + std::max(0.0, 1.0 - reached) * static_cast<double>(paid);
}

}  // namespace reinforce::analysis
