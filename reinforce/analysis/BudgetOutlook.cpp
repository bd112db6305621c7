#include "reinforce/analysis/BudgetOutlook.h"

#include <algorithm>
#include <stdexcept>

#include "reinforce/Saturating.h"

namespace reinforce::analysis {

double Outlook::ChanceAt(int64_t h) const {
    return Banded(h, first, Held(), sure, chance.data(), 1.0);
}

double Outlook::GoldAt(int64_t h) const {
    return Banded(h, first, Held(), sure, gold.data(), sureGold);
}

Outlook TargetReached() {
    return {};
}

Outlook Regrid(const Outlook& outlook, int64_t width, GoldGrid to, int64_t top) {
    if (width == to.width) return outlook;
    Outlook regridded;
    regridded.first = to.Steps(SatMul(outlook.first, width));
    regridded.sure = to.Steps(SatMul(outlook.sure, width));
    regridded.sureGold = outlook.sureGold;
    for (int64_t h = regridded.first; h < std::min(regridded.sure, top); ++h) {
        const int64_t read = (to.roundUp ? h * to.width : (h + 1) * to.width - 1) / width;
        regridded.chance.push_back(outlook.ChanceAt(read));
        regridded.gold.push_back(outlook.GoldAt(read));
    }
    return regridded;
}

std::size_t WayAt(const std::vector<Outlook>& ways, int64_t h) {
    std::size_t sureWay = 0;
    for (std::size_t i = 1; i < ways.size(); ++i)
        if (ways[i].sure < ways[sureWay].sure ||
            (ways[i].sure == ways[sureWay].sure && ways[i].sureGold < ways[sureWay].sureGold))
            sureWay = i;
    if (h >= ways[sureWay].sure) return sureWay;
    std::size_t best = 0;
    for (std::size_t i = 1; i < ways.size(); ++i)
        if (ways[i].ChanceAt(h) > ways[best].ChanceAt(h)) best = i;
    return best;
}

Outlook BestOf(const std::vector<Outlook>& ways, int64_t top) {
    Outlook best;
    best.first = ways.front().first;
    for (const Outlook& way : ways) best.first = std::min(best.first, way.first);
    const Outlook& sureWay = ways[WayAt(ways, kInt64Max)];
    best.sure = std::max(best.first, sureWay.sure);
    best.sureGold = sureWay.sureGold;
    for (int64_t h = best.first; h < std::min(best.sure, top); ++h) {
        const Outlook& way = ways[WayAt(ways, h)];
        best.chance.push_back(way.ChanceAt(h));
        best.gold.push_back(way.GoldAt(h));
    }
    return best;
}

}  // namespace reinforce::analysis
