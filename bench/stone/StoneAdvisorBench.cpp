// A fresh 10/10/10 stone: the advisor against a straightforward expectimax
// over the stone's whole state space (about 1.7 million states), the approach
// of the published advisors, and the advisor with three valued targets against
// it with one; then the next click on that stone, which the kept table
// answers. Each fresh answer is checked against the straightforward one
// before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Ratios.h"
#include "stone/StoneAdvisor.h"

const std::vector<Ratio> kRatios = {
    {"FreshStone/Advisor", "FreshStone/BruteForce"},
    {"FreshStone/ThreeTargets", "FreshStone/Advisor"},
    {"NextClick/ThreeTargets", "FreshStone/ThreeTargets"},
};

namespace {

constexpr int kAttempts = 10;

// 7/7 with line 3 at most 4, worth 1: the expected value is its chance.
const std::vector<StoneValuedTarget> kGoal = {{{7, 7, 4}, 1, false}};

// Go for 9/7 either way round, else make sure of 7/7, else of 6/6 with line 3
// kept low.
const std::vector<StoneValuedTarget> kThreeTargets = {
    {{9, 7, 4}, 10, true}, {{7, 7, 4}, 3, false}, {{6, 6, 2}, 1, false}};

// Every (remaining, successes) pair of every line, successes up to the
// attempts made, with no state left out.
class BruteForce {
public:
    explicit BruteForce(std::vector<StoneValuedTarget> targets) : m_targets(std::move(targets)) {
        for (int r = 0; r <= kAttempts; ++r)
            for (int s = 0; s <= kAttempts - r; ++s) {
                m_find[r][s] = static_cast<int>(m_pairs.size());
                m_pairs.push_back({r, s});
            }
        m_n = static_cast<int>(m_pairs.size());
    }

    double Solve() {
        m_value.assign(static_cast<std::size_t>(m_n) * m_n * m_n * 6, 0.0);
        for (int a = 0; a < m_n; ++a)
            for (int b = 0; b < m_n; ++b)
                for (int c = 0; c < m_n; ++c)
                    for (int rate = 0; rate < 6; ++rate) Evaluate({a, b, c}, rate);
        return m_value[Index({Find(kAttempts, 0), Find(kAttempts, 0), Find(kAttempts, 0)}, 0)];
    }

private:
    struct Pair {
        int r, s;
    };

    int Find(int r, int s) const {
        // Pairs are laid out by remaining, then successes.
        int i = 0;
        for (int q = 0; q < r; ++q) i += kAttempts - q + 1;
        return i + s;
    }

    std::size_t Index(const std::array<int, 3>& p, int rate) const {
        return ((static_cast<std::size_t>(p[0]) * m_n + p[1]) * m_n + p[2]) * 6 + rate;
    }

    void Evaluate(const std::array<int, 3>& p, int rate) {
        const Pair l[3] = {m_pairs[p[0]], m_pairs[p[1]], m_pairs[p[2]]};
        double best = -1.0;
        for (int k = 0; k < 3; ++k) {
            if (l[k].r == 0) continue;
            const double q = (7500.0 - 1000.0 * rate) / 10001.0;
            std::array<int, 3> up = p, down = p;
            up[k] = Find(l[k].r - 1, l[k].s + 1);
            down[k] = Find(l[k].r - 1, l[k].s);
            const double v = q * m_value[Index(up, std::min(rate + 1, 5))] +
                             (1 - q) * m_value[Index(down, std::max(rate - 1, 0))];
            best = std::max(best, v);
        }
        if (best < 0) best = Worth(l[0].s, l[1].s, l[2].s);
        m_value[Index(p, rate)] = best;
    }

    double Worth(int s1, int s2, int s3) const {
        double worth = 0.0;
        for (const StoneValuedTarget& v : m_targets) {
            const StoneTarget& t = v.m_target;
            const bool lines = (s1 >= t.m_nMin1 && s2 >= t.m_nMin2) ||
                               (v.m_bEitherOrder && s1 >= t.m_nMin2 && s2 >= t.m_nMin1);
            if (lines && s3 <= t.m_nMax3) worth = std::max(worth, v.m_dValue);
        }
        return worth;
    }

    std::vector<StoneValuedTarget> m_targets;
    std::vector<Pair> m_pairs;
    int m_find[kAttempts + 1][kAttempts + 1] = {};
    int m_n = 0;
    std::vector<double> m_value;
};

StoneState FreshStone() {
    StoneState state;
    state.m_nRemaining = {kAttempts, kAttempts, kAttempts};
    return state;
}

const bool kChecked = [] {
    BruteForce goal(kGoal), three(kThreeTargets);
    if (std::abs(goal.Solve() - StoneAdvisor().Advise(FreshStone(), kGoal).m_dExpected) > 1e-12 ||
        std::abs(three.Solve() - StoneAdvisor().Advise(FreshStone(), kThreeTargets).m_dExpected) >
            1e-11)
        std::abort();
    return true;
}();

void FreshStoneAdvisor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StoneAdvisor().Advise(FreshStone(), kGoal));
}

void FreshStoneThreeTargets(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StoneAdvisor().Advise(FreshStone(), kThreeTargets));
}

void NextClickThreeTargets(benchmark::State& state) {
    StoneAdvisor advisor;
    advisor.Advise(FreshStone(), kThreeTargets);
    StoneState next = FreshStone();
    next.m_nSuccess[0] = 1;
    next.m_nRemaining[0] = kAttempts - 1;
    next.m_llChance = StoneRateAfter(kStoneTopRate, true);
    for (auto _ : state) benchmark::DoNotOptimize(advisor.Advise(next, kThreeTargets));
}

void FreshStoneBruteForce(benchmark::State& state) {
    BruteForce brute(kGoal);
    for (auto _ : state) benchmark::DoNotOptimize(brute.Solve());
}

}  // namespace

BENCHMARK(FreshStoneAdvisor)->Name("FreshStone/Advisor")->Unit(benchmark::kMillisecond);
BENCHMARK(FreshStoneThreeTargets)->Name("FreshStone/ThreeTargets")->Unit(benchmark::kMillisecond);
BENCHMARK(NextClickThreeTargets)->Name("NextClick/ThreeTargets")->Unit(benchmark::kMicrosecond);
BENCHMARK(FreshStoneBruteForce)->Name("FreshStone/BruteForce")->Unit(benchmark::kMillisecond);
