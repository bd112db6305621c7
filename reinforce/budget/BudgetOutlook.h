#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

// What follows a success at a level in a budget solve, as that level reads
// it: the chance of reaching the target and the gold spent, for each gold left
// on a grid of its own.
namespace reinforce::analysis {

// Gold counted in steps of `width`. Costs rounded up make every plan that fits
// the grid fit for real, so its chance is the low figure of a bracket; rounded
// down, every real plan fits the grid, so the best chance on it is the high
// figure. When the width divides every cost both are exact.
struct GoldGrid {
    int64_t width = 1;
    bool roundUp = true;
    int64_t Steps(int64_t gold) const {
        return gold / width + (roundUp && gold % width != 0 ? 1 : 0);
    }
};

// The max-chance plan's chance of reaching the target from one state, and the
// gold it is expected to spend on the way, for every gold left h (in steps).
// Below `first` the target is out of reach and nothing is spent; from `sure`
// on it is certain, and the plan is then the certain one of least expected
// gold; from `policy` on that is the least-expected-gold policy itself, which
// spends `policyGold` on average. The high figure and the dense figures weigh
// no gold: their `policy` is their `sure`. Only the gold up to the largest
// budget asked about is held: asking beyond it throws std::out_of_range.
struct Outlook {
    int64_t first = 0;
    int64_t sure = 0;
    int64_t policy = 0;
    std::vector<double> chance;  // for h from `first`, up to `sure` or the largest budget
    // up to `policy` or the largest budget; zero where no gold is weighed
    std::vector<double> gold;
    double policyGold = 0.0;

    double ChanceAt(int64_t h) const;
    double GoldAt(int64_t h) const;
};

// The target itself: reached, whatever gold is left.
Outlook TargetReached();

// The outlook of the following level read on this level's grid `to`, the
// outlook's own being `width` gold a step: a step of `to` reads the one that
// holds its least gold when costs are rounded up and its most when they are
// rounded down, so a low figure stays low and a high one high. Where `width`
// is a multiple of `to`'s both read the same step. Only the gold below `top`
// steps of `to` is held.
Outlook Regrid(const Outlook& outlook, int64_t width, GoldGrid to, int64_t top);

// Regrid in steps, for an outlook still being solved: its band alone (first,
// sure, policy and policyGold), then its values added for the gold below
// `upTo` (and `top`), as far as they were not yet; and the step of the
// outlook's own grid that step h of `to` reads.
Outlook RegridBand(const Outlook& outlook, int64_t width, GoldGrid to);
void ExtendRegrid(const Outlook& outlook, int64_t width, GoldGrid to, int64_t top, int64_t upTo,
                  Outlook& regridded);
int64_t RegridRead(int64_t h, int64_t width, GoldGrid to);

// Of several ways to go on, the one the plan takes with h steps left: the best
// chance; of the same chance (SameChance), the least expected gold; the
// earliest on a tie.
std::size_t WayAt(const std::vector<Outlook>& ways, int64_t h);

// The outlook of taking the best way for every gold left below `top`.
Outlook BestOf(const std::vector<Outlook>& ways, int64_t top);

// BestOf in steps, as Regrid's: the band, then the values below `upTo`.
Outlook BestBand(const std::vector<const Outlook*>& ways);
void ExtendBest(const std::vector<const Outlook*>& ways, int64_t top, int64_t upTo, Outlook& best);

// A value held for h in [first, held), 0 below, `above` from `sure` on;
// throws std::out_of_range for the gold between, which was not asked for.
// Inline: the solve reads it for every tie it settles.
inline double Banded(int64_t h, int64_t first, int64_t held, int64_t sure, const double* values,
                     double above) {
    if (h < first) return 0.0;
    if (h >= sure) return above;
    if (h >= held) throw std::out_of_range("gold beyond the budgets solved for");
    return values[h - first];
}

}  // namespace reinforce::analysis
