#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "reinforce/ReinforceRules.h"
#include "reinforce/budget/Budget.h"

// How the analysis window writes its figures and tells its plans apart.

inline const QColor kCurrentColour(0x1f, 0x77, 0xb4);  // the page's own setting
inline const QColor kBestColour(0xd6, 0x27, 0x28);     // the least-expected-gold policy
inline const QColor kMaxChanceColour(0x2c, 0xa0, 0x2c);

inline constexpr const char* kDash = "—";

QString Utf8(const char* sz);

// "은총 1 · 축복 2 · 가호 0".
QString CountsText(const reinforce::SolarCounts& counts);

// A probability as the tool writes it (Percent): never certain where it is
// not, nor none where it is possible.
QString ProbabilityText(double d);

// A chance known within bounds: one figure when exact, else "low ~ high".
QString ChanceText(const reinforce::analysis::ChanceBound& chance);

// Gold rounded to the whole.
QString GoldText(double d);

// A whole number with its digits grouped by threes: "1,620,000".
QString GroupedText(int64_t n);

// Gold held as a double (a chart's axis), grouped likewise: rounded to the
// whole and kept within 0 and the 64-bit limit, which a double at that limit
// rounds past.
QString GroupedGoldText(double gold);
