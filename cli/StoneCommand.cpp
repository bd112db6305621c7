#include "cli/StoneCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/Json.h"
#include "cli/Options.h"
#include "cli/Wording.h"
#include "input/WholeNumber.h"
#include "stone/StoneAdvisor.h"

const char* const kStoneHelp = R"(usage: velmora stone [OPTIONS]

Works out how to facet an ability stone towards a goal: the probability of
meeting the goal when every attempt left is spent as well as it can be, and
that probability for each line that can be faceted next, best first. With
--value the targets have values instead: a spent stone is worth the value of
the best target it meets, and best play makes the expected value as large as
it can be. The figures are exact; at most 12 attempts may be left on a line.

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
  --or A/B/C            another goal that counts as met as well; may be
                        repeated, up to 3 times
  --value A/B/C=V       a target worth V (a number from 0, such as 10 or
                        0.5): at least A on line 1, at least B on line 2, at
                        most C on line 3; may be repeated. With --value there
                        is no default goal; --goal and each --or, if given,
                        are targets worth 1. At most 4 targets in all
  --either-order        lines 1 and 2 may meet their minima the other way round
                        (for every target)

The odds:
  --odds program|plain  program (default): a chance of P% succeeds with
                        probability P*100/10001, as this program rolls;
                        plain: P/100, as the game states it

Output:
  --json                one line of JSON instead of text, keys in this order:
                        {"odds":"program"|"plain",
                         "state":{"successes":[S1,S2,S3],
                                  "remaining":[R1,R2,R3],"chanceBp":C},
                         "goal":{"targets":[{"target":[A,B,C],
                                             "probability":p},..],
                                 "eitherOrder":bool},
                         "probability":p,"bestLine":1|2|3|null,
                         "ranking":[{"line":k,"probability":p},..],
                         "spent":[k,..]}
                        a target's probability is its own chance under the
                        play that is best for the goal as a whole; bestLine
                        is null when no attempt is left or no line can reach
                        the goal. With --value each target has "value":V
                        after "target", and "probability" at the top and in
                        "ranking" becomes "expectedValue". The conventions:
                        velmora --help.
  --help                this text

Each option is given once unless it says it may be repeated; its value
follows it as the next argument or after '=' (--goal=9/7/4).

Examples:
  velmora stone --odds plain --line1 8/9 --line2 7/10 --line3 4/10 --goal 9/7/4
prints the goal's probability, 75.00%, and line 1 as the one line left to
facet.
  velmora stone --value 9/7/4=1000 --value 7/7/4=1
goes for 9/7 and, once that is out of reach, makes sure of 7/7.

Exit status: 0 when the advice is printed (or this text), 2 for a bad option,
more than 4 targets, or a stone with more than 12 attempts left on a line.
)";

namespace {

constexpr int kDefaultAttempts = 10;
constexpr StoneTarget kDefaultTarget{7, 7, 4};

// The stone as the options describe it, before it is checked.
struct StoneArgs {
    int m_nAttempts = kDefaultAttempts;
    std::array<std::array<int, 2>, 3> m_nMade{};  // per line: successes, attempts made
    std::optional<StoneTarget> m_goal;
    std::vector<StoneTarget> m_vecAlternatives;
    std::vector<StoneValuedTarget> m_vecValued;
    bool m_bEitherOrder = false;
    StoneQuery m_query;
};

std::string ReadTarget(std::string_view value, std::string_view option, StoneTarget& target) {
    std::array<int, 3> n{};
    if (!ReadCounts(value, '/', n))
        return std::string(option) + " wants MIN1/MIN2/MAX3, such as 9/7/4, not " + Echo(value);
    target = {n[0], n[1], n[2]};
    return {};
}

// "A/B/C=V": a target and a value from 0.
std::string ReadValuedTarget(std::string_view value, StoneArgs& args) {
    const std::string wanted =
        "--value wants MIN1/MIN2/MAX3=VALUE with a value from 0, such as 9/7/4=10, not " +
        Echo(value);
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) return wanted;
    StoneValuedTarget& target = args.m_vecValued.emplace_back();
    if (!ReadTarget(value.substr(0, equals), "--value", target.m_target).empty()) return wanted;
    const std::string_view number = value.substr(equals + 1);
    const char* const last = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), last, target.m_dValue);
    if (number.empty() || ptr != last || ec != std::errc() || !std::isfinite(target.m_dValue) ||
        target.m_dValue < 0)
        return wanted;
    target.m_dValue += 0.0;  // -0 is worth 0, and is written so
    return {};
}

template <int K>
std::string ReadLine(std::string_view value, StoneArgs& args) {
    std::array<int, 2> n{};
    if (!ReadCounts(value, '/', n) || n[0] > n[1])
        return "--line" + std::to_string(K + 1) +
               " wants SUCCESSES/MADE with no more successes than attempts made, such as "
               "7/10, not " +
               Echo(value);
    args.m_nMade[K] = n;
    return {};
}

