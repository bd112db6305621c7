#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>
#include <string>
#include <vector>

#include "NumberCases.h"
#include "cli/StoneCommand.h"
#include "cli/StoneOptions.h"
#include "input/StoneRefusal.h"
#include "input/StoneValue.h"
#include "stone/StoneAdvisor.h"

namespace {

struct Outcome {
    int nStatus;
    std::string strOut;
    std::string strErr;
};

// The streams belong to this call, so runs cannot see each other's output.
Outcome Stone(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int nStatus = RunStone(args, out, err);
    return {nStatus, out.str(), err.str()};
}

// Takes its own copy of the arguments, so adding --json leaves the caller's list fit for a text
// run.
QJsonObject StoneJson(std::vector<std::string> args) {
    args.push_back("--json");
    const Outcome run = Stone(args);
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.strOut), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.strOut;
    EXPECT_EQ(run.strOut.back(), '\n');
    // The first newline is also the last character, so the whole answer is on one line.
    EXPECT_EQ(run.strOut.find('\n'), run.strOut.size() - 1) << "one line";
    return doc.object();
}

// The figure after the key, up to the end of its line. It is empty when the line is absent, as
// with --value, where the text gives an expected value instead.
std::string GoalLine(const std::string& text) {
    const std::string key = "goal probability with best play: ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    return text.substr(at + key.size(), text.find('\n', at) - at - key.size());
}

}  // namespace

// Published figures for the plain percentage, read off the JSON to the last
// digit they give; the text shows them as percentages.
TEST(StoneCommand, PublishedFigures) {
    struct Case {
        std::vector<std::string> args;
        const char* szPublished;
        const char* szShown;
    } const cases[] = {
        {{"--goal", "7/7/4"}, "0.04814482732", "4.81%"},
        {{"--goal", "9/7/4"}, "0.00070750771", "0.0708%"},
        {{"--goal", "9/7/4", "--either-order"}, "0.00118560449", "0.119%"},
        {{"--goal=9/7/4", "--or=6/10/4"}, "0.00078654628", "0.0787%"},
        {{"--goal", "9/7/4", "--line1", "8/9", "--line2", "7/10", "--line3", "4/10"},
         "0.75",
         "75.00%"},
        {{"--goal", "9/7/4", "--line1", "8/9", "--line2", "7/10", "--line3", "4/10", "--chance",
          "45"},
         "0.45",
         "45.00%"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--odds", "plain", "--attempts", "10"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Stone(args);
        ASSERT_EQ(run.nStatus, 0) << c.szPublished << ": " << run.strErr;
        EXPECT_EQ(GoalLine(run.strOut), c.szShown) << run.strOut;
        // The published figures stop at 11 decimals, so rounding alone can put them up to half of
        // 1e-11 away.
        EXPECT_NEAR(StoneJson(args)["probability"].toDouble(), std::stod(c.szPublished), 1e-11)
            << c.szPublished;
    }
}

// The JSON carries the advisor's figures exactly, the lines ranked best first.
TEST(StoneCommand, JsonIsTheAdvisorsRanking) {
    using Targets = std::vector<StoneValuedTarget>;
    // The same position twice, as arguments and as the advisor's state, which holds successes,
    // remaining attempts and the chance in basis points. With 5 attempts, --line1 2/3 means 2
    // successes and 5 - 3 = 2 remaining. A line not given has no successes and all its attempts
    // left.
    struct Case {
        std::vector<std::string> args;
        StoneState state;
        Targets goal;  // each worth 1
        StoneOdds odds;
    } const cases[] = {
        {{}, {{0, 0, 0}, {10, 10, 10}, 7500}, {{{7, 7, 4}, 1, false}}, kProgramOdds},
        // At 25 % line 3 comes first and line 1 last.
        {{"--chance", "25", "--line1", "2/4", "--line2", "3/4", "--goal", "6/6/4"},
         {{2, 3, 0}, {6, 6, 10}, 2500},
         {{{6, 6, 4}, 1, false}},
         kProgramOdds},
        {{"--attempts", "5", "--line1", "2/3", "--line3", "1/4", "--chance", "55%", "--goal",
          "3/2/1"},
         {{2, 0, 1}, {2, 5, 1}, 5500},
         {{{3, 2, 1}, 1, false}},
         kProgramOdds},
        {{"--attempts", "6", "--line2", "6/6", "--goal", "4/9/2", "--or", "2/5/0", "--either-order",
          "--odds", "plain"},
         {{0, 6, 0}, {6, 0, 6}, 7500},
         {{{4, 9, 2}, 1, true}, {{2, 5, 0}, 1, true}},
         kPlainOdds},
    };
    for (const Case& c : cases) {
        const StoneValuedAdvice advice = StoneAdvisor().Advise(c.state, c.goal, c.odds);
        const QJsonObject json = StoneJson(c.args);
        // Compared without a tolerance: the JSON must carry enough digits for the same double to
        // be read back.
        EXPECT_EQ(json["probability"].toDouble(), advice.m_dExpected);
        EXPECT_EQ(json["bestLine"].toInt(), advice.m_nBestLine);
        const QJsonArray ranking = json["ranking"].toArray();
        // No probability exceeds 1, so the first entry passes and each later one is held against
        // the entry before it.
        double dPrevious = 1.0;
        int nRanked = 0;
        for (const QJsonValue& entry : ranking) {
            // Lines count from 1 in the JSON and from 0 in the advisor's arrays.
            const int k = entry["line"].toInt() - 1;
            // A line without attempts has no figure in m_dNext, so this must hold before the value
            // is read below.
            ASSERT_TRUE(k >= 0 && k < 3 && advice.m_dNext[k]);
            EXPECT_EQ(entry["probability"].toDouble(), *advice.m_dNext[k]);
            EXPECT_LE(*advice.m_dNext[k], dPrevious);
            dPrevious = *advice.m_dNext[k];
            ++nRanked;
        }
        EXPECT_EQ(ranking.first()["line"].toInt(), advice.m_nBestLine);
        EXPECT_EQ(nRanked + json["spent"].toArray().size(), 3);
        const QJsonObject state = json["state"].toObject();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(state["successes"][k].toInt(), c.state.m_nSuccess[k]);
            EXPECT_EQ(state["remaining"][k].toInt(), c.state.m_nRemaining[k]);
        }
        EXPECT_EQ(state["chanceBp"].toInt(), c.state.m_llChance);
        EXPECT_EQ(std::size_t(json["goal"]["targets"].toArray().size()), c.goal.size());
        // The option applies to all targets alike, so the first one speaks for them.
        EXPECT_EQ(json["goal"]["eitherOrder"].toBool(), c.goal.front().m_bEitherOrder);
        EXPECT_EQ(json["odds"].toString(), c.odds == kPlainOdds ? "plain" : "program");
    }
}

