// What `velmora odds --budget` says in words, run in-process: the library's
// refusals as the tool has always worded them, --special as every plan's
// constraint, figures that meet as exact, and no expected gold where no
// attempt is made.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "OddsInProcess.h"
#include "cli/Wording.h"
#include "reinforce/budget/Budget.h"

namespace {

using reinforce::analysis::BudgetRefusal;
using Check = BudgetRefusal::Check;

QJsonObject BudgetJson(const OddsRun& run) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
        .object()
        .value("budget")
        .toObject();
}

TEST(OddsAnswerWords, RefusalsReadAsTheyAlwaysHave) {
    const struct {
        BudgetRefusal refusal;
        const char* text;
    } cases[] = {
        {{.check = Check::Level, .levelProblem = "the level must be from 0 to 24"},
         "the level must be from 0 to 24"},
        {{.check = Check::Target, .from = 12}, "the target level must be from +13 to +25"},
        {{.check = Check::NegativePrice}, "a budget needs prices that are not negative"},
        {{.check = Check::NegativeGrid}, "the gold grid must not be negative"},
        {{.check = Check::NoSteps}, "a solve must hold at least one step of gold"},
        {{.check = Check::NegativeBudget}, "the budget must not be negative"},
        {{.check = Check::SureChance},
         "the chance to be sure of must be above 0 % and at most 100 %"},
        {{.check = Check::GoldPastLimit},
         "the prices are too high: the gold these levels can take goes past "
         "9223372036854775807, the most the tool counts exactly"},
        {{.check = Check::TooFine, .grid = 3}, "a gold grid of 3 is too fine for these prices"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalText(c.refusal), c.text);
}

// Stones at a tenth of the 64-bit limit per ten and the whole of it to spend:
// every plan's gold would pass the limit, so the answer is a refusal, never
// a figure of wrapped gold.
TEST(OddsAnswerWords, GoldPastTheLimitIsRefused) {
    for (const bool json : {false, true}) {
        std::vector<std::string> args = {"--level",  "6",
                                         "--price",  "destruction-crystal=922337203685477580",
                                         "--budget", "9223372036854775807"};
        if (json) args.push_back("--json");
        const OddsRun run = Odds(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "velmora odds: the prices are too high: the gold these levels can take goes "
                  "past 9223372036854775807, the most the tool counts exactly\n");
    }
}

TEST(OddsAnswerWords, SpecialMaterialIsOnForEveryPlan) {
    const OddsRun run =
        Odds(AtMarket({"--level", "8..10", "--gear", "armour", "--budget", "6597", "--special"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("+8 -> +9, special material on\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("+9 -> +10, special material on\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("special material off"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  the least expected gold   49.00%\n"), std::string::npos);
    EXPECT_NE(run.out.find("  the max-chance plan       60.57%\n"), std::string::npos);
}

TEST(OddsAnswerWords, FiguresThatMeetAreExact) {
    const std::vector<std::string> args = {"--level",  "12",     "--base",   "18.00%",
                                           "--energy", "14.64%", "--budget", "9000"};
    const OddsRun text = Odds(AtMarket(args));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  Its figures are exact: costs rounded up to the steps and rounded "
                            "down give the\n  same chance"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("bracket"), std::string::npos);
    std::vector<std::string> json = args;
    json.push_back("--json");
    const QJsonObject budget = BudgetJson(Odds(AtMarket(json)));
    const QJsonObject chance = budget["maxChance"].toObject()["probability"].toObject();
    EXPECT_EQ(chance["low"].toDouble(), chance["high"].toDouble());
    EXPECT_TRUE(budget["exact"].toBool());
}

TEST(OddsAnswerWords, NoAttemptShowsNoExpectedGold) {
    const OddsRun text = Odds(AtMarket({"--level", "6", "--budget", "0"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  no attempt: no way within the gold reaches +7\n"
                            "  its expected gold spent: none, for no attempt is made\n"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("success or not"), std::string::npos);
    const QJsonObject step = BudgetJson(Odds(AtMarket({"--level", "6", "--budget", "0", "--json"})))
                                 .value("maxChance")
                                 .toObject();
    EXPECT_FALSE(step["attempt"].toBool());
    EXPECT_TRUE(step["expectedGold"].isNull());
}

// Certain with the policy: its attempt is as sure and spends the least,
// not "the higher" chance.
TEST(OddsAnswerWords, ACertainPolicyIsAsSure) {
    const OddsRun run = Odds(AtMarket({"--level", "6", "--budget", "1000000"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("    it is the first attempt of \"the least expected gold\",\n"
                           "    which is as sure and spends the least gold on average\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