const Option<StoneArgs> kStoneOptions[] = {
    {"--attempts", true, false,
     [](std::string_view value, StoneArgs& args) -> std::string {
         const std::string problem = ReadWholeNumber(value, 1, INT_MAX, args.m_nAttempts);
         return problem.empty() ? problem : "--attempts: " + problem;
     }},
    {"--line1", true, false, ReadLine<0>},
    {"--line2", true, false, ReadLine<1>},
    {"--line3", true, false, ReadLine<2>},
    {"--chance", true, false,
     [](std::string_view value, StoneArgs& args) -> std::string {
         std::string_view number = value;
         if (number.ends_with('%')) number.remove_suffix(1);
         int nPercent = 0;
         if (ReadWholeNumber(number, 25, 75, nPercent).empty() && nPercent % 10 == 5) {
             args.m_query.m_state.m_llChance = int64_t{nPercent} * 100;
             return {};
         }
         return "--chance wants 25, 35, 45, 55, 65 or 75, not " + Echo(value);
     }},
    {"--goal", true, false,
     [](std::string_view value, StoneArgs& args) {
         return ReadTarget(value, "--goal", args.m_goal.emplace());
     }},
    {"--or", true, true,
     [](std::string_view value, StoneArgs& args) {
         return ReadTarget(value, "--or", args.m_vecAlternatives.emplace_back());
     }},
    {"--value", true, true, ReadValuedTarget},
    {"--either-order", false, false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_bEitherOrder = true;
         return {};
     }},
    {"--odds", true, false,
     [](std::string_view value, StoneArgs& args) -> std::string {
         if (value == "program") {
             args.m_query.m_odds = kProgramOdds;
         } else if (value == "plain") {
             args.m_query.m_odds = kPlainOdds;
         } else {
             return "--odds wants program or plain, not " + Echo(value);
         }
         return {};
     }},
    {"--json", false, false,
     [](std::string_view, StoneArgs& args) -> std::string {
         args.m_query.m_bJson = true;
         return {};
     }},
};

std::string Slashed(const std::array<int, 3>& n) {
    return std::to_string(n[0]) + "/" + std::to_string(n[1]) + "/" + std::to_string(n[2]);
}

// The lines that can be faceted next, best first; equals in line order.
std::vector<int> Ranking(const StoneValuedAdvice& advice) {
    std::vector<int> lines;
    for (int k = 0; k < 3; ++k)
        if (advice.m_dNext[k]) lines.push_back(k);
    std::stable_sort(lines.begin(), lines.end(),
                     [&](int a, int b) { return *advice.m_dNext[a] > *advice.m_dNext[b]; });
    return lines;
}

// The line to facet next, 1 to 3; 0 when none is left or none can reach the goal.
int BestLine(const StoneValuedAdvice& advice) {
    return advice.m_dExpected > 0.0 ? advice.m_nBestLine : 0;
}

// A value as a player reads it: a whole one as typed, others to six
// significant digits.
std::string Value(double value) {
    constexpr double kWholeDigitsEnd = 1e15;
    const bool whole = std::trunc(value) == value && std::fabs(value) < kWholeDigitsEnd;
    char text[32];
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.6g", value);
    return text;
}

bool IsPlain(const StoneOdds& odds) {
    return odds == kPlainOdds;
}

}  // namespace

std::string ParseStoneArgs(std::span<const std::string> words, StoneQuery& query) {
    StoneArgs args;
    if (std::string problem = ParseCommandLine<StoneArgs>(words, kStoneOptions, args, nullptr);
        !problem.empty())
        return problem;
    for (int k = 0; k < 3; ++k) {
        const auto [nSuccess, nMade] = args.m_nMade[k];
        if (nMade > args.m_nAttempts)
            return "--line" + std::to_string(k + 1) + " has " + std::to_string(nMade) +
                   " attempts made, more than the " + std::to_string(args.m_nAttempts) +
                   " per line of --attempts";
        args.m_query.m_state.m_nSuccess[k] = nSuccess;
        args.m_query.m_state.m_nRemaining[k] = args.m_nAttempts - nMade;
    }
    std::vector<StoneValuedTarget>& targets = args.m_query.m_vecTargets;
    args.m_query.m_bValued = !args.m_vecValued.empty();
    if (args.m_goal || !args.m_query.m_bValued)
        targets.push_back({args.m_goal.value_or(kDefaultTarget), 1.0, false});
    for (const StoneTarget& target : args.m_vecAlternatives)
        targets.push_back({target, 1.0, false});
    targets.insert(targets.end(), args.m_vecValued.begin(), args.m_vecValued.end());
    if (targets.size() > kMaxValuedTargets)
        return "at most " + std::to_string(kMaxValuedTargets) +
               " targets in all (--goal, --or and --value), not " + std::to_string(targets.size());
    for (StoneValuedTarget& target : targets) target.m_bEitherOrder = args.m_bEitherOrder;
    query = args.m_query;
    return {};
}

