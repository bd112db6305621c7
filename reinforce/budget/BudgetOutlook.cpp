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

Outlook Regrid(const Outlook& outlook, int64_t width, GoldGrid to, int64_t top) {
    if (width == to.width) return outlook;
    Outlook regridded;
    regridded.first = to.Steps(SatMul(outlook.first, width));
    regridded.sure = to.Steps(SatMul(outlook.sure, width));
    regridded.policy = to.Steps(SatMul(outlook.policy, width));
    regridded.policyGold = outlook.policyGold;
    for (int64_t h = regridded.first; h < std::min(regridded.policy, top); ++h) {
        const int64_t read = (to.roundUp ? h * to.width : (h + 1) * to.width - 1) / width;
        if (h < regridded.sure) regridded.chance.push_back(outlook.ChanceAt(read));
        regridded.gold.push_back(outlook.GoldAt(read));
    }
    return regridded;
}

std::size_t WayAt(const std::vector<Outlook>& ways, int64_t h) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < ways.size(); ++i) {
        const double chance = ways[i].ChanceAt(h);
        const double bestChance = ways[best].ChanceAt(h);
        const double gold = ways[i].GoldAt(h);
        const double bestGold = ways[best].GoldAt(h);
        // Where no gold is weighed (the figures), the chances alone decide.
        if (chance > 0.0 && SameChance(chance, bestChance) && gold != bestGold
                ? gold < bestGold
                : chance > bestChance)
            best = i;
    }
    return best;
}

Outlook BestOf(const std::vector<Outlook>& ways, int64_t top) {
    Outlook best;
    best.first = ways.front().first;
    best.sure = ways.front().sure;
    for (const Outlook& way : ways) {
        best.first = std::min(best.first, way.first);
        best.sure = std::min(best.sure, way.sure);
    }
    // Past every way's certainty the least expected gold of all.
    std::size_t policyWay = 0;
    for (std::size_t i = 1; i < ways.size(); ++i)
        if (ways[i].policyGold < ways[policyWay].policyGold ||
            (ways[i].policyGold == ways[policyWay].policyGold &&
             ways[i].policy < ways[policyWay].policy))
            policyWay = i;
    best.policy = ways[policyWay].policy;
    best.policyGold = ways[policyWay].policyGold;
    best.sure = std::max(best.first, best.sure);
    best.policy = std::max(best.sure, best.policy);
    for (int64_t h = best.first; h < std::min(best.policy, top); ++h) {
        const Outlook& way = ways[WayAt(ways, h)];
        if (h < best.sure) best.chance.push_back(way.ChanceAt(h));
        best.gold.push_back(way.GoldAt(h));
    }
    return best;
}

}  // namespace reinforce::analysis
