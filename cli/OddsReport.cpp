#include "cli/OddsReport.h"

#include <cstdio>
#include <string>

#include "cli/Json.h"
#include "cli/Wording.h"

namespace {

using reinforce::FormatBasisPoints;
using namespace reinforce::analysis;

const char* PlanName(SolarPlan plan) {
    switch (plan) {
        case SolarPlan::None:
            return "none";
        case SolarPlan::Max:
            return "max";
        case SolarPlan::Fixed:
            return "fixed";
        case SolarPlan::Best:
            break;
    }
    return "best";
}

const char* GearName(int gearSelection) {
    return reinforce::IsWeapon(gearSelection) ? "weapon" : "armour";
}

std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string Counts(const reinforce::SolarCounts& counts) {
    return Format("%d/%d/%d", counts.grace, counts.blessing, counts.protection);
}

std::string CertaintyName(std::size_t i) {
    return Format("%g", kCertainties[i] * 100.0);
}

// The gold that reaches each certainty over all the levels: one level's is
// exact, several levels' come from the bins.
GoldBound TotalGoldFor(const RangeOdds& odds, std::size_t i) {
    if (odds.levels.size() == 1) return {odds.levels[0].goldFor[i], odds.levels[0].goldFor[i]};
    return odds.goldFor[i];
}

void PrintLevel(std::ostream& out, const LevelOdds& level, bool everyAttempt) {
    out << Format("+%d -> +%d, special material %s\n", level.level, level.level + 1,
                  level.special ? "on" : "off");
    if (everyAttempt) {
        out << Format("  %7s %8s %8s %9s %8s %12s %14s %13s %13s\n", "attempt", "base", "energy",
                      "solar", "chance", "cost", "gold spent", "succeeds", "by then");
        for (const AttemptRow& row : level.attempts)
            out << Format("  %7d %8s %8s %9s %8s %12lld %14lld %13s %13s\n", row.attempt,
                          FormatBasisPoints(row.baseRate).c_str(),
                          FormatBasisPoints(row.artisanEnergy).c_str(), Counts(row.counts).c_str(),
                          FormatBasisPoints(row.chance).c_str(), static_cast<long long>(row.cost),
                          static_cast<long long>(row.goldSpent), Percent(row.successHere).c_str(),
                          Percent(row.cumulative).c_str());
    }
    out << Format("  expected attempts %.4f, expected gold %.1f\n", level.expectedAttempts,
                  level.expectedGold);
    for (std::size_t i = 0; i < kCertainties.size(); ++i)
        out << Format("  %s%% sure: %s, %lld gold\n", CertaintyName(i).c_str(),
                      CountOf(level.attemptsFor[i], "attempt").c_str(),
                      static_cast<long long>(level.goldFor[i]));
    out << Format("  certain attempt: %d, needed with probability %s\n", level.lastAttempt,
                  Percent(level.lastAttemptProbability).c_str());
    if (!level.attempts.empty())
        out << "  first attempt's solar materials (grace/blessing/protection): "
            << Counts(level.attempts.front().counts) << "\n";
}

}  // namespace

void PrintOddsText(std::ostream& out, const OddsOptions& options, const RangeOdds& odds) {
    const RangeRequest& request = options.request;
    out << Format("%s, solar materials: %s", GearName(request.gearSelection),
                  PlanName(request.choice.plan));
    if (request.choice.plan == SolarPlan::Fixed) out << " " << Counts(request.choice.counts);
    out << "\n\n";
    const bool everyAttempt = options.everyAttempt || odds.levels.size() == 1;
    for (const LevelOdds& level : odds.levels) {
        PrintLevel(out, level, everyAttempt);
        out << "\n";
    }
    if (odds.levels.size() < 2) return;
    out << Format("+%d -> +%d in all\n", request.fromLevel, request.toLevel);
    out << Format("  expected attempts %.4f, expected gold %.1f\n", odds.expectedAttempts,
                  odds.expectedGold);
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        const GoldBound gold = TotalGoldFor(odds, i);
        out << Format("  %s%% sure: %s, ", CertaintyName(i).c_str(),
                      CountOf(odds.attemptsFor[i], "attempt").c_str());
        if (gold.low == gold.high)
            out << Format("%lld gold\n", static_cast<long long>(gold.high));
        else
            out << Format("%lld gold (exact value between %lld and %lld)\n",
                          static_cast<long long>(gold.high), static_cast<long long>(gold.low),
                          static_cast<long long>(gold.high));
    }
    if (odds.goldBinWidth > 1)
        out << Format("  gold totals are combined on bins of %lld gold\n",
                      static_cast<long long>(odds.goldBinWidth));
}

