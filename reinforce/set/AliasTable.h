#pragma once

#include <cstdint>
#include <vector>

#include "core/Mt19937.h"

namespace reinforce::set {

// Draws an index with the given chances in constant time (Walker's alias
// method, Vose's construction), from 53 bits of the engine's output.
class AliasTable {
public:
    explicit AliasTable(const std::vector<double>& chances);

    std::size_t Draw(Mt19937& engine) const {
        const uint64_t high = engine() >> 5;
        const uint64_t low = engine() >> 6;
        const double u = static_cast<double>((high << 26) | low) * 0x1p-53;
        const double scaled = u * static_cast<double>(m_vecKeep.size());
        const auto column = static_cast<std::size_t>(scaled);
        return scaled - static_cast<double>(column) < m_vecKeep[column] ? column
                                                                        : m_vecAlias[column];
    }

private:
    std::vector<double> m_vecKeep;  // the chance of keeping the column drawn
    std::vector<std::size_t> m_vecAlias;
};

}  // namespace reinforce::set
