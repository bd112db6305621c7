// The set's answer for the full set: each case's figures, the width of the
// sampled chance's interval, the samples and the time, and the peak memory,
// on the threads given (default 2).
//
// usage: bench/set/set_table [THREADS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SetCases.h"
#include "reinforce/set/SetOdds.h"

namespace {

using namespace reinforce;
using namespace reinforce::set;

struct Case {
    const char* name;
    SetRequest request;
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Print(const Case& c, int threads) {
    SetRequest request = c.request;
    request.threads = threads;
    const auto start = std::chrono::steady_clock::now();
    const SetAnswer answer = AnalyseSet(request);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-34s %8.3f%% %8.3f%% %7.3f %10lld %12.1f", c.name,
                answer.probability->low * 100.0, answer.probability->high * 100.0,
                (answer.probability->high - answer.probability->low) * 100.0,
                static_cast<long long>(answer.samples), answer.expectedGold);
    if (answer.plan)
        std::printf(
            " %12.1f %6.2f%%", answer.plan->leastAnyPlan,
            (answer.expectedGold - answer.plan->leastAnyPlan) / answer.expectedGold * 100.0);
    else
        std::printf(" %12s %7s", "-", "-");
    std::printf(" %8.3f s %7.1f MB\n", seconds, PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
    const int threads = argc > 1 ? std::atoi(argv[1]) : 2;
    Prices dear = bench::MarketPrices();
    dear.grace = 90;
    dear.blessing = 200;
    dear.destructionCrystal = 120;
    Prices cheap = bench::MarketPrices();
    cheap.grace = 4;
    cheap.blessing = 10;
    cheap.protection = 30;
    SetRequest precise = bench::FullSet(bench::MarketPrices(), analysis::SolarPlan::Max);
    precise.precision = 0.0005;
    SetRequest nothing = bench::FullSet(bench::MarketPrices(), analysis::SolarPlan::Max);
    nothing.stock.owned = {};
    nothing.stock.gold = 1000000;
    const Case cases[] = {
        {"max, default precision", bench::FullSet(bench::MarketPrices(), analysis::SolarPlan::Max)},
        {"none, default precision",
         bench::FullSet(bench::MarketPrices(), analysis::SolarPlan::None)},
        {"max, precision 0.05 points", precise},
        {"max, nothing owned (exact)", nothing},
        {"best, market prices", bench::FullSet(bench::MarketPrices(), analysis::SolarPlan::Best)},
        {"best, dear solar and stones", bench::FullSet(dear, analysis::SolarPlan::Best)},
        {"best, cheap solar", bench::FullSet(cheap, analysis::SolarPlan::Best)},
    };
    std::printf("weapon and five armour pieces +15..+20, four materials owned, %d threads\n",
                threads);
    std::printf("%-34s %9s %9s %7s %10s %12s %12s %7s %10s %10s\n", "case", "low", "high", "width",
                "samples", "exp. gold", "bound", "gap", "time", "peak");
    for (const Case& c : cases) Print(c, threads);
}
