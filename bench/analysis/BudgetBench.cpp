// The max-chance plan for every budget against the least-expected-gold solve of
// the same levels, which the odds have always paid for: one level at +6, +15
// and +23, and the range +6 to +25.
#include <benchmark/benchmark.h>

#include "OddsFixtures.h"
#include "Ratios.h"
#include "reinforce/analysis/LevelOdds.h"
#include "reinforce/analysis/MaxChancePlan.h"
#include "reinforce/analysis/RangeOdds.h"

using namespace reinforce;
using namespace reinforce::analysis;

const std::vector<Ratio> kRatios = {
    {"MaxChance/+6 every budget", "LeastExpectedGold/+6"},
    {"MaxChance/+15 every budget", "LeastExpectedGold/+15"},
    {"MaxChance/+23 every budget", "LeastExpectedGold/+23"},
    {"MaxChance/+6..+25 every budget", "LeastExpectedGold/+6..+25"},
    {"MaxChance/+15 budget of 2 attempts", "LeastExpectedGold/+15"},
    {"StepFrom/+23 after a failure", "LeastExpectedGold/+23"},
};

namespace {

BudgetRequest Request(int from, int to) {
    BudgetRequest request;
    request.start = FreshLevelState(from, false);
    request.targetLevel = to;
    request.prices = MarketPrices();
    return request;
}

void LeastExpectedGold(benchmark::State& state, int from, int to) {
    const RangeRequest request = FreshRange(from, to, SolarPlan::Best);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyseRange(request));
}

// Reports the grid the solve picked and how far apart its bounds are at the
// least-expected-gold policy's median gold.
void MaxChance(benchmark::State& state, int from, int to) {
    const BudgetRequest request = Request(from, to);
    for (auto _ : state) benchmark::DoNotOptimize(MaxChancePlan(request));
    const MaxChancePlan plan(request);
    const ChanceBound median =
        plan.Chance(AnalyseRange(FreshRange(from, to, SolarPlan::Best)).goldFor[0].high);
    state.counters["grid"] = static_cast<double>(plan.GridWidth());
    state.counters["exact"] = plan.Exact();
    state.counters["gap at median"] = median.high - median.low;
}

// The window's case: a budget of two plain attempts, solved for it alone.
void SmallBudget(benchmark::State& state) {
    BudgetRequest request = Request(15, 16);
    request.maxBudget = 2 * AttemptCost(0, 15, MarketPrices(), {}, false);
    for (auto _ : state) benchmark::DoNotOptimize(MaxChancePlan(request));
    state.counters["grid"] = static_cast<double>(MaxChancePlan(request).GridWidth());
}

// The window asks again after each attempt of the page; a failure leads to a
// state the solve has already reached.
void StepFromAfterFailure(benchmark::State& state) {
    MaxChancePlan plan(Request(23, 24));
    const int64_t budget = plan.SureBudget() / 2;
    const PlanStep first = plan.FirstStep(budget);
    LevelState after = FreshLevelState(23, false);
    const int64_t chance = SuccessChance(0, after.baseRate, SolarBonus(23, first.counts));
    after.artisanEnergy = EnergyAfterFailure(0, chance);
    after.baseRate = BaseRateAfterFailure(after.baseRate, 23);
    const int64_t left = budget - AttemptCost(0, 23, MarketPrices(), first.counts, false);
    for (auto _ : state) benchmark::DoNotOptimize(plan.StepFrom(after, left));
}

}  // namespace

BENCHMARK_CAPTURE(LeastExpectedGold, six, 6, 7)
    ->Name("LeastExpectedGold/+6")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MaxChance, six, 6, 7)
    ->Name("MaxChance/+6 every budget")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeastExpectedGold, fifteen, 15, 16)
    ->Name("LeastExpectedGold/+15")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MaxChance, fifteen, 15, 16)
    ->Name("MaxChance/+15 every budget")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SmallBudget)->Name("MaxChance/+15 budget of 2 attempts")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeastExpectedGold, twentyThree, 23, 24)
    ->Name("LeastExpectedGold/+23")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MaxChance, twentyThree, 23, 24)
    ->Name("MaxChance/+23 every budget")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StepFromAfterFailure)
    ->Name("StepFrom/+23 after a failure")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeastExpectedGold, range, 6, 25)
    ->Name("LeastExpectedGold/+6..+25")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MaxChance, range, 6, 25)
    ->Name("MaxChance/+6..+25 every budget")
    ->Unit(benchmark::kMillisecond);