// Several --or goals: the stone is worth 1 if it meets any of them, and each
// target's own chance under that play comes with it.
TEST(StoneCommand, SeveralOrGoals) {
    const QJsonObject json =
        StoneJson({"--line1", "3/5", "--goal", "7/7/4", "--or", "6/8/4", "--or", "8/5/3"});
    const std::vector<StoneValuedTarget> targets = {
        {{7, 7, 4}, 1.0, false}, {{6, 8, 4}, 1.0, false}, {{8, 5, 3}, 1.0, false}};
    const StoneValuedAdvice advice = StoneAdvisor().Advise({{3, 0, 0}, {5, 10, 10}, 7500}, targets);
    EXPECT_EQ(json["probability"].toDouble(), advice.m_dExpected);
    const QJsonArray shown = json["goal"]["targets"].toArray();
    ASSERT_EQ(shown.size(), 3);
    for (qsizetype t = 0; t < shown.size(); ++t) {
        EXPECT_EQ(shown[t]["target"][0].toInt(), targets[std::size_t(t)].m_target.m_nMin1);
        // The chances keep the order of the options, with --goal first and each --or after it.
        EXPECT_EQ(shown[t]["probability"].toDouble(), advice.m_vecChance[std::size_t(t)]);
        // Meeting one given target is a special case of meeting any of them, so its chance cannot
        // be the larger.
        EXPECT_LE(shown[t]["probability"].toDouble(), advice.m_dExpected);
    }
}

