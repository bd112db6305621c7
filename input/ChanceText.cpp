#include "input/ChanceText.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Three significant digits and a power of ten, for what decimals would run on.
std::string Scientific(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2e", value);
    return text;
}

}  // namespace

std::string Percent(double probability) {
    // Beyond this the digits would run on: a power of ten says it shorter.
    constexpr int kMostDecimals = 12;
    const double percent = probability * 100.0;
    if (percent <= 0.0) return "0%";
    if (probability >= 1.0) return "100%";
    int decimals = 2;
    if (percent < 1.0) decimals = 2 - static_cast<int>(std::floor(std::log10(percent)));
    // Close to certain: enough decimals that it does not read as 100 %.
    while (decimals < kMostDecimals && Fixed(percent, decimals).starts_with("100")) ++decimals;
    if (decimals > kMostDecimals) return Scientific(percent) + "%";
    if (Fixed(percent, decimals).starts_with("100"))
        return "100% less " + Scientific((1.0 - probability) * 100.0) + "%";
    return Fixed(percent, decimals) + "%";
}
