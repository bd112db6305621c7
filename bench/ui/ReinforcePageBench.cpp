// An attempt through the reinforcement page must not cost more as the log
// grows: the same 910 attempts as whole runs from +6 to +25 (logs of 910
// lines) and as short runs reset every 91 attempts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "Ratios.h"
#include "core/Draw.h"
#include "dialog/DialogHost.h"
#include "ui/CReinforceSimulator.h"
#include "ui/ReinforcePageTemplate.h"

const std::vector<Ratio> kRatios = {
    {"ReinforcePage/WholeRuns/min_time:2.000", "ReinforcePage/ShortRuns/min_time:2.000"},
};

namespace {

// Every attempt fails until the energy is full, then succeeds: 910 attempts
// take +6 to +25.
constexpr int kRunAttempts = 910;
constexpr int kShortRunAttempts = 91;

class HighestDraws : public DrawSource {
public:
    int64_t Draw(int64_t, int64_t hi) override { return hi; }
};

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_reinforce_page";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit, Qt's own globals may already be gone.
    static QApplication* pApp = new QApplication(argc, argv);
    return *pApp;
}

class PageRun {
public:
    PageRun() {
        m_page.Create(nullptr);
        m_page.m_comboGear.UserSelect(0);
        m_reinforce.Attach(m_page, IDC_REINFORCE);
        m_reset.Attach(m_page, IDC_RESET);
    }

    // As the user would: one press, then the window repaints.
    void Attempt() {
        m_reinforce.UserClick();
        QCoreApplication::processEvents();
    }
    void Reset() {
        m_reset.UserClick();
        QCoreApplication::processEvents();
    }
    const CReinforceSimulator& Page() const { return m_page; }

private:
    QApplication& m_app = App();
    ScopedAutoAnswer m_answers;
    HighestDraws m_draws;
    ScopedDrawSource m_guard{m_draws};
    CReinforceSimulator m_page;
    ButtonCtrl m_reinforce;
    ButtonCtrl m_reset;
};

void WholeRuns(benchmark::State& state) {
    PageRun run;
    for (auto _ : state) {
        run.Reset();
        for (int i = 0; i < kRunAttempts; ++i) run.Attempt();
    }
    // The runs must have been what they claim.
    if (run.Page().Model().m_nLevel != 25 || run.Page().Model().m_llTotalTries != kRunAttempts)
        std::abort();
}

void ShortRuns(benchmark::State& state) {
    PageRun run;
    for (auto _ : state) {
        for (int i = 0; i < kRunAttempts; ++i) {
            if (i % kShortRunAttempts == 0) run.Reset();
            run.Attempt();
        }
    }
    if (run.Page().Model().m_llTotalTries != kShortRunAttempts) std::abort();
}

}  // namespace

BENCHMARK(WholeRuns)->Name("ReinforcePage/WholeRuns")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ShortRuns)->Name("ReinforcePage/ShortRuns")->Unit(benchmark::kMillisecond)->MinTime(2.0);
