// The analysis window driven from a script: its budget tab's figures are the
// budget solve's own answer to the page's question.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "input/ChanceText.h"
#include "reinforce/ReinforceRules.h"
#include "reinforce/budget/Budget.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

// The page's price fields and where the rules keep each.
struct PriceField {
    int id;
    int64_t Prices::*member;
};
constexpr PriceField kPriceFields[] = {
    {1000, &Prices::guardianCrystal}, {1001, &Prices::destructionCrystal},
    {1002, &Prices::grace},           {1003, &Prices::blessing},
    {1004, &Prices::protection},      {1005, &Prices::metallurgy},
    {1006, &Prices::tailoring},       {1018, &Prices::greatBreakStone},
    {1021, &Prices::oreha},           {1028, &Prices::shardPouch},
};

// A page set up from scratch and two budget questions asked of it in turn.
struct BudgetCase {
    int gear;  // 0 weapon, 1 armour
    int level;
    bool special;
    SolarCounts counts;
    Prices prices;
    int target;
    int64_t budget;
    int64_t secondBudget;
};

std::string PageScript(const BudgetCase& c) {
    std::string script;
    for (const PriceField& field : kPriceFields)
        script += "type " + std::to_string(field.id) + " " +
                  std::to_string(c.prices.*field.member) + "\n";
    script += "click 1037\nselect 1030 " + std::to_string(c.gear) + "\n";
    script += "click 1032\ntype 1022 " + std::to_string(c.level) + "\nclick 1032\n";
    if (c.special) script += "click 1025\n";
    script += "slide 1007 " + std::to_string(c.counts.grace) + "\n";
    script += "slide 1008 " + std::to_string(c.counts.blessing) + "\n";
    script += "slide 1009 " + std::to_string(c.counts.protection) + "\n";
    return script;
}

// The question the window asks of the page as the case sets it up.
BudgetQuestion QuestionOf(const BudgetCase& c, int64_t budget) {
    BudgetQuestion question;
    LevelRequest& first = question.request.range.first;
    first.gearSelection = c.gear;
    const int64_t table = TableRate(c.level);
    first.state = {c.level, c.special ? BaseRateAfterSpecialToggle(table, true) : table, 0,
                   c.special};
    first.prices = c.prices;
    first.choice = {SolarPlan::Fixed, c.counts};
    question.request.range.toLevel = c.target;
    question.budget = budget;
    return question;
}

QString Percent(double probability) {
    return QString::fromStdString(::Percent(probability));
}

// A chance as the window may write it: its figures as the shared wording has
// them, one where both ends of its bracket read the same.
QStringList ChanceFigures(const ChanceBound& chance) {
    QStringList figures{Percent(chance.low)};
    if (Percent(chance.high) != figures[0]) figures << Percent(chance.high);
    return figures;
}

QStringList PercentsIn(const QString& text) {
    static const QRegularExpression kPercent(R"(\d[\d.e+-]*%)");
    QStringList found;
    for (const QRegularExpressionMatch& match : kPercent.globalMatch(text))
        found << match.captured();
    return found;
}

// Each expected figure, in the order given, found among the texts in reading
// order: a list of percentages, or a text itself.
struct Figure {
    QStringList percents;
    QString text;
};

void ExpectFiguresInOrder(const QJsonArray& texts, const std::vector<Figure>& figures) {
    qsizetype at = 0;
    for (const Figure& figure : figures) {
        const auto matches = [&figure](const QString& text) {
            return figure.percents.isEmpty() ? text == figure.text
                                             : PercentsIn(text) == figure.percents;
        };
        while (at < texts.size() && !matches(texts[at].toString())) ++at;
        EXPECT_LT(at, texts.size())
            << "missing " << figure.percents.join(" ~ ").toStdString() << figure.text.toStdString()
            << " in " << QJsonDocument(texts).toJson().toStdString();
        ++at;
    }
}

const ChanceBound& ChanceOf(const BudgetAnswer& answer, const MaterialChoice& choice) {
    for (const PlanChance& plan : answer.plans)
        if (plan.choice == choice) return plan.chance;
    ADD_FAILURE() << "no plan of the page's setting";
    return answer.maxChance.chance;
}

void ExpectBudgetFigures(const QJsonObject& dump, const BudgetCase& c, int64_t budget) {
    const BudgetAnswer answer = *SolveBudget(QuestionOf(c, budget)).answer;
    EXPECT_EQ(dump["tab"].toInt(), 1);
    const QJsonObject fields = dump["fields"].toObject();
    EXPECT_EQ(fields["budget"].toObject()["text"].toString(), QString::number(budget));
    EXPECT_EQ(fields["target"].toObject()["text"].toString(), QString("+%1").arg(c.target));
    std::vector<Figure> figures = {
        {{}, QString::number(budget)},
        {ChanceFigures(ChanceOf(answer, {SolarPlan::Fixed, c.counts})), {}},
        {ChanceFigures(ChanceOf(answer, {SolarPlan::Best, {}})), {}},
        {ChanceFigures(answer.maxChance.chance), {}},
    };
    if (answer.expectedGold)
        figures.push_back({{}, QString::number(std::llround(*answer.expectedGold))});
    ExpectFiguresInOrder(dump["texts"].toArray(), figures);
    EXPECT_TRUE(dump["messages"].toArray().isEmpty());
}

}  // namespace