std::string StoneReportText(const StoneQuery& query, const StoneValuedAdvice& advice) {
    const StoneState& state = query.m_state;
    // Without values a figure is a probability; with them, a value.
    const auto figure = [&](double d) { return query.m_bValued ? Value(d) : Percent(d); };
    std::string text =
        query.m_bValued ? "targets (a stone is worth the most of those it meets):\n" : "goal:    ";
    for (std::size_t t = 0; t < query.m_vecTargets.size(); ++t) {
        const StoneValuedTarget& valued = query.m_vecTargets[t];
        const StoneTarget& target = valued.m_target;
        const std::string bounds = "line 1 >= " + std::to_string(target.m_nMin1) +
                                   ", line 2 >= " + std::to_string(target.m_nMin2) +
                                   ", line 3 <= " + std::to_string(target.m_nMax3);
        if (query.m_bValued)
            text += "  " + bounds + ": worth " + Value(valued.m_dValue) +
                    ", met with probability " + Percent(advice.m_vecChance[t]) + "\n";
        else
            text += (t == 0 ? "" : " or ") + bounds;
    }
    if (query.m_vecTargets.front().m_bEitherOrder)
        text += query.m_bValued ? "  (lines 1 and 2 in either order)\n"
                                : " (lines 1 and 2 in either order)";
    if (!query.m_bValued) text += "\n";
    text += "stone:   successes " + Slashed(state.m_nSuccess) + ", attempts left " +
            Slashed(state.m_nRemaining) + ", chance " + std::to_string(state.m_llChance / 100) +
            "%\n";
    text += IsPlain(query.m_odds) ? "odds:    plain (chance/100)\n"
                                  : "odds:    program (chance/10001)\n";
    text +=
        query.m_bValued ? "expected value with best play: " : "goal probability with best play: ";
    text += figure(advice.m_dExpected) + "\n";

    const std::vector<int> ranking = Ranking(advice);
    if (ranking.empty()) return text + "no attempts left\n";
    if (!BestLine(advice))
        return text + (query.m_bValued ? "no line can reach a target of any value\n"
                                       : "no line can reach the goal\n");
    text += "next line, best first:\n";
    for (int k : ranking)
        text += "  line " + std::to_string(k + 1) + "  " + figure(*advice.m_dNext[k]) + "\n";
    for (int k = 0; k < 3; ++k)
        if (!advice.m_dNext[k]) text += "  line " + std::to_string(k + 1) + "  no attempts left\n";
    return text;
}

std::string StoneReportJson(const StoneQuery& query, const StoneValuedAdvice& advice) {
    const StoneState& state = query.m_state;
    const auto counts = [](JsonWriter& json, const std::array<int, 3>& n) {
        json.OpenArray().Int(n[0]).Int(n[1]).Int(n[2]).Close();
    };
    JsonWriter json;
    json.Open().Key("odds").String(IsPlain(query.m_odds) ? "plain" : "program");
    json.Key("state").Open().Key("successes");
    counts(json, state.m_nSuccess);
    json.Key("remaining");
    counts(json, state.m_nRemaining);
    json.Key("chanceBp").Int(state.m_llChance).Close();
    json.Key("goal").Open().Key("targets").OpenArray();
    for (std::size_t t = 0; t < query.m_vecTargets.size(); ++t) {
        const StoneTarget& target = query.m_vecTargets[t].m_target;
        json.Open().Key("target");
        counts(json, {target.m_nMin1, target.m_nMin2, target.m_nMax3});
        if (query.m_bValued) json.Key("value").Number(query.m_vecTargets[t].m_dValue);
        json.Key("probability").Number(advice.m_vecChance[t]).Close();
    }
    json.Close().Key("eitherOrder").Bool(query.m_vecTargets.front().m_bEitherOrder).Close();
    // With values the figures are values, not probabilities.
    const char* const figure = query.m_bValued ? "expectedValue" : "probability";
    json.Key(figure).Number(advice.m_dExpected).Key("bestLine");
    if (BestLine(advice))
        json.Int(BestLine(advice));
    else
        json.Null();
    json.Key("ranking").OpenArray();
    for (int k : Ranking(advice))
        json.Open().Key("line").Int(k + 1).Key(figure).Number(*advice.m_dNext[k]).Close();
    json.Close().Key("spent").OpenArray();
    for (int k = 0; k < 3; ++k)
        if (!advice.m_dNext[k]) json.Int(k + 1);
    json.Close().Close();
    return json.Text() + "\n";
}

int RunStone(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    StoneQuery query;
    if (const std::string problem = ParseStoneArgs(args, query); !problem.empty()) {
        err << "velmora stone: " << problem << "; see velmora stone --help\n";
        return 2;
    }
    const StoneValuedAdvice advice = AdviseStone(query.m_state, query.m_vecTargets, query.m_odds);
    // The options rule out every other refusal.
    if (advice.m_error != StoneAdviceError::None) {
        err << "velmora stone: more than " << kMaxAdvisedAttempts
            << " attempts are left on a line; the advisor takes at most that many\n";
        return 2;
    }
    out << (query.m_bJson ? StoneReportJson(query, advice) : StoneReportText(query, advice));
    return 0;
}

int RunStone(std::span<const std::string> args) {
    return RunStone(args, std::cout, std::cerr);
}
