// Our engine and draw against the standard library's, on the same seed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "Ratios.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"

const std::vector<Ratio> kRatios = {
    {"Engine/Ours", "Engine/Std"},
    {"Draw0To9999/Ours", "Draw0To9999/Std"},
};

namespace {

// The default seed of std::mt19937.
constexpr uint32_t kSeed = 5489u;

// The comparison only means something if both produce the same outputs.
bool SameOutputs() {
    // Compares the raw outputs one by one from the same seed and stops at the first difference.
    Mt19937 ours(kSeed);
    std::mt19937 theirs(kSeed);
    for (int i = 0; i < 100000; ++i)
        if (ours() != theirs()) return false;
    return true;
}

// One loop for both engines, so that only the engine type differs between the two timings.
template <class Engine>
void RunEngine(benchmark::State& state) {
    Engine engine(kSeed);
    for (auto _ : state) benchmark::DoNotOptimize(engine());
}

void EngineOurs(benchmark::State& state) {
    RunEngine<Mt19937>(state);
}
void EngineStd(benchmark::State& state) {
    RunEngine<std::mt19937>(state);
}

void Draw0To9999Ours(benchmark::State& state) {
    Mt19937 engine(kSeed);
    for (auto _ : state) benchmark::DoNotOptimize(DrawUniform(engine, 0, 9999));
}

void Draw0To9999Std(benchmark::State& state) {
    std::mt19937 engine(kSeed);
    // Both bounds are inclusive, the same range as the draw it is compared with; it is built
    // outside the loop to leave construction untimed.
    std::uniform_int_distribution<int64_t> dist(0, 9999);
    for (auto _ : state) benchmark::DoNotOptimize(dist(engine));
}

// Runs during static initialisation, so a mismatch ends the program before anything is timed.
const bool kChecked = [] {
    if (!SameOutputs()) std::abort();
    return true;
}();

}  // namespace

BENCHMARK(EngineOurs)->Name("Engine/Ours");
BENCHMARK(EngineStd)->Name("Engine/Std");
BENCHMARK(Draw0To9999Ours)->Name("Draw0To9999/Ours");
BENCHMARK(Draw0To9999Std)->Name("Draw0To9999/Std");
