// The max-chance plan for every budget against the least-expected-gold solve of
// the same levels, which the odds have always paid for: single levels and
// ranges, both gear kinds for one range; and a dense figure with hands lent
// against alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "BudgetFixtures.h"
#include "Ratios.h"
#include "reinforce/budget/BudgetLevel.h"
#include "reinforce/budget/DenseFigure.h"
#include "reinforce/budget/MaxChancePlan.h"
#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/kernels/SpareHands.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"
#include "reinforce/odds/SolarFrontier.h"

using namespace reinforce;
using namespace reinforce::analysis;

const std::vector<Ratio> kRatios = {
    {"MaxChance/+6 every budget", "LeastExpectedGold/+6"},
    {"MaxChance/+15 every budget", "LeastExpectedGold/+15"},
    {"MaxChance/+18 every budget", "LeastExpectedGold/+18"},
    {"MaxChance/+23 every budget", "LeastExpectedGold/+23"},
    {"MaxChance/+20..+25 every budget", "LeastExpectedGold/+20..+25"},
    {"MaxChance/+15..+25 every budget", "LeastExpectedGold/+15..+25"},
    {"MaxChance/+15..+25 armour every budget", "LeastExpectedGold/+15..+25 armour"},
    {"MaxChance/+6..+25 every budget", "LeastExpectedGold/+6..+25"},
    {"MaxChance/+15 budget of 2 attempts", "LeastExpectedGold/+15"},
    {"HighFigure/+15 dense", "HighFigure/+15 sparse"},
    {"HighFigure/+22 then +23 dense", "HighFigure/+22 then +23 sparse"},
    {"HighFigure/+23 dense", "HighFigure/+23 sparse"},
    {"SharedFigure/+24 2 hands", "SharedFigure/+24 alone"},
    {"SharedFigure/+24 4 hands", "SharedFigure/+24 alone"},
    {"SharedFigure/+20 2 hands", "SharedFigure/+20 alone"},
    {"SharedFigure/+20 4 hands", "SharedFigure/+20 alone"},
};

namespace {

constexpr int kCurvePoints = 200;

BudgetRequest Request(int from, int to, int gear = kWeapon) {
    return Budget(FreshLevelState(from, false), to, MarketPrices(), gear);
}

RangeRequest BestRange(int from, int to, int gear) {
    RangeRequest request = FreshRange(from, to, SolarPlan::Best);
    request.first.gearSelection = gear;
    return request;
}

void LeastExpectedGold(benchmark::State& state, int from, int to, int gear) {
    const RangeRequest request = BestRange(from, to, gear);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyseRange(request));
}

// Reports the grid the solve picked and how far apart its bounds are: at the
// least-expected-gold policy's median gold, and on average and at worst over
// the curve up to that policy's 99.9 % gold.
void MaxChance(benchmark::State& state, int from, int to, int gear) {
    const BudgetRequest request = Request(from, to, gear);
    for (auto _ : state) benchmark::DoNotOptimize(MaxChancePlan(request));
    const MaxChancePlan plan(request);
    const RangeOdds best = AnalyseRange(BestRange(from, to, gear));
    const ChanceBound median = plan.Chance(best.goldFor[0].high);
    const int64_t last = GoldReaching(best, 0.999).high;
    std::vector<int64_t> budgets;
    for (int i = 0; i <= kCurvePoints; ++i) budgets.push_back(last * i / kCurvePoints);
    double sum = 0.0;
    double worst = 0.0;
    for (const ChanceBound& chance : plan.Curve(budgets)) {
        sum += chance.high - chance.low;
        worst = std::max(worst, chance.high - chance.low);
    }
    state.counters["grid"] = static_cast<double>(plan.GridWidth());
    state.counters["exact"] = plan.Exact();
    state.counters["gap at median"] = median.high - median.low;
    state.counters["mean gap"] = sum / static_cast<double>(budgets.size());
    state.counters["worst gap"] = worst;
}

// The window's case: a budget of two plain attempts, solved for it alone.
void SmallBudget(benchmark::State& state) {
    BudgetRequest request = Request(15, 16);
    request.maxBudget = 2 * AttemptCost(0, 15, MarketPrices(), {}, false);
    for (auto _ : state) benchmark::DoNotOptimize(MaxChancePlan(request));
    state.counters["grid"] = static_cast<double>(MaxChancePlan(request).GridWidth());
}

