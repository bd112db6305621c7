#include "ui/AnalysisFormat.h"

#include <cmath>
#include <cstdint>

#include "input/ChanceText.h"
#include "reinforce/Saturating.h"

using namespace reinforce;

QString Utf8(const char* sz) {
    return QString::fromUtf8(sz);
}

QString CountsText(const SolarCounts& counts) {
    return Utf8("은총 %1 · 축복 %2 · 가호 %3")
        .arg(counts.grace)
        .arg(counts.blessing)
        .arg(counts.protection);
}

QString ProbabilityText(double d) {
    return QString::fromStdString(Percent(d));
}

QString ChanceText(const analysis::ChanceBound& chance) {
    const QString low = ProbabilityText(chance.low);
    const QString high = ProbabilityText(chance.high);
    // A bracket whose ends read the same is shown as the one figure.
    if (low == high) return low;
    return low + Utf8(" ~ ") + high;
}

QString GoldText(double d) {
    // As a double: gold near the 64-bit limit would wrap as a whole number.
    return QString::number(std::round(d), 'f', 0);
}

QString GroupedText(int64_t n) {
    QString text = QString::number(static_cast<qlonglong>(n));
    const int digitsFrom = n < 0 ? 1 : 0;
    // Commas go in from the right, so positions still to come stay valid: 1620000 takes one at 4,
    // then at 1. The bound keeps -123456 from becoming -,123,456.
    for (int at = static_cast<int>(text.size()) - 3; at > digitsFrom; at -= 3)
        text.insert(at, u',');
    return text;
}

QString GroupedGoldText(double gold) {
    constexpr double kPastTheLimit = 0x1p63;
    if (!(gold > 0.0)) return GroupedText(0);
    if (gold >= kPastTheLimit) return GroupedText(kInt64Max);
    return GroupedText(std::llround(gold));
}
