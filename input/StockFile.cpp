#include "input/StockFile.h"

#include <limits>

#include "input/InputFile.h"
#include "input/SetPieceText.h"
#include "input/WholeNumber.h"

namespace {

// A piece= or solar= line: the set a file keeps beside what is owned.
InputRefusal TakeSetLine(std::string_view key, std::string_view value, GivenStock& stock) {
    std::string problem;
    if (key == kPieceKey) {
        PieceSpec spec;
        problem = ReadPieceSpec(value, spec);
        if (problem.empty()) stock.pieces.emplace_back(value);
    } else {
        reinforce::analysis::MaterialChoice choice;
        problem = ReadSolarChoice(value, choice);
        if (problem.empty()) stock.solar = value;
    }
    InputRefusal refusal;
    if (problem.empty()) return refusal;
    refusal.fault = InputFault::BadSetLine;
    refusal.key = key;
    refusal.text = value;
    refusal.detail = std::move(problem);
    return refusal;
}

}  // namespace

InputRefusal TakeStockCount(std::string_view assignment, GivenStock& stock) {
    InputRefusal refusal;
    refusal.text = assignment;
    const auto split = SplitAssignment(assignment);
    if (!split) {
        refusal.fault = InputFault::NoCount;
        return refusal;
    }
    const auto [key, value] = *split;
    if (key == kPieceKey || key == kSolarKey) return TakeSetLine(key, value, stock);
    std::optional<int64_t>* target = key == kGoldKey ? &stock.gold : nullptr;
    const std::optional<std::size_t> price = target ? std::nullopt : FindPriceKey(key);
    if (price) target = &stock.counts[*price];
    if (!target) {
        refusal.fault = InputFault::UnknownStock;
        refusal.text = key;
        return refusal;
    }
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    int64_t count = 0;
    refusal.number = CheckWholeNumber<int64_t>(value, 0, kMost, count);
    if (refusal.number == WholeNumberFault::None) {
        *target = count;
        return {};
    }
    refusal.fault = price ? InputFault::BadCount : InputFault::BadGold;
    refusal.text = value;
    refusal.key = key;
    refusal.price = price.value_or(0);
    refusal.bound = refusal.number == WholeNumberFault::TooSmall ? 0 : kMost;
    return refusal;
}

InputRefusal TakeStock(std::istream& in, std::string_view name, GivenStock& stock) {
    return TakeKeyLines(in, name, [&stock](std::string_view assignment) {
        return TakeStockCount(assignment, stock);
    });
}

InputRefusal TakeStockFile(const std::string& path, GivenStock& stock) {
    return ReadInput(path, [&](std::istream& in) { return TakeStock(in, path, stock); });
}

std::string SetStockCount(std::string_view assignment, GivenStock& stock) {
    return ToolWording(TakeStockCount(assignment, stock));
}

std::string ReadStock(std::istream& in, std::string_view name, GivenStock& stock) {
    return ToolWording(TakeStock(in, name, stock));
}

std::string ReadStockFile(const std::string& path, GivenStock& stock) {
    return ToolWording(TakeStockFile(path, stock));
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