// A goal no line can reach is said so, with no line recommended.
TEST(StoneCommand, ImpossibleGoal) {
    const Outcome text = Stone({"--goal", "11/0/10"});
    EXPECT_EQ(GoalLine(text.strOut), "0%");
    EXPECT_TRUE(text.strOut.ends_with("no line can reach the goal\n")) << text.strOut;
    EXPECT_EQ(text.strOut.find("next line"), std::string::npos);
    const QJsonObject json = StoneJson({"--goal", "11/0/10"});
    // Null rather than 0, so a reader cannot take it for a line number.
    EXPECT_TRUE(json["bestLine"].isNull());
    EXPECT_EQ(json["probability"].toDouble(), 0.0);
}

// Values: each outcome is worth the best target it meets; the JSON carries the
// valued advisor's figures exactly, and --goal or --or, when given, are worth 1.
TEST(StoneCommand, ValuedTargets) {
    // A goal given beside values comes first in the list and is worth 1. The last case has a
    // target worth nothing, which is accepted but gives no line to recommend.
    const struct {
        std::vector<std::string> args;
        std::vector<StoneValuedTarget> targets;
    } cases[] = {
        {{"--value", "9/7/4=100", "--value", "7/7/4=1"},
         {{{9, 7, 4}, 100.0, false}, {{7, 7, 4}, 1.0, false}}},
        {{"--line2", "2/3", "--goal", "6/6/3", "--value=8/5/2=2.5", "--either-order"},
         {{{6, 6, 3}, 1.0, true}, {{8, 5, 2}, 2.5, true}}},
        {{"--value", "3/3/3=0"}, {{{3, 3, 3}, 0.0, false}}},
    };
    for (const auto& c : cases) {
        // The position comes from the parser, while the targets are written out by hand. The
        // expected figures therefore do not depend on how values are read.
        StoneQuery query;
        ASSERT_EQ(ParseStoneArgs(c.args, query), "");
        const StoneValuedAdvice advice = StoneAdvisor().Advise(query.m_state, c.targets);
        const QJsonObject json = StoneJson(c.args);
        EXPECT_EQ(json["expectedValue"].toDouble(), advice.m_dExpected);
        // With values the figure is no longer a probability, so it has another key.
        EXPECT_FALSE(json.contains("probability"));
        const QJsonArray shown = json["goal"]["targets"].toArray();
        ASSERT_EQ(std::size_t(shown.size()), c.targets.size());
        for (std::size_t t = 0; t < c.targets.size(); ++t) {
            EXPECT_EQ(shown[qsizetype(t)]["value"].toDouble(), c.targets[t].m_dValue);
            EXPECT_EQ(shown[qsizetype(t)]["probability"].toDouble(), advice.m_vecChance[t]);
        }
        const QJsonArray ranking = json["ranking"].toArray();
        ASSERT_FALSE(ranking.isEmpty());
        // Worth nothing: no line is named, yet every line is ranked.
        EXPECT_EQ(json["bestLine"].isNull(), advice.m_nBestLine == 0);
        // Zero means that no line is named, and the index below would then be -1.
        if (advice.m_nBestLine == 0) continue;
        EXPECT_EQ(ranking.first()["line"].toInt(), advice.m_nBestLine);
        EXPECT_EQ(ranking.first()["expectedValue"].toDouble(),
                  *advice.m_dNext[advice.m_nBestLine - 1]);
    }
    const Outcome text = Stone({"--value", "9/7/4=100", "--value", "7/7/4=1"});
    EXPECT_NE(text.strOut.find("line 1 >= 9, line 2 >= 7, line 3 <= 4: worth 100, met with "
                               "probability 0.0691%\n"),
              std::string::npos)
        << text.strOut;
    // Each outcome counts once, at its best target. 100 x 0.0691% gives about 0.069; the other
    // 0.045 or so comes from outcomes that meet 7/7/4 but not 9/7/4, worth 1 each.
    EXPECT_NE(text.strOut.find("expected value with best play: 0.114394\n"), std::string::npos);
    // A large whole value reads as typed.
    EXPECT_NE(Stone({"--value", "9/7/4=1234567"}).strOut.find(": worth 1234567, met with"),
              std::string::npos);
    // Worth nothing: no line gains anything, so none is named.
    EXPECT_TRUE(Stone({"--value", "3/3/3=0"})
                    .strOut.ends_with("no line gains anything: no target worth more than 0 can "
                                      "be met\n"));
}

