// The time to sample one whole set, each level's attempts drawn from its
// exact odds, against playing every attempt of the set through the attempt
// rule, as a run that samples by playing would.
#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "SetCases.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"
#include "reinforce/ReinforceRules.h"
#include "reinforce/set/LevelUse.h"
#include "reinforce/set/MaterialPrice.h"
#include "reinforce/set/SetOdds.h"
#include "reinforce/set/SetSampler.h"

namespace {

using namespace reinforce;
using namespace reinforce::set;

// A round of the sampler: as many sets as one pass of its blocks draws.
constexpr int64_t kSets = int64_t{1} << 19;

const SetRequest kRequest = bench::FullSet(bench::MarketPrices(), analysis::SolarPlan::Max);

void SampledSets(benchmark::State& state) {
    const std::vector<LevelUse> levels = LevelsOf(kRequest, kRequest.prices);
    SampleQuestion question;
    question.prices = kRequest.prices;
    question.owned = kRequest.stock.owned;
    question.gold = kRequest.stock.gold;
    question.mostGold = 100000000;
    question.precision = 1.0;  // one round
    question.threads = 1;
    for (auto _ : state) {
        const SampledFigures figures = SampleSet(levels, question, {});
        if (figures.samples != kSets) state.SkipWithError("not one round");
        benchmark::DoNotOptimize(figures.probability);
    }
}
BENCHMARK(SampledSets)->Unit(benchmark::kMillisecond);

// One level as the page plays it, its materials counted.
void PlayLevel(Mt19937& engine, int gear, int level, int64_t& tableGold, MaterialCounts& used) {
    int64_t base = TableRate(level);
    int64_t energy = 0;
    for (;;) {
        const SolarCounts counts = energy >= kFullScale ? SolarCounts{} : SolarMaxima(level);
        const int64_t chance = SuccessChance(energy, base, SolarBonus(level, counts));
        const MaterialCounts once = AttemptUse(gear, level, counts, false);
        for (std::size_t m = 0; m < kMaterials; ++m) used[m] += once[m];
        tableGold += AttemptTableGold(gear, level);
        if (DrawUniform(engine, 0, kFullScale - 1) < chance) return;
        energy = EnergyAfterFailure(energy, chance);
        base = BaseRateAfterFailure(base, level);
    }
}

void PlayedSets(benchmark::State& state) {
    Mt19937 engine(1);
    for (auto _ : state) {
        int64_t within = 0;
        for (int64_t s = 0; s < kSets; ++s) {
            int64_t tableGold = 0;
            MaterialCounts used{};
            for (const SetPiece& piece : kRequest.pieces)
                for (int level = piece.state.level; level < piece.target; ++level)
                    PlayLevel(engine, piece.gearSelection, level, tableGold, used);
            within += GoldNeeded(tableGold, used, kRequest.stock.owned, kRequest.prices) <=
                      *kRequest.stock.gold;
        }
        benchmark::DoNotOptimize(within);
    }
}
BENCHMARK(PlayedSets)->Unit(benchmark::kMillisecond);

}  // namespace

const std::vector<Ratio> kRatios = {{"SampledSets", "PlayedSets"}};
