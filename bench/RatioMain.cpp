#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "Ratios.h"

namespace {

// Prints as the console does, and keeps each benchmark's time per iteration
// in seconds, whatever unit it is shown in.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : kRatios) {
        const auto s = reporter.times.find(r.subject);
        const auto b = reporter.times.find(r.baseline);
        if (s == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        std::printf("ratio %s / %s = %.3g\n", r.subject.c_str(), r.baseline.c_str(),
                    s->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
