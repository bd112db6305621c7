#include "input/StockFile.h"

#include <fstream>
#include <limits>

#include "input/InputFile.h"
#include "input/WholeNumber.h"

InputRefusal TakeStockCount(std::string_view assignment, GivenStock& stock) {
    InputRefusal refusal;
    refusal.text = assignment;
    const auto split = SplitAssignment(assignment);
    if (!split) {
        refusal.fault = InputFault::NoCount;
        return refusal;
    }
    const auto [key, value] = *split;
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
    std::ifstream file;
    if (InputRefusal refusal = OpenInput(path, file)) return refusal;
    if (InputRefusal refusal = TakeStock(file, path, stock)) return refusal;
    return ReadStopped(path, file);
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
