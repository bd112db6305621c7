#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/OddsTypes.h"

// The questions asked of a whole set of gear raised from what the player owns,
// and the shape of their answers.
namespace reinforce::set {

using analysis::kCertainties;
using analysis::LevelState;
using analysis::MaterialChoice;

// What an attempt consumes, in the order of the page's price fields.
enum class Material : std::size_t {
    GuardianStone,
    DestructionStone,
    Grace,
    Blessing,
    Protection,
    Metallurgy,
    Tailoring,
    GreatBreakStone,
    Oreha,
};
inline constexpr std::size_t kMaterials = 9;

// A count of each material, by the piece (one stone, not a bundle of ten).
using MaterialCounts = std::array<int64_t, kMaterials>;

inline int64_t& At(MaterialCounts& counts, Material material) {
    return counts[static_cast<std::size_t>(material)];
}
inline int64_t At(const MaterialCounts& counts, Material material) {
    return counts[static_cast<std::size_t>(material)];
}

// Where the rules keep the material's price: per ten stones, else per unit.
int64_t Prices::*PriceMember(Material material);

// One piece of gear: where it stands, as the page holds it, and the level to reach.
struct SetPiece {
    int gearSelection = 0;  // 0 weapon, anything else armour
    LevelState state;
    int target = kTopLevel;
};

struct SetStock {
    MaterialCounts owned{};
    std::optional<int64_t> gold;  // none: no question of finishing within it
};

struct SetRequest {
    std::vector<SetPiece> pieces;
    Prices prices;
    MaterialChoice choice;
    bool special = false;  // at each later level that allows it, as a range has it (not for Best)
    SetStock stock;
    // The widest the sampled chance's interval may be, as a probability.
    double precision = 0.002;
    uint32_t seed = 1;
    int threads = 0;  // 0: as many as the machine has, up to eight
};

// progress is called now and then, on the thread that asked, with the share
// of the whole answer done, rising from 0 to 1: the plan search's evaluations
// (for Best with a stock) and the samples drawn. cancelled is asked between
// evaluations and between blocks of samples; a cancel throws SetCancelled.
struct SetHooks {
    std::function<void(double)> progress;
    std::function<bool()> cancelled;
};

struct SetCancelled : std::runtime_error {
    SetCancelled() : std::runtime_error("the set's answer was cancelled") {}
};

// A chance or an amount of gold known to lie within [low, high]; exact when equal.
struct ChanceInterval {
    double low = 0.0;
    double high = 0.0;
};
struct GoldInterval {
    int64_t low = 0;
    int64_t high = 0;
};

struct MaterialFigures {
    Material material = Material::GuardianStone;
    int64_t owned = 0;
    double probabilityEnough = 0.0;
    double expectedUsed = 0.0;
    double expectedShortfall = 0.0;
    // The least shortfall that is enough with each certainty: what to buy.
    std::array<int64_t, kCertainties.size()> shortfallFor{};
    double expectedCost = 0.0;  // of buying the shortfall
};

struct PieceFigures {
    int gearSelection = 0;
    int from = 0;
    int to = 0;
    double expectedAttempts = 0.0;
    // Every material bought at its price, attempt by attempt, as a range's odds have it.
    double expectedGold = 0.0;
    MaterialCounts firstAttempt{};
};

// For the stock-aware plan: its shadow prices and what no plan can beat.
struct PlanFigures {
    Prices shadowPrices;
    double expectedGold = 0.0;
    double leastAnyPlan = 0.0;  // a lower bound on every plan's expected gold needed
};

struct SetAnswer {
    std::vector<PieceFigures> pieces;
    std::vector<MaterialFigures> materials;     // every material the set can use
    double expectedGold = 0.0;                  // table gold and the shortfalls bought
    std::optional<ChanceInterval> probability;  // finishing within the stock and the gold
    std::array<GoldInterval, kCertainties.size()> goldFor{};
    int64_t samples = 0;              // 0 where the figures are worked out exactly
    std::optional<PlanFigures> plan;  // for SolarPlan::Best
};

}  // namespace reinforce::set
