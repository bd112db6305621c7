#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/OddsTypes.h"

// A piece of a set as the tool's --piece and a stock file's piece= line
// write it, one reader for both and for the window's saved files:
// KIND:A..B, then @base=RATE,energy=RATE when its first level is under way.
// KIND is weapon or armour (무기, 방어구), or an armour piece by its slot
// (helmet, shoulder, chest, pants, gloves; 투구, 어깨, 상의, 하의, 장갑).
struct PieceSpec {
    std::string kind;  // as written
    int gearSelection = 0;
    int from = 0;
    int to = 0;
    std::optional<int64_t> baseRate;  // basis points
    std::optional<int64_t> artisanEnergy;
};

// Returns the problem, naming the text, or nothing with spec set.
std::string ReadPieceSpec(std::string_view text, PieceSpec& spec);

// The text ReadPieceSpec reads back: rates in basis points.
std::string PieceSpecText(const PieceSpec& spec);

// A rate as basis points or as the page shows it ("27.90%"): `what` names it.
std::string ReadRate(std::string_view what, std::string_view text, int64_t& bp);

// The solar materials' plan as --solar and a stock file's solar= line write
// it: none, max, best or G,B,P counts. Returns the problem, naming the text
// but not where it came from, or nothing with choice set.
std::string ReadSolarChoice(std::string_view text, reinforce::analysis::MaterialChoice& choice);
std::string SolarChoiceText(const reinforce::analysis::MaterialChoice& choice);

// The stock file's keys of a piece and of the plan.
inline constexpr std::string_view kPieceKey = "piece";
inline constexpr std::string_view kSolarKey = "solar";
