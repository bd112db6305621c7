#include "reinforce/set/ShadowPlan.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include "reinforce/Saturating.h"
#include "reinforce/set/MaterialOdds.h"
#include "reinforce/set/MaterialPrice.h"
#include "reinforce/set/SetOdds.h"

namespace reinforce::set {

namespace {

constexpr int kBoundSweeps = 2;
constexpr int64_t kGridSteps = 8;  // a price scanned at eighths of the market's, then finer
constexpr int64_t kWalkSteps = 4;

// Shadow prices as the rules keep them: per ten stones, else per unit.
using Shadow = std::array<int64_t, kMaterials>;

// What one set of shadow prices gives: the bound and its slope at once, the
// expected gold needed (which takes the materials' distributions) on demand.
struct Evaluation {
    std::vector<LevelUse> levels;
    double bound = 0.0;
    std::array<double, kMaterials> excessUse{};  // expected use less the stock
    std::optional<double> expectedNeeded;        // with the stock, at market prices
};

double ExpectedCost(const std::vector<LevelUse>& levels, Material material, int64_t owned,
                    const Prices& prices, const std::function<void()>& checkpoint) {
    if (!BoughtByTen(material) && owned == 0)
        return static_cast<double>(PriceOf(prices, material)) * ExpectedUse(levels, material);
    const UseDistribution use = DistributionOf(levels, material, checkpoint);
    return FiguresOf(levels, use, material, owned, prices).expectedCost;
}

// Runs each job on up to `threads` threads, joined before it returns; the
// first job to throw has its exception thrown here.
void RunAll(std::size_t jobs, int threads, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::atomic<bool> failed = false;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs && !failed; i = next++) try {
                job(i);
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
    };
    {
        std::vector<std::jthread> crew;
        for (int t = 1; t < threads && static_cast<std::size_t>(t) < jobs; ++t)
            crew.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
}

class ShadowSearch {
public:
    ShadowSearch(const SetRequest& request, const SetHooks& hooks, int threads)
        : m_request(request), m_hooks(hooks), m_nThreads(threads) {
        for (std::size_t m = 0; m < kMaterials; ++m)
            if (request.stock.owned[m] > 0) m_vecOwned.push_back(m);
    }

    const std::vector<std::size_t>& Owned() const { return m_vecOwned; }

    Shadow Market() const {
        Shadow shadow{};
        for (std::size_t m = 0; m < kMaterials; ++m)
            shadow[m] = PriceOf(m_request.prices, static_cast<Material>(m));
        return shadow;
    }

    Prices PricesOf(const Shadow& shadow) const {
        Prices prices = m_request.prices;
        for (std::size_t m = 0; m < kMaterials; ++m)
            prices.*PriceMember(static_cast<Material>(m)) = shadow[m];
        return prices;
    }

    const Evaluation& At(const Shadow& shadow) {
        Prepare({shadow}, false);
        return m_evaluations.at(shadow);
    }

    double Needed(const Shadow& shadow) {
        Prepare({shadow}, true);
        return *m_evaluations.at(shadow).expectedNeeded;
    }

    // The shadow prices of least expected gold needed among the candidates,
    // worked out side by side.
    Shadow Least(const std::vector<Shadow>& candidates) {
        Prepare(candidates, true);
        Shadow least = candidates.front();
        for (const Shadow& shadow : candidates)
            if (*m_evaluations.at(shadow).expectedNeeded < *m_evaluations.at(least).expectedNeeded)
                least = shadow;
        return least;
    }

    // The best bound any evaluation so far gives: each is a bound.
    double BestBound() const {
        double best = -std::numeric_limits<double>::infinity();
        for (const auto& [shadow, evaluation] : m_evaluations)
            best = std::max(best, evaluation.bound);
        return best;
    }

private:
    void Prepare(const std::vector<Shadow>& shadows, bool needed) {
        if (m_hooks.cancelled && m_hooks.cancelled()) throw SetCancelled();
        std::vector<Shadow> missing;
        for (const Shadow& shadow : shadows) {
            const auto found = m_evaluations.find(shadow);
            if ((found == m_evaluations.end() || (needed && !found->second.expectedNeeded)) &&
                std::find(missing.begin(), missing.end(), shadow) == missing.end())
                missing.push_back(shadow);
        }
        std::vector<Evaluation> made(missing.size());
        for (std::size_t i = 0; i < missing.size(); ++i)
            if (const auto found = m_evaluations.find(missing[i]); found != m_evaluations.end())
                made[i] = std::move(found->second);
        RunAll(missing.size(), m_nThreads, [&](std::size_t i) {
            if (made[i].levels.empty()) made[i] = Evaluate(missing[i]);
            if (needed) made[i].expectedNeeded = ExpectedNeeded(made[i].levels);
        });
        for (std::size_t i = 0; i < missing.size(); ++i)
            m_evaluations[missing[i]] = std::move(made[i]);
    }

