#include "reinforce/set/AliasTable.h"

#include <cmath>
#include <numeric>

namespace reinforce::set {

AliasTable::AliasTable(const std::vector<double>& chances) {
    int bits = 1;
    while ((std::size_t{1} << bits) < chances.size()) ++bits;
    const std::size_t columns = std::size_t{1} << bits;
    m_nShift = static_cast<uint32_t>(32 - bits);
    m_nMask = (uint32_t{1} << m_nShift) - 1;
    const double total = std::accumulate(chances.begin(), chances.end(), 0.0);
    std::vector<double> scaled(columns, 0.0);
    std::vector<double> keep(columns, 1.0);
    std::vector<uint32_t> alias(columns);
    std::vector<std::size_t> small;
    std::vector<std::size_t> large;
    for (std::size_t i = 0; i < columns; ++i) {
        if (i < chances.size()) scaled[i] = chances[i] / total * static_cast<double>(columns);
        alias[i] = static_cast<uint32_t>(i);
        (scaled[i] < 1.0 ? small : large).push_back(i);
    }
    while (!small.empty() && !large.empty()) {
        const std::size_t less = small.back();
        small.pop_back();
        const std::size_t more = large.back();
        keep[less] = scaled[less];
        alias[less] = static_cast<uint32_t>(more);
        scaled[more] -= 1.0 - scaled[less];
        if (scaled[more] < 1.0) {
            large.pop_back();
            small.push_back(more);
        }
    }
    // What is left over is 1 up to rounding: those columns always keep.
    const double high = std::ldexp(1.0, static_cast<int>(m_nShift));
    m_vecColumns.resize(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        const double first = std::floor(keep[i] * high);
        const double next = std::floor((keep[i] * high - first) * 0x1p32);
        // A keep of 1 is every threshold: the first bits' ceiling, with the tie kept too.
        if (keep[i] >= 1.0) {
            m_vecColumns[i] = {m_nMask, 0xFFFFFFFFu, alias[i]};
            continue;
        }
        m_vecColumns[i] = {static_cast<uint32_t>(first), static_cast<uint32_t>(next), alias[i]};
    }
}

}  // namespace reinforce::set
