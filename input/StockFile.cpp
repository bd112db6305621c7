#include "input/StockFile.h"

#include <fstream>
#include <limits>

#include "input/Echo.h"
#include "input/InputFile.h"
#include "input/SetPieceText.h"
#include "input/WholeNumber.h"

namespace {

std::string SetCount(std::string_view key, std::string_view value, GivenStock& stock) {
    if (key == kPieceKey) {
        PieceSpec spec;
        if (std::string problem = ReadPieceSpec(value, spec); !problem.empty())
            return "piece " + problem;
        stock.pieces.emplace_back(value);
        return {};
    }
    if (key == kSolarKey) {
        reinforce::analysis::MaterialChoice choice;
        if (std::string problem = ReadSolarChoice(value, choice); !problem.empty())
            return "solar " + problem;
        stock.solar = value;
        return {};
    }
    std::optional<int64_t>* target = key == kGoldKey ? &stock.gold : nullptr;
    for (std::size_t i = 0; i < kPriceKeys.size() && !target; ++i)
        if (key == kPriceKeys[i].name || key == kPriceKeys[i].label) target = &stock.counts[i];
    if (!target) return "unknown key " + Echo(key) + " (a price's key, gold, piece or solar)";
    int64_t count = 0;
    if (std::string problem =
            ReadWholeNumber<int64_t>(value, 0, std::numeric_limits<int64_t>::max(), count);
        !problem.empty())
        return (key == kGoldKey ? "the gold owned: " : "the count of " + std::string(key) + ": ") +
               problem;
    *target = count;
    return {};
}

}  // namespace

std::string SetStockCount(std::string_view assignment, GivenStock& stock) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return "expected KEY=N, got " + Echo(assignment);
    return SetCount(assignment.substr(0, equals), assignment.substr(equals + 1), stock);
}

std::string ReadStock(std::istream& in, std::string_view name, GivenStock& stock) {
    return ReadKeyLines(in, name, [&stock](std::string_view key, std::string_view value) {
        return SetCount(key, value, stock);
    });
}

std::string ReadStockFile(const std::string& path, GivenStock& stock) {
    std::ifstream file;
    if (std::string problem = OpenInputFile(path, file); !problem.empty()) return problem;
    if (std::string problem = ReadStock(file, path, stock); !problem.empty()) return problem;
    return ReadError(path, file);
}

std::string StockLabel(std::size_t keyIndex) {
    constexpr std::string_view kByTen = "(10개)";
    std::string_view label = kPriceKeys[keyIndex].label;
    if (label.ends_with(kByTen)) label.remove_suffix(kByTen.size());
    return std::string(label);
}

std::string WriteStock(const GivenStock& stock) {
    std::string text =
        "# Velmora Simulator 보유 재료 (개별 개수), 골드와 세트\n"
        "# KEY=N, 한 줄에 하나; velmora set --stock 으로도 읽습니다.\n";
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
        if (stock.counts[i])
            text += std::string(kPriceKeys[i].name) + "=" + std::to_string(*stock.counts[i]) +
                    "  # " + StockLabel(i) + "\n";
    if (stock.gold) text += std::string(kGoldKey) + "=" + std::to_string(*stock.gold) + "\n";
    for (const std::string& piece : stock.pieces)
        text += std::string(kPieceKey) + "=" + piece + "\n";
    if (stock.solar) text += std::string(kSolarKey) + "=" + *stock.solar + "\n";
    return text;
}
