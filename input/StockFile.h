#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/InputRefusal.h"
#include "input/PriceFile.h"

// What a player owns: a count of each material, by the piece (one stone, not
// a bundle of ten), under the prices' keys, and the gold. The counts go by
// the index of their price key; keys whose price no rule reads are taken and
// left unused, as a price file leaves them.
struct GivenStock {
    std::array<std::optional<int64_t>, kPriceKeys.size()> counts;
    std::optional<int64_t> gold;
    // The set's pieces and plan a file may hold beside, as --piece and --solar
    // write them: each piece= line adds one, a later solar= replaces an earlier.
    std::vector<std::string> pieces;
    std::optional<std::string> solar;
};

// The key of the gold owned, beside the prices' keys.
inline constexpr std::string_view kGoldKey = "gold";

// One count given as "KEY=N" (N from 0 to 9223372036854775807), its key as
// FindPriceKey takes it or gold, a later one replacing an earlier of the same
// key. The refusal names no file or line.
InputRefusal TakeStockCount(std::string_view assignment, GivenStock& stock);

// A stock file: the price file's format, read by TakeKeyLines, with the
// prices' keys and gold=N, and piece=KIND:A..B and solar=CHOICE lines. Returns the first refusal,
// naming name and the line at fault, or none.
InputRefusal TakeStock(std::istream& in, std::string_view name, GivenStock& stock);

// Opens and reads the stock file at path; the refusal names the file.
InputRefusal TakeStockFile(const std::string& path, GivenStock& stock);

// The same three in the tool's words; empty when nothing is wrong.
std::string SetStockCount(std::string_view assignment, GivenStock& stock);
std::string ReadStock(std::istream& in, std::string_view name, GivenStock& stock);
std::string ReadStockFile(const std::string& path, GivenStock& stock);

// The page's label of a price key as a stock counts it: stones one by one,
// where the price is of ten.
std::string StockLabel(std::size_t keyIndex);

// A stock file holding what is given, in key order, then the pieces and the plan.
std::string WriteStock(const GivenStock& stock);