namespace {

void CountsJson(JsonWriter& json, const reinforce::SolarCounts& counts) {
    json.Open().Key("grace").Int(counts.grace).Key("blessing").Int(counts.blessing);
    json.Key("protection").Int(counts.protection).Close();
}

// Per certainty: the least attempts and gold that reach it.
void CertaintiesJson(JsonWriter& json, const std::array<int, kCertainties.size()>& attempts,
                     auto goldFor) {
    json.Key("certainties").OpenArray();
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        const GoldBound gold = goldFor(i);
        json.Open().Key("probability").Number(kCertainties[i]).Key("attempts").Int(attempts[i]);
        json.Key("gold").Bracket(gold.low, gold.high).Close();
    }
    json.Close();
}

void LevelJson(JsonWriter& json, const LevelOdds& level) {
    json.Open().Key("level").Int(level.level).Key("special").Bool(level.special);
    json.Key("expectedAttempts").Number(level.expectedAttempts);
    json.Key("expectedGold").Number(level.expectedGold);
    CertaintiesJson(json, level.attemptsFor, [&](std::size_t i) {
        return GoldBound{level.goldFor[i], level.goldFor[i]};
    });
    json.Key("lastAttempt").Int(level.lastAttempt);
    json.Key("lastAttemptProbability").Number(level.lastAttemptProbability);
    json.Key("attempts").OpenArray();
    for (const AttemptRow& row : level.attempts) {
        json.Open().Key("attempt").Int(row.attempt).Key("baseRateBp").Int(row.baseRate);
        json.Key("artisanEnergyBp").Int(row.artisanEnergy).Key("solar");
        CountsJson(json, row.counts);
        json.Key("chanceBp").Int(row.chance).Key("cost").Int(row.cost);
        json.Key("goldSpent").Int(row.goldSpent);
        json.Key("probabilityHere").Number(row.successHere);
        json.Key("probabilityByThen").Number(row.cumulative).Close();
    }
    json.Close().Close();
}

}  // namespace

void PrintOddsJson(std::ostream& out, const OddsOptions& options, const RangeOdds& odds) {
    const RangeRequest& request = options.request;
    JsonWriter json;
    json.Open().Key("gear").String(GearName(request.gearSelection));
    json.Key("solar").String(PlanName(request.choice.plan)).Key("counts");
    if (request.choice.plan == SolarPlan::Fixed)
        CountsJson(json, request.choice.counts);
    else
        json.Null();
    json.Key("from").Int(request.fromLevel).Key("to").Int(request.toLevel);
    json.Key("levels").OpenArray();
    for (const LevelOdds& level : odds.levels) LevelJson(json, level);
    json.Close().Key("total").Open().Key("expectedAttempts").Number(odds.expectedAttempts);
    json.Key("expectedGold").Number(odds.expectedGold);
    CertaintiesJson(json, odds.attemptsFor, [&](std::size_t i) { return TotalGoldFor(odds, i); });
    json.Key("goldBinWidth").Int(odds.levels.size() == 1 ? 1 : odds.goldBinWidth).Close().Close();
    out << json.Text() << "\n";
}
