#include "reinforce/analysis/LevelGrids.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace reinforce::analysis {

namespace {

// Moves a solve may weigh, times the gold steps they are weighed over, for each
// level up to ten: one level then takes a sixth of a second or so on the
// machines this was measured on.
constexpr double kWorkPerLevel = 3e7;
constexpr int kMostLevelsOfWork = 5;

int64_t DistinctSteps(const std::vector<int64_t>& golds, int64_t width) {
    int64_t count = 0;
    int64_t last = -1;
    for (int64_t gold : golds) {
        const int64_t steps = GoldGrid{width, true}.Steps(gold);
        count += steps != last;
        last = steps;
    }
    return count;
}

// The work of solving a level's ways on a grid: each state weighs each move
// over about half the gold its level spans.
double Work(const LevelWays& ways, int64_t asked, int64_t width) {
    double work = 0.0;
    for (const LevelShape& shape : ways) {
        const double band =
            static_cast<double>(std::min(asked, shape.sureGold) / width) / 2.0 + 1.0;
        for (const LevelShape::RowShape& row : shape.rows)
            work += static_cast<double>(row.states) *
                    static_cast<double>(DistinctSteps(row.golds, width)) * band;
    }
    return work;
}

double TotalWork(const std::vector<LevelWays>& levels, int64_t asked,
                 const std::vector<int64_t>& widths, int models) {
    double work = 0.0;
    for (std::size_t i = 0; i < levels.size(); ++i) work += Work(levels[i], asked, widths[i]);
    return work * models;
}

int64_t CostDivisor(const LevelWays& ways) {
    int64_t divisor = 0;
    for (const LevelShape& shape : ways)
        for (int64_t gold : shape.golds) divisor = std::gcd(divisor, gold);
    return divisor;
}

// The coarsest widths that leave the answer exact: from the last level down,
// each divides its own costs and the width above it.
std::vector<int64_t> ExactWidths(const std::vector<LevelWays>& levels) {
    std::vector<int64_t> widths(levels.size());
    int64_t divisor = 0;
    for (std::size_t i = levels.size(); i-- > 0;) {
        divisor = std::gcd(divisor, CostDivisor(levels[i]));
        widths[i] = std::max<int64_t>(divisor, 1);
    }
    return widths;
}

// A level's candidate widths, each about an eighth coarser than the one
// before, up to one step for all the gold it spans, with each one's work.
struct Ladder {
    std::vector<int64_t> widths;
    std::vector<double> work;
    double attempts = 1.0;
};

Ladder LadderOf(const LevelWays& ways, int64_t asked) {
    Ladder ladder;
    int64_t span = 1;
    for (const LevelShape& shape : ways) {
        span = std::max(span, std::min(asked, shape.sureGold));
        ladder.attempts = std::max(ladder.attempts, shape.attempts);
    }
    for (int64_t width = 1;; width = std::max(width + 1, width + width / 8)) {
        ladder.widths.push_back(width);
        ladder.work.push_back(2 * Work(ways, asked, width));  // both roundings
        if (width >= span) return ladder;
    }
}

// From the coarsest grid at every level, makes one level a step finer at a
// time, the one that takes the most rounding off for the work it adds, while
// the work stays within the allowance. The rounding a level pays is about its
// width once per attempt.
std::vector<int64_t> BalancedWidths(const std::vector<LevelWays>& levels, int64_t asked,
                                    double allowance) {
    std::vector<Ladder> ladders;
    std::vector<std::size_t> picks;
    double work = 0.0;
    for (const LevelWays& ways : levels) {
        ladders.push_back(LadderOf(ways, asked));
        picks.push_back(ladders.back().widths.size() - 1);
        work += ladders.back().work.back();
    }
    ladders.front().attempts += 1.0;  // the budget itself is read on the first level's grid
    for (;;) {
        std::optional<std::size_t> finer;
        double best = 0.0;
        for (std::size_t i = 0; i < ladders.size(); ++i) {
            const Ladder& ladder = ladders[i];
            const std::size_t k = picks[i];
            if (k == 0) continue;
            const double added = ladder.work[k - 1] - ladder.work[k];
            if (work + added > allowance) continue;
            const double saved =
                ladder.attempts * static_cast<double>(ladder.widths[k] - ladder.widths[k - 1]);
            const double worth = added > 0.0 ? saved / added : INFINITY;
            if (worth > best) {
                best = worth;
                finer = i;
            }
        }
        if (!finer) break;
        work += ladders[*finer].work[picks[*finer] - 1] - ladders[*finer].work[picks[*finer]];
        --picks[*finer];
    }
    std::vector<int64_t> widths;
    for (std::size_t i = 0; i < ladders.size(); ++i) widths.push_back(ladders[i].widths[picks[i]]);
    return widths;
}

}  // namespace

std::vector<int64_t> ChooseGridWidths(const std::vector<LevelWays>& levels, int64_t asked) {
    const double allowance = kWorkPerLevel * static_cast<double>(std::min<std::size_t>(
                                                 levels.size(), kMostLevelsOfWork));
    std::vector<int64_t> exact = ExactWidths(levels);
    if (TotalWork(levels, asked, exact, 1) <= allowance) return exact;
    return BalancedWidths(levels, asked, allowance);
}

bool ExactOnGrids(const std::vector<LevelWays>& levels, const std::vector<int64_t>& widths) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (CostDivisor(levels[i]) % widths[i] != 0) return false;
        if (i + 1 < levels.size() && widths[i + 1] % widths[i] != 0) return false;
    }
    return true;
}

}  // namespace reinforce::analysis