    Evaluation Evaluate(const Shadow& shadow) const {
        Evaluation evaluation;
        evaluation.levels = LevelsOf(m_request, PricesOf(shadow));
        for (const LevelUse& level : evaluation.levels)
            for (std::size_t n = 0; n < level.chance.size(); ++n)
                evaluation.bound += level.chance[n] * static_cast<double>(level.planGold[n]);
        for (std::size_t m : m_vecOwned) {
            const auto material = static_cast<Material>(m);
            const auto owned = static_cast<double>(m_request.stock.owned[m]);
            const double perUnit =
                static_cast<double>(shadow[m]) / (BoughtByTen(material) ? 10.0 : 1.0);
            evaluation.bound -= perUnit * owned;
            evaluation.excessUse[m] = ExpectedUse(evaluation.levels, material) - owned;
        }
        return evaluation;
    }

    double ExpectedNeeded(const std::vector<LevelUse>& levels) const {
        const auto checkpoint = [this] {
            if (m_hooks.cancelled && m_hooks.cancelled()) throw SetCancelled();
        };
        double needed = 0.0;
        for (const LevelUse& level : levels)
            for (std::size_t n = 0; n < level.chance.size(); ++n)
                needed += level.chance[n] * static_cast<double>(level.tableGold[n]);
        for (std::size_t m = 0; m < kMaterials; ++m)
            needed += ExpectedCost(levels, static_cast<Material>(m), m_request.stock.owned[m],
                                   m_request.prices, checkpoint);
        return needed;
    }

    const SetRequest& m_request;
    const SetHooks& m_hooks;
    int m_nThreads;
    std::vector<std::size_t> m_vecOwned;
    std::map<Shadow, Evaluation> m_evaluations;
};

// The bound is concave in the shadow prices, and the expected use beyond the
// stock is its slope: each price in turn is bisected to where the slope turns.
Shadow RaiseBound(ShadowSearch& search) {
    const Shadow market = search.Market();
    Shadow shadow = market;
    for (int sweep = 0; sweep < kBoundSweeps; ++sweep)
        for (std::size_t m : search.Owned()) {
            int64_t low = 0;
            int64_t high = market[m];
            while (high - low > 1) {
                shadow[m] = low + (high - low) / 2;
                (search.At(shadow).excessUse[m] > 0.0 ? low : high) = shadow[m];
            }
            shadow[m] = low;
            const double atLow = search.At(shadow).bound;
            shadow[m] = high;
            if (search.At(shadow).bound < atLow) shadow[m] = low;
        }
    return shadow;
}

// The least expected gold needed, from the best of the market's prices, the
// owned materials free and the bound's prices: each owned material's price
// scanned in eighths of the market's, then moved in finer steps.
Shadow LowerGold(ShadowSearch& search, const Shadow& boundShadow) {
    const Shadow market = search.Market();
    Shadow free = market;
    for (std::size_t m : search.Owned()) free[m] = 0;
    Shadow best = search.Least({market, free, boundShadow});
    for (std::size_t m : search.Owned()) {
        std::vector<Shadow> grid;
        for (int64_t k = 0; k <= kGridSteps; ++k) {
            Shadow point = best;
            point[m] = market[m] * k / kGridSteps;
            grid.push_back(point);
        }
        grid.push_back(best);
        best = search.Least(grid);
    }
    // Finer steps down to one gold, each walked some way either side, across
    // ties too (a plan changes at a few prices only), to the least it meets.
    for (const int64_t divisor : {2 * kGridSteps, 4 * kGridSteps, kInt64Max})
        for (std::size_t m : search.Owned()) {
            const int64_t step = std::max<int64_t>(1, market[m] / divisor);
            const Shadow from = best;
            for (const int64_t direction : {-1, 1}) {
                std::vector<Shadow> walk;
                Shadow point = from;
                for (int64_t k = 0; k < kWalkSteps; ++k) {
                    point[m] = std::clamp<int64_t>(point[m] + direction * step, 0, market[m]);
                    walk.push_back(point);
                }
                walk.push_back(best);
                best = search.Least(walk);
            }
        }
    return best;
}

}  // namespace

PlanFigures ChooseShadowPlan(const SetRequest& request, const SetHooks& hooks, int threads) {
    ShadowSearch search(request, hooks, threads);
    const Shadow boundShadow = RaiseBound(search);
    const Shadow planShadow = LowerGold(search, boundShadow);
    PlanFigures plan;
    plan.shadowPrices = search.PricesOf(planShadow);
    plan.expectedGold = search.Needed(planShadow);
    plan.leastAnyPlan = search.BestBound();
    return plan;
}

}  // namespace reinforce::set
