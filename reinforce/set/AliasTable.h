#pragma once

#include <cstdint>
#include <vector>

namespace reinforce::set {

// Draws an index with the given chances in constant time (Walker's alias
// method, Vose's construction). The table is padded to a power of two
// columns, so that the top bits of one output pick the column and the rest
// its threshold; a second output settles the rare tie, so each chance is
// drawn to 64 bits, past the precision of the chances themselves.
class AliasTable {
public:
    explicit AliasTable(const std::vector<double>& chances);

    // Any engine of full-range 32-bit outputs will do.
    template <class Engine>
    uint32_t Draw(Engine& engine) const {
        const uint32_t word = engine();
        const uint32_t column = word >> m_nShift;
        const uint32_t rest = word & m_nMask;
        const Column& c = m_vecColumns[column];
        if (rest != c.keepHigh) return rest < c.keepHigh ? column : c.alias;
        return engine() < c.keepLow ? column : c.alias;
    }

private:
    struct Column {
        uint32_t keepHigh = 0;  // the chance of keeping the column, its first bits
        uint32_t keepLow = 0;   // and the next 32
        uint32_t alias = 0;
    };
    std::vector<Column> m_vecColumns;
    uint32_t m_nShift = 31;
    uint32_t m_nMask = 0x7FFFFFFFu;
};

}  // namespace reinforce::set
