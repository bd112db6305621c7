#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "Ratios.h"

namespace {

// Passes everything on to the reporter that --benchmark_format chose, and
// keeps each benchmark's time per iteration in seconds, whatever unit it is
// shown in.
class RecordingReporter : public benchmark::BenchmarkReporter {
public:
    explicit RecordingReporter(benchmark::BenchmarkReporter* shown) : m_shown(shown) {}

    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }

    std::map<std::string, double> times;

private:
    benchmark::BenchmarkReporter* m_shown;  // the library's own
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::BenchmarkReporter* shown = benchmark::CreateDefaultDisplayReporter();
    RecordingReporter reporter(shown);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // After a console report the ratios follow on standard output; after JSON
    // or CSV they go to standard error, so that the report stays readable.
    FILE* const ratios = dynamic_cast<benchmark::ConsoleReporter*>(shown) ? stdout : stderr;
    for (const Ratio& r : kRatios) {
        const auto s = reporter.times.find(r.subject);
        const auto b = reporter.times.find(r.baseline);
        if (s == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        std::fprintf(ratios, "ratio %s / %s = %.3g\n", r.subject.c_str(), r.baseline.c_str(),
                     s->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
