#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "input/InputRefusal.h"
#include "reinforce/ReinforceRules.h"

// A price of the reinforcement page: its plain English name, its label on the
// page, and where the rules keep it (none for the honor break stone, which the
// page shows but no rule reads).
struct PriceKey {
    const char* name;
    const char* label;
    int64_t reinforce::Prices::*member;
};

// In the order of the page's fields, which is the order a price file is written in.
inline constexpr std::array<PriceKey, 11> kPriceKeys = {{
    {"guardian-crystal", "수호석 결정(10개)", &reinforce::Prices::guardianCrystal},
    {"destruction-crystal", "파괴석 결정(10개)", &reinforce::Prices::destructionCrystal},
    {"grace", "태양의 은총", &reinforce::Prices::grace},
    {"blessing", "태양의 축복", &reinforce::Prices::blessing},
    {"protection", "태양의 가호", &reinforce::Prices::protection},
    {"metallurgy", "야금술(+10%)", &reinforce::Prices::metallurgy},
    {"tailoring", "재봉술(+10%)", &reinforce::Prices::tailoring},
    {"break-stone", "명예의 돌파석", nullptr},
    {"great-break-stone", "위대한 명예의 돌파석", &reinforce::Prices::greatBreakStone},
    {"oreha", "중급 오레하 결정", &reinforce::Prices::oreha},
    {"shard-pouch", "명예의 파편(소)", &reinforce::Prices::shardPouch},
}};

// Every price, by the index of its key.
using PriceValues = std::array<int64_t, kPriceKeys.size()>;
// The prices an option or a file gives, by the index of their key; the
// others are empty.
using GivenPrices = std::array<std::optional<int64_t>, kPriceKeys.size()>;

// One price given as "KEY=N". A key is a price's label on the page, in any
// of Unicode's equivalent forms (some editors save Hangul decomposed), or its
// plain English name. The refusal names no file or line.
InputRefusal TakePrice(std::string_view assignment, GivenPrices& prices);

// Takes a price file's "KEY=N" lines: spaces around '=' allowed, '#' starts
// a comment anywhere, blank lines skipped, a UTF-8 byte-order mark at the
// start ignored; UTF-16 refused as a whole. Returns the first refusal, naming
// name and the line at fault, or none; prices holds the lines read before it.
InputRefusal TakePrices(std::istream& in, std::string_view name, GivenPrices& prices);

// Opens and reads the price file at path. Returns the refusal, naming the
// file, and its line when a line is at fault; or none.
InputRefusal TakePriceFile(const std::string& path, GivenPrices& prices);

// The same three in the tool's words; empty when nothing is wrong.
std::string SetPrice(std::string_view assignment, GivenPrices& prices);
std::string ReadPrices(std::istream& in, std::string_view name, GivenPrices& prices);
std::string ReadPriceFile(const std::string& path, GivenPrices& prices);

// The prices given, put where the rules keep them.
void ApplyPrices(const GivenPrices& given, reinforce::Prices& prices);

// A price file holding every price in key order, under a short comment.
std::string WritePrices(const PriceValues& prices);

// The lines of a file in the price file's format, each "KEY=N" handed to
// take with its key and value trimmed: the reading ReadPrices does, for files
// that hold other keys too. Returns the first problem as NAME:LINE: ..., or nothing.
std::string ReadKeyLines(
    std::istream& in, std::string_view name,
    const std::function<std::string(std::string_view key, std::string_view value)>& take);
