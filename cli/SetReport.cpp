#include "cli/SetReport.h"

#include <cstdio>
#include <string>

#include "cli/Json.h"
#include "cli/SolarChoice.h"
#include "cli/Wording.h"
#include "input/PriceFile.h"

namespace {

using namespace reinforce::set;
using reinforce::analysis::SolarPlan;

std::string Format(const char* format, auto... values) {
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

const char* GearName(int gearSelection) {
    return reinforce::IsWeapon(gearSelection) ? "weapon" : "armour";
}

const char* KeyOf(Material material) {
    return kPriceKeys[PriceKeyIndex(material)].name;
}

std::string CertaintyName(std::size_t i) {
    return Format("%g%%", kCertainties[i] * 100.0);
}

std::string ChanceText(const ChanceInterval& chance) {
    const std::string low = Percent(chance.low);
    const std::string high = Percent(chance.high);
    return low == high ? low : "between " + low + " and " + high;
}

std::string GoldText(const GoldInterval& gold) {
    if (gold.low == gold.high) return Format("%lld gold", static_cast<long long>(gold.low));
    return Format("between %lld and %lld gold", static_cast<long long>(gold.low),
                  static_cast<long long>(gold.high));
}

// The first attempt's materials, those it uses.
std::string FirstAttemptText(const MaterialCounts& used) {
    std::string text;
    for (std::size_t m = 0; m < kMaterials; ++m)
        if (used[m] > 0)
            text += (text.empty() ? "" : ", ") + Format("%s %lld", KeyOf(static_cast<Material>(m)),
                                                        static_cast<long long>(used[m]));
    return text;
}

void PrintPieces(std::ostream& out, const SetAnswer& answer) {
    out << Format("%-18s %18s %16s  %s\n", "piece", "expected attempts", "expected gold",
                  "first attempt");
    for (const PieceFigures& piece : answer.pieces)
        out << Format("%-18s %18.4f %16.1f  ",
                      (std::string(GearName(piece.gearSelection)) +
                       Format(" +%d -> +%d", piece.from, piece.to))
                          .c_str(),
                      piece.expectedAttempts, piece.expectedGold)
            << FirstAttemptText(piece.firstAttempt) << "\n";
    out << "  a piece's gold buys everything it uses at its price, attempt by attempt\n";
}

void PrintMaterials(std::ostream& out, const SetAnswer& answer) {
    out << Format("%-20s %14s %10s %14s %14s  %s\n", "material", "owned", "enough", "expected use",
                  "exp. shortfall", "to buy for 50%/90%/99%");
    for (const MaterialFigures& m : answer.materials)
        out << Format(
            "%-20s %14lld %10s %14.1f %14.1f  %lld/%lld/%lld\n", KeyOf(m.material),
            static_cast<long long>(m.owned), Percent(m.probabilityEnough).c_str(), m.expectedUsed,
            m.expectedShortfall, static_cast<long long>(m.shortfallFor[0]),
            static_cast<long long>(m.shortfallFor[1]), static_cast<long long>(m.shortfallFor[2]));
    out << "  counts are by the piece; stones are bought by the ten\n";
}

void PrintGold(std::ostream& out, const SetOptions& options, const SetAnswer& answer) {
    out << Format("Gold needed (table gold and the shortfalls bought): expected %.1f\n",
                  answer.expectedGold);
    for (std::size_t c = 0; c < kCertainties.size(); ++c)
        out << "  " << CertaintyName(c) << " sure: " << GoldText(answer.goldFor[c]) << "\n";
    if (answer.probability)
        out << Format("Within %lld gold and the stock, the chance of finishing the set: ",
                      static_cast<long long>(*options.request.stock.gold))
            << ChanceText(*answer.probability) << "\n";
    if (answer.samples > 0)
        out << Format(
            "  sampled: %lld sets, each level's attempts drawn from its exact odds; "
            "intervals at 99.9%% confidence\n",
            static_cast<long long>(answer.samples));
    else
        out << "  worked out exactly, within the stones' rounding by the ten\n";
    if (answer.plan)
        out << Format("No plan needs less than %.1f gold on average; this plan needs %.1f\n",
                      answer.plan->leastAnyPlan, answer.plan->expectedGold);
}

}  // namespace

void PrintSetText(std::ostream& out, const SetOptions& options, const SetAnswer& answer) {
    out << "solar materials: " << SolarPlanName(options.request.choice.plan) << "\n\n";
    PrintPieces(out, answer);
    out << "\n";
    PrintMaterials(out, answer);
    out << "\n";
    PrintGold(out, options, answer);
}

void PrintSetJson(std::ostream& out, const SetOptions& options, const SetAnswer& answer) {
    JsonWriter json;
    json.Open()
        .Key("solar")
        .String(SolarPlanName(options.request.choice.plan))
        .Key("pieces")
        .OpenArray();
    for (const PieceFigures& piece : answer.pieces) {
        json.Open()
            .Key("gear")
            .String(GearName(piece.gearSelection))
            .Key("from")
            .Int(piece.from)
            .Key("to")
            .Int(piece.to)
            .Key("expectedAttempts")
            .Number(piece.expectedAttempts)
            .Key("expectedGold")
            .Number(piece.expectedGold)
            .Key("firstAttempt")
            .Open();
        for (std::size_t m = 0; m < kMaterials; ++m)
            if (piece.firstAttempt[m] > 0)
                json.Key(KeyOf(static_cast<Material>(m))).Int(piece.firstAttempt[m]);
        json.Close().Close();
    }
    json.Close().Key("probability");
    if (answer.probability)
        json.Bracket(answer.probability->low, answer.probability->high);
    else
        json.Null();
    json.Key("samples").Int(answer.samples).Key("expectedGold").Number(answer.expectedGold);
    json.Key("certainties").OpenArray();
    for (std::size_t c = 0; c < kCertainties.size(); ++c)
        json.Open()
            .Key("probability")
            .Number(kCertainties[c])
            .Key("gold")
            .Bracket(answer.goldFor[c].low, answer.goldFor[c].high)
            .Close();
    json.Close().Key("materials").OpenArray();
    for (const MaterialFigures& m : answer.materials) {
        json.Open()
            .Key("key")
            .String(KeyOf(m.material))
            .Key("owned")
            .Int(m.owned)
            .Key("probabilityEnough")
            .Number(m.probabilityEnough)
            .Key("expectedUsed")
            .Number(m.expectedUsed)
            .Key("expectedShortfall")
            .Number(m.expectedShortfall)
            .Key("shortfalls")
            .OpenArray();
        for (std::size_t c = 0; c < kCertainties.size(); ++c)
            json.Open()
                .Key("probability")
                .Number(kCertainties[c])
                .Key("count")
                .Int(m.shortfallFor[c])
                .Close();
        json.Close().Close();
    }
    json.Close().Key("plan");
    if (answer.plan)
        json.Open()
            .Key("expectedGold")
            .Number(answer.plan->expectedGold)
            .Key("leastAnyPlan")
            .Number(answer.plan->leastAnyPlan)
            .Close();
    else
        json.Null();
    out << json.Close().Text() << "\n";
}
