#include "reinforce/set/SetOdds.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "reinforce/Saturating.h"
#include "reinforce/odds/RangeOdds.h"
#include "reinforce/set/MaterialOdds.h"
#include "reinforce/set/MaterialPrice.h"
#include "reinforce/set/OwnedNothing.h"
#include "reinforce/set/SetSampler.h"
#include "reinforce/set/ShadowPlan.h"

namespace reinforce::set {

namespace {

constexpr int kMostThreads = 8;

analysis::RangeRequest RangeOf(const SetRequest& request, const SetPiece& piece,
                               const Prices& planPrices) {
    analysis::RangeRequest range;
    range.first.gearSelection = piece.gearSelection;
    range.first.state = piece.state;
    range.first.prices = planPrices;
    range.first.choice = request.choice;
    range.toLevel = piece.target;
    range.special = request.special;
    return range;
}

int ThreadsFor(const SetRequest& request) {
    if (request.threads > 0) return request.threads;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

bool OwnsNothing(const SetStock& stock) {
    return std::all_of(stock.owned.begin(), stock.owned.end(), [](int64_t n) { return n == 0; });
}

// The gold needed when every level takes its fewest (or most) attempts.
int64_t GoldAtExtreme(const std::vector<LevelUse>& levels, const SetRequest& request, bool most) {
    int64_t tableGold = 0;
    MaterialCounts used{};
    for (const LevelUse& level : levels) {
        const std::size_t n = most ? level.chance.size() - 1 : 0;
        tableGold = SatAdd(tableGold, level.tableGold[n]);
        for (std::size_t m = 0; m < kMaterials; ++m) used[m] += level.used[n][m];
    }
    return GoldNeeded(tableGold, used, request.stock.owned, request.prices);
}

void CheckCountable(const std::vector<LevelUse>& levels, const SetRequest& request) {
    int64_t market = 0;
    for (const LevelUse& level : levels) market = SatAdd(market, level.marketGold.back());
    if (market == kInt64Max || GoldAtExtreme(levels, request, true) == kInt64Max)
        throw std::invalid_argument(
            "the prices are too high: the gold this set can need goes past "
            "9223372036854775807, the most the answer counts exactly");
}

std::vector<PieceFigures> PiecesOf(const SetRequest& request, const std::vector<LevelUse>& levels) {
    std::vector<PieceFigures> pieces;
    std::size_t next = 0;
    for (const SetPiece& piece : request.pieces) {
        PieceFigures& figures = pieces.emplace_back();
        figures.gearSelection = piece.gearSelection;
        figures.from = piece.state.level;
        figures.to = piece.target;
        figures.firstAttempt = levels[next].used.front();
        for (int level = piece.state.level; level < piece.target; ++level, ++next)
            for (std::size_t n = 0; n < levels[next].chance.size(); ++n) {
                const double chance = levels[next].chance[n];
                figures.expectedAttempts += chance * static_cast<double>(n + 1);
                figures.expectedGold += chance * static_cast<double>(levels[next].marketGold[n]);
            }
    }
    return pieces;
}

void ExactFigures(const SetRequest& request, const std::vector<LevelUse>& levels,
                  const SetHooks& hooks, SetAnswer& answer) {
    const auto checkpoint = [&hooks] {
        if (hooks.cancelled && hooks.cancelled()) throw SetCancelled();
    };
    answer.pieces = PiecesOf(request, levels);
    for (const LevelUse& level : levels)
        for (std::size_t n = 0; n < level.chance.size(); ++n)
            answer.expectedGold += level.chance[n] * static_cast<double>(level.tableGold[n]);
    for (std::size_t m = 0; m < kMaterials; ++m) {
        const auto material = static_cast<Material>(m);
        if (std::none_of(levels.begin(), levels.end(),
                         [m](const LevelUse& level) { return level.used.back()[m] > 0; }))
            continue;
        const UseDistribution use = DistributionOf(levels, material, checkpoint);
        answer.materials.push_back(
            FiguresOf(levels, use, material, request.stock.owned[m], request.prices));
        answer.expectedGold += answer.materials.back().expectedCost;
    }
}

void JointFigures(const SetRequest& request, const std::vector<LevelUse>& levels,
                  const SetHooks& hooks, SetAnswer& answer) {
    if (OwnsNothing(request.stock)) {
        const GoldConvolution gold = ConvolveGold(levels, request.prices);
        if (request.stock.gold) answer.probability = ChanceWithin(gold, *request.stock.gold);
        for (std::size_t c = 0; c < kCertainties.size(); ++c)
            answer.goldFor[c] = GoldReaching(gold, kCertainties[c]);
        return;
    }
    SampleQuestion question;
    question.prices = request.prices;
    question.owned = request.stock.owned;
    question.leastGold = GoldAtExtreme(levels, request, false);
    question.mostGold = GoldAtExtreme(levels, request, true);
    question.precision = request.precision;
    question.seed = request.seed;
    question.threads = ThreadsFor(request);
    // Outside the least and the most the set can need, the chance is certain either way.
    std::optional<ChanceInterval> known;
    if (request.stock.gold) {
        if (*request.stock.gold >= question.mostGold) known = ChanceInterval{1.0, 1.0};
        if (*request.stock.gold < question.leastGold) known = ChanceInterval{0.0, 0.0};
        if (!known) question.gold = request.stock.gold;
    }
    const SampledFigures sampled = SampleSet(levels, question, hooks);
    answer.samples = sampled.samples;
    answer.probability = known ? known : sampled.probability;
    answer.goldFor = sampled.goldFor;
}

}  // namespace

std::string CheckSetRequest(const SetRequest& request) {
    if (request.pieces.empty()) return "the set has no piece";
    for (std::size_t i = 0; i < request.pieces.size(); ++i) {
        const SetPiece& piece = request.pieces[i];
        const std::string which = "piece " + std::to_string(i + 1) + ": ";
        if (piece.state.level >= piece.target)
            return which + "the level +" + std::to_string(piece.state.level) +
                   " is not below the target +" + std::to_string(piece.target);
        if (std::string problem =
                analysis::CheckRangeRequest(RangeOf(request, piece, request.prices));
            !problem.empty())
            return which + problem;
    }
    if (std::any_of(request.stock.owned.begin(), request.stock.owned.end(),
                    [](int64_t n) { return n < 0; }))
        return "an owned count is negative";
    if (request.stock.gold && *request.stock.gold < 0) return "the gold owned is negative";
    if (!(request.precision > 0.0 && request.precision <= 1.0))
        return "the precision must be above 0 and at most 1";
    return {};
}

std::vector<LevelUse> LevelsOf(const SetRequest& request, const Prices& planPrices) {
    // Pieces alike (five armour pieces from the same level, say) are solved once.
    std::vector<std::pair<const SetPiece*, std::vector<LevelUse>>> solved;
    std::vector<LevelUse> levels;
    for (const SetPiece& piece : request.pieces) {
        const auto same = std::find_if(solved.begin(), solved.end(), [&piece](const auto& s) {
            return s.first->gearSelection == piece.gearSelection && s.first->state == piece.state &&
                   s.first->target == piece.target;
        });
        const bool fresh = same == solved.end();
        if (fresh) {
            std::vector<LevelUse> own;
            const analysis::RangeOdds odds =
                analysis::AnalyseRange(RangeOf(request, piece, planPrices));
            for (const analysis::LevelOdds& level : odds.levels)
                own.push_back(UseOf(piece.gearSelection, level, request.prices));
            solved.emplace_back(&piece, std::move(own));
        }
        const std::vector<LevelUse>& own = fresh ? solved.back().second : same->second;
        levels.insert(levels.end(), own.begin(), own.end());
    }
    return levels;
}

SetAnswer AnalyseSet(const SetRequest& request, const SetHooks& hooks) {
    if (const std::string problem = CheckSetRequest(request); !problem.empty())
        throw std::invalid_argument(problem);
    SetAnswer answer;
    Prices planPrices = request.prices;
    if (request.choice.plan == analysis::SolarPlan::Best) {
        answer.plan = ChooseShadowPlan(request, hooks, ThreadsFor(request));
        planPrices = answer.plan->shadowPrices;
    }
    const std::vector<LevelUse> levels = LevelsOf(request, planPrices);
    CheckCountable(levels, request);
    ExactFigures(request, levels, hooks, answer);
    JointFigures(request, levels, hooks, answer);
    return answer;
}

}  // namespace reinforce::set
