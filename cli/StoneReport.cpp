#include "cli/StoneReport.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cli/Json.h"
#include "cli/Wording.h"
#include "input/StoneValue.h"

namespace {

std::string Slashed(const std::array<int, 3>& n) {
    return std::to_string(n[0]) + "/" + std::to_string(n[1]) + "/" + std::to_string(n[2]);
}

// The lines that can be faceted next, the advisor's best line first (it may
// trail another by a tie's rounding), then the others by value; equals in
// line order.
std::vector<int> Ranking(const StoneValuedAdvice& advice) {
    std::vector<int> lines;
    for (int k = 0; k < 3; ++k)
        if (advice.m_dNext[k]) lines.push_back(k);
    // m_nBestLine counts from 1, with 0 for none. None becomes -1 here, which matches no line and
    // leaves the order to the values alone.
    const int best = advice.m_nBestLine - 1;
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) {
        // If just one of the two is the best line it goes first, even with 0.3 against
        // 0.3000000001. The stable sort keeps equal lines in line order.
        if ((a == best) != (b == best)) return a == best;
        return *advice.m_dNext[a] > *advice.m_dNext[b];
    });
    return lines;
}

bool IsPlain(const StoneOdds& odds) {
    return odds == kPlainOdds;
}

}  // namespace

std::string StoneReportText(const StoneQuery& query, const StoneValuedAdvice& advice) {
    const StoneState& state = query.m_state;
    // Without values a figure is a probability; with them, a value.
    const auto figure = [&](double d) { return query.m_bValued ? StoneFigureText(d) : Percent(d); };
    std::string text =
        query.m_bValued ? "targets (a stone is worth the most of those it meets):\n" : "goal:    ";
    for (std::size_t t = 0; t < query.m_vecTargets.size(); ++t) {
        const StoneValuedTarget& valued = query.m_vecTargets[t];
        const StoneTarget& target = valued.m_target;
        const std::string bounds = "line 1 >= " + std::to_string(target.m_nMin1) +
                                   ", line 2 >= " + std::to_string(target.m_nMin2) +
                                   ", line 3 <= " + std::to_string(target.m_nMax3);
        if (query.m_bValued)
            text += "  " + bounds + ": worth " + StoneValueText(valued.m_dValue) +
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
    if (!advice.m_nBestLine)
        return text + (query.m_bValued
                           ? "no line gains anything: no target worth more than 0 can be met\n"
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
        // The order is minimum, minimum, maximum, as in the A/B/C of the options.
        counts(json, {target.m_nMin1, target.m_nMin2, target.m_nMax3});
        if (query.m_bValued) json.Key("value").Number(query.m_vecTargets[t].m_dValue);
        json.Key("probability").Number(advice.m_vecChance[t]).Close();
    }
    // The first Close ends the targets array, the last one the goal object.
    json.Close().Key("eitherOrder").Bool(query.m_vecTargets.front().m_bEitherOrder).Close();
    // With values the figures are values, not probabilities.
    const char* const figure = query.m_bValued ? "expectedValue" : "probability";
    json.Key(figure).Number(advice.m_dExpected).Key("bestLine");
    // Without a best line this is null, but the ranking below still lists the lines with attempts
    // left, whereas the text report stops at a sentence.
    if (advice.m_nBestLine)
        json.Int(advice.m_nBestLine);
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
