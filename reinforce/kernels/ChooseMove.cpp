#include "reinforce/kernels/ChooseMove.h"

#include "reinforce/kernels/SameChance.h"

// Once, though Highway includes this file again for each vector width.
#ifndef VELMORA_CHOOSE_AT
#define VELMORA_CHOOSE_AT
namespace reinforce::analysis {

namespace {

// One step of the run; the vectors below do the same sums, lane by lane.
void ChooseAt(const ChoiceRun& choice, std::size_t j, double move, const MoveOverRun& run) {
    const double failure = run.failure ? run.failure[j] : run.failureFlat;
    const double chance = run.p * run.success[j] + run.q * failure;
    const double old = choice.chance[j];
    bool take = chance > old;
    double gold = 0.0;
    if (choice.gold) {
        const double failureGold = run.failureGold ? run.failureGold[j] : run.failureGoldFlat;
        gold = run.gold + run.p * run.successGold[j] + run.q * failureGold;
        if (old > 0.0 && SameChance(chance, old)) take = gold < choice.gold[j];
    }
    if (!take) return;
    choice.chance[j] = chance;
    choice.taken[j] = move;
    if (choice.gold) choice.gold[j] = gold;
}

}  // namespace

void ChooseMoveScalar(const ChoiceRun& choice, std::size_t n, double move, const MoveOverRun& run) {
    for (std::size_t j = 0; j < n; ++j) ChooseAt(choice, j, move, run);
}

}  // namespace reinforce::analysis
#endif

#ifdef VELMORA_HAVE_HIGHWAY
// Compiled once for each vector width Highway knows; the first call picks the
// widest the processor has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "reinforce/kernels/ChooseMove.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace reinforce::analysis::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// SameChance, lane by lane.
template <class D, class V>
auto SameChanceIn(D d, V a, V b) {
    const V high = hn::Max(a, b);
    return hn::Le(hn::Sub(high, hn::Min(a, b)), hn::Mul(hn::Set(d, kSameChance), high));
}

void ChooseMoveOn(const ChoiceRun& choice, std::size_t n, double move, const MoveOverRun& run) {
    const hn::ScalableTag<double> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto p = hn::Set(d, run.p);
    const auto q = hn::Set(d, run.q);
    const auto gold = hn::Set(d, run.gold);
    const auto taken = hn::Set(d, move);
    const auto flat = hn::Set(d, run.failureFlat);
    const auto flatGold = hn::Set(d, run.failureGoldFlat);
    const auto none = hn::Zero(d);
    std::size_t j = 0;
    for (; j + lanes <= n; j += lanes) {
        const auto failure = run.failure ? hn::LoadU(d, run.failure + j) : flat;
        const auto chance = hn::Add(hn::Mul(p, hn::LoadU(d, run.success + j)), hn::Mul(q, failure));
        const auto old = hn::LoadU(d, choice.chance + j);
        auto take = hn::Gt(chance, old);
        if (choice.gold) {
            const auto failureGold = run.failureGold ? hn::LoadU(d, run.failureGold + j) : flatGold;
            const auto spent = hn::Add(hn::Add(gold, hn::Mul(p, hn::LoadU(d, run.successGold + j))),
                                       hn::Mul(q, failureGold));
            const auto held = hn::LoadU(d, choice.gold + j);
            const auto tie = hn::And(SameChanceIn(d, chance, old), hn::Gt(old, none));
            take = hn::Or(hn::And(tie, hn::Lt(spent, held)), hn::AndNot(tie, take));
            hn::StoreU(hn::IfThenElse(take, spent, held), d, choice.gold + j);
        }
        hn::StoreU(hn::IfThenElse(take, chance, old), d, choice.chance + j);
        hn::StoreU(hn::IfThenElse(take, taken, hn::LoadU(d, choice.taken + j)), d,
                   choice.taken + j);
    }
    for (; j < n; ++j) ChooseAt(choice, j, move, run);
}

}  // namespace reinforce::analysis::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace reinforce::analysis {

HWY_EXPORT(ChooseMoveOn);

void ChooseMove(const ChoiceRun& choice, std::size_t n, double move, const MoveOverRun& run) {
    HWY_DYNAMIC_DISPATCH(ChooseMoveOn)(choice, n, move, run);
}

}  // namespace reinforce::analysis
#endif

#else
namespace reinforce::analysis {

void ChooseMove(const ChoiceRun& choice, std::size_t n, double move, const MoveOverRun& run) {
    ChooseMoveScalar(choice, n, move, run);
}

}  // namespace reinforce::analysis
#endif
