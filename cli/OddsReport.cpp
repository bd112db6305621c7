#include "cli/OddsReport.h"

#include <cstdio>
#include <string>

#include "cli/Json.h"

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

// Chances of the analysis in percent: two decimals as the page shows rates, more
// for the small probabilities of the long tails.
std::string Percent(double probability) {
    const double percent = probability * 100.0;
    return Format(percent != 0.0 && percent < 0.01 ? "%.2e%%" : "%.2f%%", percent);
}

std::string Counts(const reinforce::SolarCounts& counts) {
    return Format("%d/%d/%d", counts.grace, counts.blessing, counts.protection);
}

std::string CertaintyName(std::size_t i) {
    return Format("%g", kCertainties[i] * 100.0);
}

void PrintLevel(std::ostream& out, const LevelOdds& level, bool everyAttempt) {
    out << Format("+%d -> +%d, special material %s\n", level.level, level.level + 1,
                  level.special ? "on" : "off");
    if (everyAttempt) {
        out << Format("  %7s %8s %8s %9s %8s %12s %14s %12s %12s\n", "attempt", "base", "energy",
                      "solar", "chance", "cost", "gold spent", "succeeds", "by then");
        for (const AttemptRow& row : level.attempts)
            out << Format("  %7d %8s %8s %9s %8s %12lld %14lld %12s %12s\n", row.attempt,
                          FormatBasisPoints(row.baseRate).c_str(),
                          FormatBasisPoints(row.artisanEnergy).c_str(), Counts(row.counts).c_str(),
                          FormatBasisPoints(row.chance).c_str(), static_cast<long long>(row.cost),
                          static_cast<long long>(row.goldSpent), Percent(row.successHere).c_str(),
                          Percent(row.cumulative).c_str());
    }
    out << Format("  expected attempts %.4f, expected gold %.1f\n", level.expectedAttempts,
                  level.expectedGold);
    for (std::size_t i = 0; i < kCertainties.size(); ++i)
        out << Format("  %s%% sure: %d attempts, %lld gold\n", CertaintyName(i).c_str(),
                      level.attemptsFor[i], static_cast<long long>(level.goldFor[i]));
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
        const GoldBound& gold = odds.goldFor[i];
        out << Format("  %s%% sure: %d attempts, ", CertaintyName(i).c_str(), odds.attemptsFor[i]);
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

std::string Number(double value) {
    return Format("%.17g", value);
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

std::string CertaintyKeys(auto valueOf) {
    std::string json = "{";
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        json += i ? "," : "";
        json += JsonString(CertaintyName(i)) + ":" + valueOf(i);
    }
    return json + "}";
}

std::string CountsJson(const reinforce::SolarCounts& counts) {
    return Format("{\"grace\":%d,\"blessing\":%d,\"protection\":%d}", counts.grace, counts.blessing,
                  counts.protection);
}

std::string LevelJson(const LevelOdds& level) {
    std::string json = "{\"level\":" + std::to_string(level.level) +
                       ",\"special\":" + (level.special ? "true" : "false") +
                       ",\"expectedAttempts\":" + Number(level.expectedAttempts) +
                       ",\"expectedGold\":" + Number(level.expectedGold);
    json += ",\"attemptsFor\":" +
            CertaintyKeys([&](std::size_t i) { return std::to_string(level.attemptsFor[i]); });
    json +=
        ",\"goldFor\":" + CertaintyKeys([&](std::size_t i) { return Number(level.goldFor[i]); });
    json += ",\"lastAttempt\":" + std::to_string(level.lastAttempt) +
            ",\"lastAttemptProbability\":" + Number(level.lastAttemptProbability);
    json += ",\"attempts\":[";
    for (const AttemptRow& row : level.attempts) {
        if (row.attempt > 1) json += ",";
        json += "{\"attempt\":" + std::to_string(row.attempt) +
                ",\"baseRate\":" + Number(row.baseRate) +
                ",\"artisanEnergy\":" + Number(row.artisanEnergy) +
                ",\"solar\":" + CountsJson(row.counts) + ",\"chance\":" + Number(row.chance) +
                ",\"cost\":" + Number(row.cost) + ",\"goldSpent\":" + Number(row.goldSpent) +
                ",\"successHere\":" + Number(row.successHere) +
                ",\"cumulative\":" + Number(row.cumulative) + "}";
    }
    return json + "]}";
}

}  // namespace

void PrintOddsJson(std::ostream& out, const OddsOptions& options, const RangeOdds& odds) {
    const RangeRequest& request = options.request;
    std::string json = "{\"gear\":" + JsonString(GearName(request.gearSelection)) +
                       ",\"solar\":" + JsonString(PlanName(request.choice.plan));
    if (request.choice.plan == SolarPlan::Fixed)
        json += ",\"counts\":" + CountsJson(request.choice.counts);
    json += ",\"from\":" + std::to_string(request.fromLevel) +
            ",\"to\":" + std::to_string(request.toLevel) + ",\"levels\":[";
    for (std::size_t i = 0; i < odds.levels.size(); ++i) {
        json += i ? "," : "";
        json += LevelJson(odds.levels[i]);
    }
    json += "],\"total\":{\"expectedAttempts\":" + Number(odds.expectedAttempts) +
            ",\"expectedGold\":" + Number(odds.expectedGold);
    json += ",\"attemptsFor\":" +
            CertaintyKeys([&](std::size_t i) { return std::to_string(odds.attemptsFor[i]); });
    json += ",\"goldFor\":" + CertaintyKeys([&](std::size_t i) {
                return Format("{\"low\":%lld,\"high\":%lld}",
                              static_cast<long long>(odds.goldFor[i].low),
                              static_cast<long long>(odds.goldFor[i].high));
            });
    json += ",\"goldBinWidth\":" + Number(odds.goldBinWidth) + "}}";
    out << json << "\n";
}
