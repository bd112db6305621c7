// The exact analysis against its own alternatives: the best policy against
// evaluating one fixed plan, and the exact distribution against sampling the
// same level with the page's rules until the mean gold is known to 0.1 %.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "OddsFixtures.h"
#include "Ratios.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"

using namespace reinforce;
using namespace reinforce::analysis;

// Both names must match a registered name below letter for letter: main looks them up among the
// recorded times and leaves the ratio out when either is absent, as when a filter skips one.
const std::vector<Ratio> kRatios = {
    {"BestPolicy/+6", "MaxPlan/+6"},
    {"BestPolicy/+15", "MaxPlan/+15"},
    {"BestPolicy/+23", "MaxPlan/+23"},
    {"MonteCarlo/+18 max to 0.1pct", "Exact/+18 max"},
    {"MonteCarlo/+23 none to 0.1pct", "Exact/+23 none"},
};

namespace {

// The number of runs grows with the inverse square of this: halving it makes MonteCarlo play four
// times as many.
constexpr double kAccuracy = 0.001;  // relative standard error of the sampled mean gold

// The request is built before the loop, so only the analysis is timed.
void RunLevel(benchmark::State& state, int level, SolarPlan plan) {
    const LevelRequest request = FreshRequest(level, plan);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyseLevel(request));
}

// One iteration covers every level from kStartLevel up to, but not including, kTopLevel, for both
// gear kinds; building the requests is part of the time.
void AllLevelsBothGear(benchmark::State& state) {
    for (auto _ : state)
        for (int gear : {0, 1})
            for (int level = kStartLevel; level < kTopLevel; ++level)
                benchmark::DoNotOptimize(
                    AnalyseLevel(FreshRequest(level, SolarPlan::Best, MarketPrices(), gear)));
}

void WholeRangeCombined(benchmark::State& state) {
    const RangeRequest request = FreshRange(kStartLevel, kTopLevel, SolarPlan::Best);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyseRange(request));
}

// Plays the level with the page's rules as many times as the exact spread of
// its gold says a 0.1 % standard error needs; reports the same figures.
void MonteCarlo(benchmark::State& state, int level, SolarPlan plan) {
    const LevelRequest request = FreshRequest(level, plan);
    const LevelOdds exact = AnalyseLevel(request);
    // The variance of the gold for one level: each attempt's squared distance from the mean,
    // weighted by the chance that the level ends there.
    double variance = 0.0;
    for (const AttemptRow& row : exact.attempts) {
        const double deviation = static_cast<double>(row.goldSpent) - exact.expectedGold;
        variance += row.successHere * deviation * deviation;
    }
    // The standard error of a mean is the deviation over the root of the runs, solved here for the
    // runs. A deviation of half the mean needs about 0.25 / 0.001², or 250,000 runs.
    const auto runs =
        static_cast<int64_t>(std::ceil(variance / std::pow(kAccuracy * exact.expectedGold, 2)));
    const SolarCounts most = SolarMaxima(level);
    // Seeded once outside the timed loop, so later iterations continue the sequence and sample
    // different runs.
    Mt19937 engine(5489u);
    double relativeError = 0.0;
    for (auto _ : state) {
        double attempts = 0.0;
        double gold = 0.0;
        int64_t lastNeeded = 0;
        for (int64_t run = 0; run < runs; ++run) {
            int64_t baseRate = request.state.baseRate;
            int64_t energy = 0;
            // There is no attempt limit: only a success leaves this loop. Counting from 1 lets
            // attempt be compared with exact.lastAttempt.
            for (int attempt = 1;; ++attempt) {
                // Max adds the level's most solar until the energy is full, then none; the other
                // plans play without any.
                const SolarCounts counts =
                    plan == SolarPlan::Max && energy < kFullScale ? most : SolarCounts{};
                const int64_t chance = SuccessChance(energy, baseRate, SolarBonus(level, counts));
                gold += static_cast<double>(
                    AttemptCost(request.gearSelection, level, request.prices, counts, false));
                // The draw has 10,000 equally likely values, so the comparison must be strict: a
                // chance of 2500 wins on 0 to 2499, exactly a quarter.
                if (DrawUniform(engine, 0, 9999) < chance) {
                    attempts += attempt;
                    lastNeeded += attempt == exact.lastAttempt;
                    break;
                }
                // The energy gained depends on the chance that just failed, solar bonus included;
                // the next attempt's chance then uses both new values.
                energy = EnergyAfterFailure(energy, chance);
                baseRate = BaseRateAfterFailure(baseRate, level);
            }
        }
        // Nothing else reads these two tallies, so without this the compiler could drop the work
        // of keeping them.
        benchmark::DoNotOptimize(attempts);
        benchmark::DoNotOptimize(lastNeeded);
        // Overwritten by each iteration, so the counter shows the last one's error.
        relativeError =
            std::abs(gold / static_cast<double>(runs) - exact.expectedGold) / exact.expectedGold;
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["gold error"] = relativeError;
}

}  // namespace

BENCHMARK_CAPTURE(RunLevel, best6, 6, SolarPlan::Best)
    ->Name("BestPolicy/+6")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunLevel, best15, 15, SolarPlan::Best)
    ->Name("BestPolicy/+15")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunLevel, best23, 23, SolarPlan::Best)
    ->Name("BestPolicy/+23")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunLevel, max6, 6, SolarPlan::Max)
    ->Name("MaxPlan/+6")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunLevel, max15, 15, SolarPlan::Max)
    ->Name("MaxPlan/+15")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunLevel, max23, 23, SolarPlan::Max)
    ->Name("MaxPlan/+23")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(AllLevelsBothGear)->Name("BestPolicy/+6..+25 both gear")->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRangeCombined)->Name("Range/+6..+25 best combined")->Unit(benchmark::kMicrosecond);
// The same work as a MaxPlan entry, under its own name as the baseline for sampling this level
// with this plan.
BENCHMARK_CAPTURE(RunLevel, exact18, 18, SolarPlan::Max)
    ->Name("Exact/+18 max")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MonteCarlo, mc18, 18, SolarPlan::Max)
    ->Name("MonteCarlo/+18 max to 0.1pct")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunLevel, exact23, 23, SolarPlan::None)
    ->Name("Exact/+23 none")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MonteCarlo, mc23, 23, SolarPlan::None)
    ->Name("MonteCarlo/+23 none to 0.1pct")
    ->Unit(benchmark::kMicrosecond);
