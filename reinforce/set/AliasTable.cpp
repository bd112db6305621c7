#include "reinforce/set/AliasTable.h"

#include <numeric>

namespace reinforce::set {

AliasTable::AliasTable(const std::vector<double>& chances)
    : m_vecKeep(chances.size(), 1.0), m_vecAlias(chances.size()) {
    const double total = std::accumulate(chances.begin(), chances.end(), 0.0);
    const auto columns = static_cast<double>(chances.size());
    std::vector<double> scaled(chances.size());
    std::vector<std::size_t> small;
    std::vector<std::size_t> large;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        scaled[i] = chances[i] / total * columns;
        m_vecAlias[i] = i;
        (scaled[i] < 1.0 ? small : large).push_back(i);
    }
    while (!small.empty() && !large.empty()) {
        const std::size_t less = small.back();
        small.pop_back();
        const std::size_t more = large.back();
        m_vecKeep[less] = scaled[less];
        m_vecAlias[less] = more;
        scaled[more] -= 1.0 - scaled[less];
        if (scaled[more] < 1.0) {
            large.pop_back();
            small.push_back(more);
        }
    }
    // What is left over is 1 up to rounding: those columns always keep.
}

}  // namespace reinforce::set