TEST(PlayAnalysis, BudgetTabShowsTheBudgetSolvesAnswer) {
    const Prices shotPrices{5, 10, 100, 200, 600, 1500, 800, 40, 16, 30};
    const Prices cheapSolar{3, 7, 20, 50, 150, 900, 500, 25, 12, 20};
    const BudgetCase cases[] = {
        {0, 12, false, {6, 2, 0}, shotPrices, 13, 9000, 20000},
        // Over two levels, the special material on, the page's own counts dear.
        {1, 9, true, {4, 2, 1}, cheapSolar, 11, 3000, 2000},
        {0, 15, false, {0, 4, 1}, cheapSolar, 16, 25000, 18000},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "+" << c.level << " to +" << c.target);
        const std::string script =
            PageScript(c) + "dump\nanalysis\nanalysis-tab 예산\nfield target " +
            std::to_string(c.target) + "\nfield budget " + std::to_string(c.budget) +
            "\ndump analysis\nfield budget " + std::to_string(c.secondBudget) + "\ndump analysis\n";
        const ToolRun run = RunPlay(script.c_str());
        ASSERT_EQ(run.exitCode, 0) << run.err.data();
        ASSERT_EQ(run.dumps.size(), 3);
        // The page holds the state the question is made of.
        const BudgetQuestion page = QuestionOf(c, c.budget);
        const LevelRequest& first = page.request.range.first;
        EXPECT_EQ(Field(run.dumps[0], 1036, "text").toString(),
                  QString::number(AttemptCost(c.gear, c.level, c.prices, c.counts, c.special)));
        EXPECT_EQ(Field(run.dumps[0], 1019, "text").toString(),
                  QString::fromStdString(FormatBasisPoints(
                      SuccessChance(0, first.state.baseRate, SolarBonus(c.level, c.counts)))));
        ExpectBudgetFigures(run.dumps[1], c, c.budget);
        ExpectBudgetFigures(run.dumps[2], c, c.secondBudget);
    }
}

TEST(PlayAnalysis, StoneFieldsAndButtonsActAsAUsersDo) {
    const ToolRun run = RunPlay(
        "tab 1\nanalysis\npress preset1\nfield target2.min1 8\nfield odds 표기 확률 (확률/100)\n"
        "press eitherOrder\ndump analysis\npress eitherOrder\nfield target1.value\n"
        "dump analysis\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    ASSERT_EQ(run.dumps.size(), 2);
    const auto text = [](const QJsonObject& dump, const char* name) {
        return dump["fields"].toObject()[name].toObject()["text"].toString();
    };
    const auto checked = [](const QJsonObject& dump) {
        return dump["fields"].toObject()["eitherOrder"].toObject()["checked"].toBool();
    };
    const QJsonObject& first = run.dumps[0];
    EXPECT_TRUE(first["tab"].isNull());
    EXPECT_EQ(text(first, "target1.min1"), "9");
    EXPECT_EQ(text(first, "target1.value"), "1000");
    EXPECT_EQ(text(first, "target2.min1"), "8");
    EXPECT_EQ(text(first, "odds"), "표기 확률 (확률/100)");
    EXPECT_TRUE(checked(first));
    EXPECT_TRUE(first["fields"].toObject()["preset2"].toObject()["enabled"].toBool());
    EXPECT_FALSE(checked(run.dumps[1]));
    EXPECT_EQ(text(run.dumps[1], "target1.value"), "");
}

TEST(PlayAnalysis, TabsByIndexOrNameAndFieldsOfTheCurrentTabOnly) {
    const ToolRun run = RunPlay(
        "analysis\ndump analysis\nanalysis-tab 1\ndump analysis\nanalysis-tab 다음 단계\n"
        "dump analysis\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    ASSERT_EQ(run.dumps.size(), 3);
    EXPECT_EQ(run.dumps[0]["tab"].toInt(), 0);
    EXPECT_TRUE(run.dumps[0]["fields"].toObject().isEmpty());
    EXPECT_EQ(run.dumps[1]["tab"].toInt(), 1);
    EXPECT_EQ(run.dumps[1]["fields"].toObject().keys(), (QStringList{"budget", "target"}));
    // Back by its name, the tab shows what it showed before.
    EXPECT_EQ(run.dumps[2], run.dumps[0]);
    EXPECT_NE(run.dumps[1]["texts"], run.dumps[0]["texts"]);
}

TEST(PlayAnalysis, BadCommandsEndTheRunWithStatus2NamingTheInput) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"dump analysis\n", "-:1: the analysis window is not open"},
        {"select 1030 0\nfield budget 9000\n", "-:2: the analysis window is not open"},
        {"press cancelSolve\n", "-:1: the analysis window is not open"},
        {"analysis-tab 1\n", "-:1: the analysis window is not open"},
        {"analysis\nanalysis-tab 3\n",
         "-:2: the analysis window has no tab '3' (its tabs: 0 '다음 단계', 1 '예산', 2 '세트')"},
        {"analysis\nanalysis-tab -1\n", "-:2: the analysis window has no tab '-1'"},
        {"analysis\nanalysis-tab budget\n", "-:2: the analysis window has no tab 'budget'"},
        {"tab 1\nanalysis\nanalysis-tab 0\n", "-:3: the analysis window has no tabs"},
        {"analysis\nanalysis-tab 1\nfield nope 1\n",
         "-:3: the analysis window's current tab has no field 'nope'"},
        {"analysis\nfield budget 9000\n",
         "-:2: the analysis window's current tab has no field 'budget'; tab 1 '예산' has one"},
        {"analysis\nanalysis-tab 1\nfield cancelSolve x\n",
         "-:3: 'cancelSolve' is a button: press presses it"},
        {"analysis\nanalysis-tab 1\npress budget\n",
         "-:3: 'budget' is not a button: field types into it"},
        {"tab 1\nanalysis\nfield odds plain\n", "-:3: combo box 'odds' has no item 'plain'"},
        {"analysis\ndump analysis now\n", "-:2: dump takes nothing or the word analysis"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunPlay(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_TRUE(run.err.contains(c.says)) << c.script << "\n" << run.err.data();
    }
}
