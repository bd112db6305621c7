#include "reinforce/budget/BudgetOutlook.h"

#include <algorithm>
#include <stdexcept>

#include "reinforce/Saturating.h"
#include "reinforce/kernels/SameChance.h"

namespace reinforce::analysis {

double Outlook::ChanceAt(int64_t h) const {
    return Banded(h, first, first + static_cast<int64_t>(chance.size()), sure, chance.data(), 1.0);
}

double Outlook::GoldAt(int64_t h) const {
    return Banded(h, first, first + static_cast<int64_t>(gold.size()), policy, gold.data(),
                  policyGold);
}

Outlook TargetReached() {
    return {};
}

namespace {

// The gold step an outlook's values were added up to.
int64_t Extended(const Outlook& outlook) {
    return outlook.first + static_cast<int64_t>(outlook.gold.size());
}

std::vector<const Outlook*> PointersTo(const std::vector<Outlook>& ways) {
    std::vector<const Outlook*> pointers;
    for (const Outlook& way : ways) pointers.push_back(&way);
    return pointers;
}

// WayAt, of ways held elsewhere.
std::size_t BestWayAt(const std::vector<const Outlook*>& ways, int64_t h) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < ways.size(); ++i) {
        const double chance = ways[i]->ChanceAt(h);
        const double bestChance = ways[best]->ChanceAt(h);
        const double gold = ways[i]->GoldAt(h);
        const double bestGold = ways[best]->GoldAt(h);
        // Where no gold is weighed (the figures), the chances alone decide.
        if (chance > 0.0 && SameChance(chance, bestChance) && gold != bestGold
                ? gold < bestGold
                : chance > bestChance)
            best = i;
    }
    return best;
}

}  // namespace

int64_t RegridRead(int64_t h, int64_t width, GoldGrid to) {
    return (to.roundUp ? h * to.width : (h + 1) * to.width - 1) / width;
}

Outlook RegridBand(const Outlook& outlook, int64_t width, GoldGrid to) {
    Outlook regridded;
    regridded.first = to.Steps(SatMul(outlook.first, width));
    regridded.sure = to.Steps(SatMul(outlook.sure, width));
    regridded.policy = to.Steps(SatMul(outlook.policy, width));
    regridded.policyGold = outlook.policyGold;
    return regridded;
}

void ExtendRegrid(const Outlook& outlook, int64_t width, GoldGrid to, int64_t top, int64_t upTo,
                  Outlook& regridded) {
    for (int64_t h = Extended(regridded); h < std::min({regridded.policy, top, upTo}); ++h) {
        const int64_t read = RegridRead(h, width, to);
        if (h < regridded.sure) regridded.chance.push_back(outlook.ChanceAt(read));
        regridded.gold.push_back(outlook.GoldAt(read));
    }
}

Outlook Regrid(const Outlook& outlook, int64_t width, GoldGrid to, int64_t top) {
    if (width == to.width) return outlook;
    Outlook regridded = RegridBand(outlook, width, to);
    ExtendRegrid(outlook, width, to, top, kInt64Max, regridded);
    return regridded;
}

std::size_t WayAt(const std::vector<Outlook>& ways, int64_t h) {
    return BestWayAt(PointersTo(ways), h);
}

Outlook BestBand(const std::vector<const Outlook*>& ways) {
    Outlook best;
    best.first = ways.front()->first;
    best.sure = ways.front()->sure;
    for (const Outlook* way : ways) {
        best.first = std::min(best.first, way->first);
        best.sure = std::min(best.sure, way->sure);
    }
    // Past every way's certainty the least expected gold of all.
    std::size_t policyWay = 0;
    for (std::size_t i = 1; i < ways.size(); ++i)
        if (ways[i]->policyGold < ways[policyWay]->policyGold ||
            (ways[i]->policyGold == ways[policyWay]->policyGold &&
             ways[i]->policy < ways[policyWay]->policy))
            policyWay = i;
    best.policy = ways[policyWay]->policy;
    best.policyGold = ways[policyWay]->policyGold;
    best.sure = std::max(best.first, best.sure);
    best.policy = std::max(best.sure, best.policy);
    return best;
}

void ExtendBest(const std::vector<const Outlook*>& ways, int64_t top, int64_t upTo, Outlook& best) {
    for (int64_t h = Extended(best); h < std::min({best.policy, top, upTo}); ++h) {
        const Outlook& way = *ways[BestWayAt(ways, h)];
        if (h < best.sure) best.chance.push_back(way.ChanceAt(h));
        best.gold.push_back(way.GoldAt(h));
    }
}

Outlook BestOf(const std::vector<Outlook>& ways, int64_t top) {
    const std::vector<const Outlook*> pointers = PointersTo(ways);
    Outlook best = BestBand(pointers);
    ExtendBest(pointers, top, kInt64Max, best);
    return best;
}

}  // namespace reinforce::analysis
