#include "cli/StoneCommand.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/WholeNumber.h"
#include "stone/StoneAdvisor.h"

const char* const kStoneHelp = R"(usage: velmora stone [OPTIONS]

Works out how to facet an ability stone towards a goal: the probability of
meeting the goal when every attempt left is spent as well as it can be, and
that probability for each line that can be faceted next, best first. The
figures are exact; at most 12 attempts may be left on a line.

The stone (default: a fresh stone, 10 attempts per line, at 75%):
  --attempts N          attempts per line, as applied on the page (default 10)
  --line1 S/M           line 1 has S successes out of M attempts made
                        (default 0/0)
  --line2 S/M           the same for line 2
  --line3 S/M           the same for line 3
  --chance P            the chance of the next attempt in percent: 25, 35, 45,
                        55, 65 or 75 (default 75)

The goal (default 7/7/4):
  --goal A/B/C          at least A successes on line 1, at least B on line 2,
                        at most C on line 3
  --either-order        lines 1 and 2 may meet their minima the other way round
                        (for --or too)
  --or A/B/C            a second goal that counts as met as well

The odds:
  --odds program|plain  program (default): a chance of P% succeeds with
                        probability P*100/10001, as this program rolls;
                        plain: P/100, as the game states it

Output:
  --json                one line of JSON instead of text:
                        {"odds":"program"|"plain",
                         "state":{"successes":[..],"remaining":[..],"chance":P},
                         "goal":{"targets":[[A,B,C],..],"either_order":bool},
                         "probability":x,"best_line":1|2|3|null,
                         "ranking":[{"line":k,"probability":x},..],
                         "spent":[k,..]}
  --help                this text

An option's value follows it as the next argument or after '=' (--goal=9/7/4).

Example:
  velmora stone --odds plain --line1 8/9 --line2 7/10 --line3 4/10 --goal 9/7/4
prints the goal's probability, 0.7500000000000, and line 1 as the one line
left to facet.

Exit status: 0 when the advice is printed (or this text), 2 for a bad option
or a stone with more than 12 attempts left on a line.
)";

namespace {

constexpr int kDefaultAttempts = 10;
constexpr StoneTarget kDefaultTarget{7, 7, 4};

// The stone as the options describe it, before it is checked.
struct StoneArgs {
    int m_nAttempts = kDefaultAttempts;
    std::array<std::array<int, 2>, 3> m_nMade{};  // per line: successes, attempts made
    StoneQuery m_query;
};

using Setter = std::string (*)(std::string_view value, StoneArgs& args);

struct StoneOption {
    const char* m_szName;
    bool m_bTakesValue;
    Setter m_pSet;
};

bool ParseCount(std::string_view text, int& nValue) {
    const std::optional<int> read = ParseWholeNumber<int>(text);
    if (!read || *read < 0) return false;
    nValue = *read;
    return true;
}

// N counts separated by '/', such as "9/7/4".
template <std::size_t N>
bool ParseCounts(std::string_view text, std::array<int, N>& nValues) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t slash = i + 1 < N ? text.find('/') : text.size();
        if (slash == std::string_view::npos || !ParseCount(text.substr(0, slash), nValues[i]))
            return false;
        text.remove_prefix(std::min(slash + 1, text.size()));
    }
    return true;
}

std::string SetTarget(std::string_view value, const char* szOption, StoneTarget& target) {
    std::array<int, 3> n{};
    if (!ParseCounts(value, n))
        return std::string(szOption) + " wants MIN1/MIN2/MAX3, such as 9/7/4, not '" +
               std::string(value) + "'";
    target = {n[0], n[1], n[2]};
    return {};
}

template <int K>
std::string SetLine(std::string_view value, StoneArgs& args) {
    std::array<int, 2> n{};
    if (!ParseCounts(value, n) || n[0] > n[1])
        return "--line" + std::to_string(K + 1) +
               " wants SUCCESSES/MADE with no more successes than attempts made, such as "
               "7/10, not '" +
               std::string(value) + "'";
    args.m_nMade[K] = n;
    return {};
}

