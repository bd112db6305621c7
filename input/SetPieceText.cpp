#include "input/SetPieceText.h"

#include <array>
#include <cctype>

#include "input/Echo.h"
#include "input/WholeNumber.h"

namespace {

struct Kind {
    std::string_view name;
    int gearSelection;
};
constexpr Kind kKinds[] = {
    {"weapon", 0}, {"무기", 0},     {"armour", 1}, {"armor", 1}, {"방어구", 1},
    {"helmet", 1}, {"shoulder", 1}, {"chest", 1},  {"pants", 1}, {"gloves", 1},
    {"투구", 1},   {"어깨", 1},     {"상의", 1},   {"하의", 1},  {"장갑", 1},
};

std::optional<int> GearOf(std::string_view kind) {
    for (const Kind& known : kKinds)
        if (kind == known.name) return known.gearSelection;
    return std::nullopt;
}

std::string ReadState(std::string_view text, PieceSpec& spec) {
    if (text.empty()) return "after @ come base=RATE and energy=RATE, not nothing";
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (item.starts_with("base=")) {
            if (std::string problem = ReadRate("base", item.substr(5), spec.baseRate.emplace());
                !problem.empty())
                return problem;
        } else if (item.starts_with("energy=")) {
            if (std::string problem =
                    ReadRate("energy", item.substr(7), spec.artisanEnergy.emplace());
                !problem.empty())
                return problem;
        } else {
            return "after @ come base=RATE and energy=RATE, not " + Echo(item);
        }
    }
    return {};
}

}  // namespace

std::string ReadRate(std::string_view what, std::string_view text, int64_t& bp) {
    const std::string wanted =
        std::string(what) + " is basis points (0 to 10000) or a percentage such as 27.90%, not " +
        Echo(text);
    std::string_view number = text;
    const bool percent = number.ends_with('%');
    if (percent) number.remove_suffix(1);
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number.front()))) return wanted;
    const std::size_t point = number.find('.');
    if (!percent) {
        if (point != std::string_view::npos) return wanted;
        return ReadWholeNumber<int64_t>(number, 0, reinforce::kFullScale, bp).empty() ? "" : wanted;
    }
    int64_t whole = 0;
    int64_t hundredths = 0;
    if (!ReadWholeNumber<int64_t>(number.substr(0, point), 0, 100, whole).empty()) return wanted;
    if (point != std::string_view::npos) {
        const std::string_view digits = number.substr(point + 1);
        if (digits.empty() || digits.size() > 2 ||
            !std::isdigit(static_cast<unsigned char>(digits.front())) ||
            !ReadWholeNumber<int64_t>(digits, 0, 99, hundredths).empty())
            return wanted;
        if (digits.size() == 1) hundredths *= 10;
    }
    bp = whole * 100 + hundredths;
    return bp > reinforce::kFullScale ? wanted : "";
}

std::string ReadPieceSpec(std::string_view text, PieceSpec& spec) {
    const std::string wanted = "is KIND:A..B[@base=RATE,energy=RATE] with KIND weapon or armour";
    const std::size_t colon = text.find(':');
    const std::size_t dots = text.find("..");
    const std::size_t at = text.find('@');
    if (colon == std::string_view::npos || dots == std::string_view::npos || dots < colon)
        return Echo(text) + ": a piece " + wanted;
    PieceSpec read;
    read.kind = text.substr(0, colon);
    const std::optional<int> gear = GearOf(read.kind);
    if (!gear) return Echo(text) + ": a piece " + wanted;
    read.gearSelection = *gear;
    const std::string_view to =
        text.substr(dots + 2, at == std::string_view::npos ? at : at - dots - 2);
    if (std::string problem = ReadWholeNumber(text.substr(colon + 1, dots - colon - 1), 0,
                                              reinforce::kTopLevel, read.from);
        !problem.empty())
        return Echo(text) + ": the level " + problem;
    if (std::string problem = ReadWholeNumber(to, 0, reinforce::kTopLevel, read.to);
        !problem.empty())
        return Echo(text) + ": the target " + problem;
    if (read.from >= read.to)
        return Echo(text) + ": the level +" + std::to_string(read.from) +
               " is not below the target +" + std::to_string(read.to);
    if (at != std::string_view::npos)
        if (std::string problem = ReadState(text.substr(at + 1), read); !problem.empty())
            return Echo(text) + ": " + problem;
    spec = std::move(read);
    return {};
}

std::string PieceSpecText(const PieceSpec& spec) {
    std::string text = spec.kind + ":" + std::to_string(spec.from) + ".." + std::to_string(spec.to);
    std::string state;
    if (spec.baseRate) state += "base=" + std::to_string(*spec.baseRate);
    if (spec.artisanEnergy)
        state += (state.empty() ? "" : ",") + std::string("energy=") +
                 std::to_string(*spec.artisanEnergy);
    return state.empty() ? text : text + "@" + state;
}

std::string ReadSolarChoice(std::string_view text, reinforce::analysis::MaterialChoice& choice) {
    using reinforce::analysis::SolarPlan;
    std::array<int, 3> counts{};
    if (text == "none") {
        choice = {SolarPlan::None, {}};
    } else if (text == "max") {
        choice = {SolarPlan::Max, {}};
    } else if (text == "best") {
        choice = {SolarPlan::Best, {}};
    } else if (ReadCounts(text, ',', counts)) {
        choice = {SolarPlan::Fixed, {counts[0], counts[1], counts[2]}};
    } else {
        return "is none, max, best or G,B,P counts, not " + Echo(text);
    }
    return {};
}

std::string SolarChoiceText(const reinforce::analysis::MaterialChoice& choice) {
    using reinforce::analysis::SolarPlan;
    switch (choice.plan) {
        case SolarPlan::None:
            return "none";
        case SolarPlan::Max:
            return "max";
        case SolarPlan::Best:
            return "best";
        case SolarPlan::Fixed:
            break;
    }
    return std::to_string(choice.counts.grace) + "," + std::to_string(choice.counts.blessing) +
           "," + std::to_string(choice.counts.protection);
}