// One level's high figure on a fine grid, solved densely (DenseFigure) or state
// by state (BudgetLevel), what follows it the next level's or the target.
void HighFigure(benchmark::State& state, int level, int64_t width, int64_t budget, bool dense,
                bool followed) {
    const GoldGrid grid{width, false};
    const int64_t top = budget / width + 1;
    const LevelState start = FreshLevelState(level, false);
    const Outlook following =
        followed ? BudgetLevel(kWeapon, FreshLevelState(level + 1, false), MarketPrices(), grid,
                               TargetReached(), top, kMaxBudgetSteps)
                       .StartOutlook()
                 : TargetReached();
    for (auto _ : state) {
        if (dense) {
            const BudgetLayout layout(kWeapon, start, MarketPrices(),
                                      SolarFrontier(level, MarketPrices()), grid, following, top);
            benchmark::DoNotOptimize(SolveDenseFigure(layout, following));
        } else {
            benchmark::DoNotOptimize(
                BudgetLevel(kWeapon, start, MarketPrices(), grid, following, top, kMaxBudgetSteps)
                    .StartOutlook());
        }
    }
}

// A dense figure as the high figure's first levels are, with `lent` threads
// lending its sweep a hand, in wall time and the processor time of every
// thread: the ratios show how much faster it is, and the processor times
// how much more it costs.
void SharedFigure(benchmark::State& state, int level, int64_t width, int64_t budget, int lent) {
    const GoldGrid grid{width, false};
    const int64_t top = budget / width + 1;
    const LevelState start = FreshLevelState(level, false);
    const Outlook following = TargetReached();
    const BudgetLayout layout(kWeapon, start, MarketPrices(), SolarFrontier(level, MarketPrices()),
                              grid, following, top);
    SpareHands hands;
    SolveThreads threads;
    threads.Lend(hands, lent);
    while (hands.HandsLent() < lent) std::this_thread::yield();
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveDenseFigure(layout, following, false, nullptr, &hands));
}

void RegisterSharedFigure(const std::string& name, int level, int64_t width, int64_t budget) {
    for (const int lent : {0, 1, 2, 3})
        benchmark::RegisterBenchmark(
            ("SharedFigure/" + name +
             (lent == 0 ? std::string(" alone") : " " + std::to_string(lent + 1) + " hands"))
                .c_str(),
            SharedFigure, level, width, budget, lent)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
}

void RegisterHighFigure(const std::string& name, int level, int64_t width, int64_t budget,
                        bool followed) {
    for (const bool dense : {true, false})
        benchmark::RegisterBenchmark(
            ("HighFigure/" + name + (dense ? " dense" : " sparse")).c_str(), HighFigure, level,
            width, budget, dense, followed)
            ->Unit(benchmark::kMillisecond);
}

// Both solves of the same levels, one after the other.
void RegisterPair(const std::string& name, int from, int to, int gear = kWeapon) {
    benchmark::RegisterBenchmark(("LeastExpectedGold/" + name).c_str(), LeastExpectedGold, from, to,
                                 gear)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("MaxChance/" + name + " every budget").c_str(), MaxChance, from,
                                 to, gear)
        ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
    RegisterPair("+6", 6, 7);
    RegisterPair("+15", 15, 16);
    benchmark::RegisterBenchmark("MaxChance/+15 budget of 2 attempts", SmallBudget)
        ->Unit(benchmark::kMillisecond);
    RegisterPair("+18", 18, 19);
    RegisterPair("+23", 23, 24);
    RegisterPair("+20..+25", 20, 25);
    RegisterPair("+15..+25", 15, 25);
    RegisterPair("+15..+25 armour", 15, 25, kArmour);
    RegisterPair("+6..+25", 6, 25);
    RegisterHighFigure("+15", 15, 50, 60100, false);
    RegisterHighFigure("+22 then +23", 22, 200, 800000, true);
    RegisterHighFigure("+23", 23, 100, 351600, false);
    RegisterSharedFigure("+24", 24, 100, 1130000);
    RegisterSharedFigure("+20", 20, 119, 1000000);
    return true;
}();

}  // namespace