const StoneOption kOptions[] = {
    {"--attempts", true,
     [](std::string_view value, StoneArgs& args) -> std::string {
         if (ParseCount(value, args.m_nAttempts) && args.m_nAttempts > 0) return {};
         return "--attempts wants a whole number of 1 or more, not '" + std::string(value) + "'";
     }},
    {"--line1", true, SetLine<0>},
    {"--line2", true, SetLine<1>},
    {"--line3", true, SetLine<2>},
    {"--chance", true,
     [](std::string_view value, StoneArgs& args) -> std::string {
         if (value.ends_with('%')) value.remove_suffix(1);
         int nPercent = 0;
         if (ParseCount(value, nPercent) && nPercent >= 25 && nPercent <= 75 &&
             nPercent % 10 == 5) {
             args.m_query.m_state.m_llChance = int64_t{nPercent} * 100;
             return {};
         }
         return "--chance wants 25, 35, 45, 55, 65 or 75, not '" + std::string(value) + "'";
     }},
    {"--goal", true,
     [](std::string_view value, StoneArgs& args) {
         return SetTarget(value, "--goal", args.m_query.m_goal.m_target);
     }},
    {"--either-order", false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_query.m_goal.m_bEitherOrder = true;
         return {};
     }},
    {"--or", true,
     [](std::string_view value, StoneArgs& args) {
         return SetTarget(value, "--or", args.m_query.m_goal.m_alternative.emplace());
     }},
    {"--odds", true,
     [](std::string_view value, StoneArgs& args) -> std::string {
         if (value == "program") {
             args.m_query.m_odds = kProgramOdds;
         } else if (value == "plain") {
             args.m_query.m_odds = kPlainOdds;
         } else {
             return "--odds wants program or plain, not '" + std::string(value) + "'";
         }
         return {};
     }},
    {"--json", false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_query.m_bJson = true;
         return {};
     }},
    {"--help", false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_query.m_bHelp = true;
         return {};
     }},
};

const StoneOption* FindOption(std::string_view name) {
    for (const StoneOption& option : kOptions)
        if (name == option.m_szName) return &option;
    return nullptr;
}

// Enough decimals that figures published to eleven can be read off as they
// stand, with the rounding two places further on.
std::string Fixed(double d) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.13f", d);
    return sz;
}

// The shortest text that reads back as the same double.
std::string JsonNumber(double d) {
    char sz[32];
    return std::string(sz, std::to_chars(sz, sz + sizeof sz, d).ptr);
}

std::string Slashed(const std::array<int, 3>& n) {
    return std::to_string(n[0]) + "/" + std::to_string(n[1]) + "/" + std::to_string(n[2]);
}

std::vector<StoneTarget> Targets(const StoneGoal& goal) {
    std::vector<StoneTarget> targets = {goal.m_target};
    if (goal.m_alternative) targets.push_back(*goal.m_alternative);
    return targets;
}

// The lines that can be faceted next, best first; equals in line order.
std::vector<int> Ranking(const StoneAdvice& advice) {
    std::vector<int> lines;
    for (int k = 0; k < 3; ++k)
        if (advice.m_dNext[k]) lines.push_back(k);
    std::stable_sort(lines.begin(), lines.end(),
                     [&](int a, int b) { return *advice.m_dNext[a] > *advice.m_dNext[b]; });
    return lines;
}

bool IsPlain(const StoneOdds& odds) {
    return odds == kPlainOdds;
}

}  // namespace

std::optional<StoneQuery> ParseStoneArgs(std::span<char* const> args, std::string& strError) {
    StoneArgs parsed;
    parsed.m_query.m_goal.m_target = kDefaultTarget;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        const std::size_t equals = arg.find('=');
        const bool bInline = arg.starts_with("--") && equals != std::string_view::npos;
        if (bInline) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const StoneOption* pOption = FindOption(arg);
        if (!pOption) {
            strError = "unknown argument '" + std::string(args[i]) + "'";
            return std::nullopt;
        }
        if (pOption->m_bTakesValue && !bInline) {
            if (i + 1 == args.size()) {
                strError = std::string(arg) + " wants a value";
                return std::nullopt;
            }
            value = args[++i];
        } else if (!pOption->m_bTakesValue && bInline) {
            strError = std::string(arg) + " takes no value";
            return std::nullopt;
        }
        strError = pOption->m_pSet(value, parsed);
        if (!strError.empty()) return std::nullopt;
    }

    StoneQuery& query = parsed.m_query;
    for (int k = 0; k < 3; ++k) {
        const auto [nSuccess, nMade] = parsed.m_nMade[k];
        if (nMade > parsed.m_nAttempts) {
            strError = "--line" + std::to_string(k + 1) + " has " + std::to_string(nMade) +
                       " attempts made, more than the " + std::to_string(parsed.m_nAttempts) +
                       " per line of --attempts";
            return std::nullopt;
        }
        query.m_state.m_nSuccess[k] = nSuccess;
        query.m_state.m_nRemaining[k] = parsed.m_nAttempts - nMade;
    }
    return query;
}

