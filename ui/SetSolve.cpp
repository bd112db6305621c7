#include "ui/SetSolve.h"

#include <algorithm>
#include <stdexcept>

#include "reinforce/set/SetOdds.h"

using namespace reinforce::set;

namespace {

// The chart reaches past the last certainty by this share, so that its top shows.
constexpr double kReachMargin = 1.15;

bool SamePiece(const SetPiece& a, const SetPiece& b) {
    return a.gearSelection == b.gearSelection && a.state == b.state && a.target == b.target;
}

int64_t ReachOf(const SetRequest& request, const SetAnswer& answer) {
    const int64_t top = std::max(answer.goldFor.back().high, request.stock.gold.value_or(0));
    const double reach = static_cast<double>(top) * kReachMargin;
    return reach >= 9.0e18 ? top : std::max<int64_t>(1, static_cast<int64_t>(reach));
}

}  // namespace

SetSolution SolveSet(const SetRequest& request, const SetHooks& hooks) {
    SetSolution solution;
    solution.request = request;
    try {
        SetAnswer answer = AnalyseSet(request, hooks);
        const reinforce::Prices planPrices =
            answer.plan ? answer.plan->shadowPrices : request.prices;
        solution.curve =
            FinishingCurve(request, planPrices, ReachOf(request, answer), kSetCurvePoints, hooks);
        solution.answer = std::move(answer);
    } catch (const SetCancelled&) {
        solution.cancelled = true;
    } catch (const std::invalid_argument& e) {
        solution.refusal = QString::fromStdString(e.what());
    }
    return solution;
}

bool SameRequest(const SetRequest& a, const SetRequest& b) {
    return std::equal(a.pieces.begin(), a.pieces.end(), b.pieces.begin(), b.pieces.end(),
                      SamePiece) &&
           a.prices == b.prices && a.choice == b.choice && a.special == b.special &&
           a.stock.owned == b.stock.owned && a.stock.gold == b.stock.gold &&
           a.precision == b.precision && a.seed == b.seed && a.threads == b.threads;
}