TEST(StoneCommand, TextRanksAndDefaults) {
    const Outcome fresh = Stone({});
    EXPECT_EQ(fresh.nStatus, 0);
    // Without arguments the answer must be the same, to the letter, as with the defaults written
    // out: 10 attempts, goal 7/7/4, the program's odds and a chance of 75%.
    EXPECT_EQ(fresh.strOut,
              Stone({"--attempts", "10", "--goal", "7/7/4", "--odds", "program", "--chance", "75"})
                  .strOut);
    // Line 3 is the worst first move towards 7/7 with at most 4 on it.
    EXPECT_NE(fresh.strOut.find("next line, best first:\n  line 1 "), std::string::npos);
    EXPECT_LT(fresh.strOut.find("  line 2 "), fresh.strOut.find("  line 3 "));

    const Outcome late = Stone({"--line1", "8/9", "--line2", "7/10", "--line3", "4/10"});
    EXPECT_NE(late.strOut.find("  line 2  no attempts left\n"), std::string::npos);
    // Everything is spent and the goal is met: 1 >= 1, 0 >= 0 and 1 <= 1. The probability is then
    // certain even though there is no line to play.
    const Outcome done = Stone({"--attempts", "1", "--line1", "1/1", "--line2", "0/1", "--line3",
                                "1/1", "--goal", "1/0/1"});
    EXPECT_EQ(GoalLine(done.strOut), "100%");
    EXPECT_TRUE(done.strOut.ends_with("no attempts left\n")) << done.strOut;
}

TEST(StoneCommand, BadArgumentsExitWithTwo) {
    // A few rows turn on more than one value. 1/6 is refused because only 5 attempts exist, and
    // 7/9/4 repeats 9/7/4 only once either order counts. Four --or goals are one too many for the
    // limit of 4, because the goal takes a place even when it is not typed. Values must be finite
    // and not negative, and one as tiny as 5e-324 is refused too.
    struct Case {
        std::vector<std::string> args;
        const char* szSays;
    } const cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"9/7/4"}, "unexpected argument '9/7/4'"},
        {{"--goal"}, "--goal needs a value"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--goal", "9/7/4", "--goal=9/7/3"}, "--goal is given twice"},
        {{"--attempts", "0"}, "--attempts: '0' is too small (at least 1)"},
        {{"--attempts", "ten"}, "--attempts: 'ten' is not a whole number"},
        {{"--attempts", "99999999999"}, "--attempts: '99999999999' is too large"},
        {{"--attempts", "13"}, "more than 12 attempts"},
        {{"--value", "9/7/4=5", "--value", "9/7/4=6"}, "the target 9/7/4 is given twice"},
        {{"--goal", "9/7/4", "--value", "7/9/4=2", "--either-order"},
         "the targets 9/7/4 and 7/9/4 are the same with --either-order"},
        {{"--value", "9/7/4=5e-324"}, "--value wants"},
        {{"--value", "9/7/4=1,0,0"}, "--value wants"},
        {{"--line1", "5/4"}, "--line1 wants"},
        {{"--line2", "3"}, "--line2 wants"},
        {{"--line3", "1/2/3"}, "--line3 wants"},
        {{"--attempts", "5", "--line1", "1/6"}, "--line1 has 6 attempts made"},
        {{"--chance", "50"}, "--chance wants"},
        {{"--chance", "85"}, "--chance wants"},
        {{"--goal", "9/7"}, "--goal wants MIN1/MIN2/MAX3"},
        {{"--goal", "9/-7/4"}, "--goal wants"},
        {{"--or", "9/7/4/"}, "--or wants"},
        {{"--or", "1/1/1", "--or", "2/2/2", "--or", "3/3/3", "--or", "4/4/4"},
         "at most 4 targets in all"},
        {{"--value", "1/1/1=1", "--value", "2/2/2=1", "--value", "3/3/3=3", "--value", "4/4/4=4",
          "--goal", "1/1/1"},
         "at most 4 targets in all"},
        {{"--value", "9/7/4"}, "--value wants MIN1/MIN2/MAX3=VALUE"},
        {{"--value", "9/7=1"}, "--value wants"},
        {{"--value", "9/7/4=-1"}, "--value wants"},
        {{"--value", "9/7/4=ten"}, "--value wants"},
        {{"--value", "9/7/4=nan"}, "--value wants"},
        {{"--value", "9/7/4=inf"}, "--value wants"},
        {{"--value", "9/7/4=1x"}, "--value wants"},
        {{"--odds", "fair"}, "--odds wants program or plain"},
    };
    for (const Case& c : cases) {
        const Outcome run = Stone(c.args);
        EXPECT_EQ(run.nStatus, 2) << c.args.front();
        EXPECT_EQ(run.strOut, "") << c.args.front();
        EXPECT_TRUE(run.strErr.starts_with("velmora stone: ")) << run.strErr;
        // The message is searched for a part of its text, since the prefix and the pointer to the
        // help surround it.
        EXPECT_NE(run.strErr.find(c.szSays), std::string::npos) << run.strErr;
        EXPECT_TRUE(run.strErr.ends_with("; see velmora stone --help\n")) << run.strErr;
    }
}