std::string StoneReportText(const StoneQuery& query, const StoneAdvice& advice) {
    const StoneState& state = query.m_state;
    std::string text = "goal:    ";
    bool bFirst = true;
    for (const StoneTarget& target : Targets(query.m_goal)) {
        text += bFirst ? "" : " or ";
        text += "line 1 >= " + std::to_string(target.m_nMin1) +
                ", line 2 >= " + std::to_string(target.m_nMin2) +
                ", line 3 <= " + std::to_string(target.m_nMax3);
        bFirst = false;
    }
    if (query.m_goal.m_bEitherOrder) text += " (lines 1 and 2 in either order)";
    text += "\nstone:   successes " + Slashed(state.m_nSuccess) + ", attempts left " +
            Slashed(state.m_nRemaining) + ", chance " + std::to_string(state.m_llChance / 100) +
            "%\n";
    text += IsPlain(query.m_odds) ? "odds:    plain (chance/100)\n"
                                  : "odds:    program (chance/10001)\n";
    text += "goal probability with best play: " + Fixed(advice.m_dGoal) + "\n";

    const std::vector<int> ranking = Ranking(advice);
    if (ranking.empty()) return text + "no attempts left\n";
    text += "next line, best first:\n";
    for (int k : ranking)
        text += "  line " + std::to_string(k + 1) + "  " + Fixed(*advice.m_dNext[k]) + "\n";
    for (int k = 0; k < 3; ++k)
        if (!advice.m_dNext[k]) text += "  line " + std::to_string(k + 1) + "  no attempts left\n";
    return text;
}

std::string StoneReportJson(const StoneQuery& query, const StoneAdvice& advice) {
    const StoneState& state = query.m_state;
    auto array = [](const std::array<int, 3>& n) {
        std::string json = "[";
        json +=
            std::to_string(n[0]) + "," + std::to_string(n[1]) + "," + std::to_string(n[2]) + "]";
        return json;
    };
    std::string json =
        std::string("{\"odds\":") + (IsPlain(query.m_odds) ? "\"plain\"" : "\"program\"") +
        ",\"state\":{\"successes\":" + array(state.m_nSuccess) +
        ",\"remaining\":" + array(state.m_nRemaining) +
        ",\"chance\":" + std::to_string(state.m_llChance / 100) + "},\"goal\":{\"targets\":[";
    bool bFirst = true;
    for (const StoneTarget& target : Targets(query.m_goal)) {
        json += bFirst ? "" : ",";
        json += array({target.m_nMin1, target.m_nMin2, target.m_nMax3});
        bFirst = false;
    }
    json += std::string("],\"either_order\":") + (query.m_goal.m_bEitherOrder ? "true" : "false") +
            "},\"probability\":" + JsonNumber(advice.m_dGoal) +
            ",\"best_line\":" + (advice.m_nBestLine ? std::to_string(advice.m_nBestLine) : "null") +
            ",\"ranking\":[";
    bFirst = true;
    for (int k : Ranking(advice)) {
        json += std::string(bFirst ? "" : ",") + "{\"line\":" + std::to_string(k + 1) +
                ",\"probability\":" + JsonNumber(*advice.m_dNext[k]) + "}";
        bFirst = false;
    }
    json += "],\"spent\":[";
    bFirst = true;
    for (int k = 0; k < 3; ++k)
        if (!advice.m_dNext[k]) {
            json += bFirst ? "" : ",";
            json += std::to_string(k + 1);
            bFirst = false;
        }
    return json + "]}\n";
}

int RunStone(std::span<char* const> args, std::ostream& out, std::ostream& err) {
    std::string strError;
    const std::optional<StoneQuery> query = ParseStoneArgs(args, strError);
    if (!query) {
        err << "velmora stone: " << strError << "; see velmora stone --help\n";
        return 2;
    }
    if (query->m_bHelp) {
        out << kStoneHelp;
        return 0;
    }
    const StoneAdvice advice = AdviseStone(query->m_state, query->m_goal, query->m_odds);
    // The options rule out every other refusal.
    if (advice.m_error != StoneAdviceError::None) {
        err << "velmora stone: more than " << kMaxAdvisedAttempts
            << " attempts are left on a line; the advisor takes at most that many\n";
        return 2;
    }
    out << (query->m_bJson ? StoneReportJson(*query, advice) : StoneReportText(*query, advice));
    return 0;
}

int RunStone(int argc, char** argv) {
    return RunStone(std::span<char* const>(argv, static_cast<std::size_t>(argc)), std::cout,
                    std::cerr);
}