// The cases the window answers too (its tests replay the same table): the
// same refusal, the same line named or not, values shown as typed.
TEST(StoneCommand, AnswersAsTheWindowDoes) {
    for (const numbers::StoneCase& c : numbers::kStoneCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--attempts", std::to_string(c.attempts)};
        for (const numbers::StoneRow& row : c.rows)
            if (row.value)
                args.push_back("--value=" + std::to_string(row.min1) + "/" +
                               std::to_string(row.min2) + "/" + std::to_string(row.max3) + "=" +
                               row.value);
        if (c.eitherOrder) args.push_back("--either-order");
        const Outcome text = Stone(args);
        if (c.error != StoneAdviceError::None) {
            EXPECT_EQ(text.nStatus, 2);
            // Values the reader refuses and repeated targets are named by the options.
            const std::string says = c.error == StoneAdviceError::BadValue ? StoneValueRange()
                                     : c.error == StoneAdviceError::RepeatedTarget
                                         ? "give each target once"
                                         : StoneRefusalOf(c.error).m_strTool;
            EXPECT_NE(text.strErr.find(says), std::string::npos) << text.strErr;
            continue;
        }
        ASSERT_EQ(text.nStatus, 0) << text.strErr;
        EXPECT_NE(text.strOut.find(std::string(": worth ") + c.value + ", met"), std::string::npos)
            << text.strOut;
        if (c.figure) {
            EXPECT_NE(
                text.strOut.find(std::string("expected value with best play: ") + c.figure + "\n"),
                std::string::npos)
                << text.strOut;
        }
        const QJsonObject json = StoneJson(args);
        EXPECT_EQ(!json["bestLine"].isNull(), c.lineNamed);
        EXPECT_EQ(text.strOut.find("next line, best first") != std::string::npos, c.lineNamed);
    }
}

// Every option is documented and accepted as the help shows it.
TEST(StoneCommand, HelpDocumentsEveryOption) {
    const std::string help = kStoneHelp;
    const std::vector<std::vector<std::string>> options = {
        {"--attempts", "8"}, {"--line1", "1/2"},  {"--line2", "0/3"},      {"--line3", "2/2"},
        {"--chance", "65"},  {"--goal", "5/5/3"}, {"--either-order"},      {"--or", "4/6/3"},
        {"--odds", "plain"}, {"--json"},          {"--value", "9/7/4=10"},
    };
    for (const std::vector<std::string>& option : options) {
        // The name must open a line of the help after two spaces, so a mention in the examples
        // does not count. The space after it keeps a longer name from matching.
        EXPECT_NE(help.find("\n  " + option.front() + " "), std::string::npos) << option.front();
        // Each option runs alone on top of the defaults, so its sample value must be valid without
        // the others.
        EXPECT_EQ(Stone(option).nStatus, 0) << option.front();
    }
    EXPECT_NE(help.find("Examples:\n  velmora stone --"), std::string::npos);
    // The help must state the limit on attempts, and taking it from the constant keeps the two
    // together when it changes.
    EXPECT_NE(help.find(std::to_string(kMaxAdvisedAttempts)), std::string::npos);
}
