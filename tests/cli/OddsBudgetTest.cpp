// `velmora odds --budget` and `--budget-curve`, run in-process on their
// arguments: the refusals, and figures that are the budget library's own.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "../budget/BudgetBruteForce.h"
#include "OddsInProcess.h"
#include "cli/OddsOptions.h"
#include "cli/OddsReport.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/RangeOdds.h"

namespace {

using namespace reinforce;
using namespace reinforce::analysis;

std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) joined += arg + " ";
    return joined;
}

// Each case is added to a valid --level 6, so the message can only be about the added arguments.
// The whole of err is compared, which also rules out a second message. The largest budget is 2^63
// - 1, and the case one above it must be refused rather than wrap. --budget=6 counts as the same
// option as --budget 5 when looking for repeats.
TEST(OddsBudget, RefusesABadBudgetByName) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--budget", "-1"}, "--budget: '-1' is too small (at least 0)"},
        {{"--budget", "lots"}, "--budget: 'lots' is not a whole number"},
        {{"--budget", "1.5"}, "--budget: '1.5' is not a whole number"},
        {{"--budget", ""}, "--budget: '' is not a whole number"},
        {{"--budget", "9223372036854775808"},
         "--budget: '9223372036854775808' is too large (at most 9223372036854775807)"},
        {{"--budget", "5", "--budget=6"}, "--budget is given twice"},
        {{"--budget"}, "--budget needs a value"},
        {{"--budget-curve", "--budget-curve"}, "--budget-curve is given twice"},
        {{"--budget-curve=21"}, "--budget-curve takes no value"},
        // A bare number is basis points; a fraction is a percentage without its sign.
        {{"--budget", "9000", "--precision", "0.5"},
         "--precision is basis points (0 to 10000) or a percentage such as 27.90%, not '0.5'"},
        {{"--budget", "9000", "--sure", "x"},
         "--sure is basis points (0 to 10000) or a percentage such as 27.90%, not 'x'"},
        {{"--budget", "9000", "--sure", "20000"}, "--sure: '20000' is too large (at most 10000)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--level", "6"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const OddsRun run = Odds(args);
        EXPECT_EQ(run.status, 2) << Joined(args);
        EXPECT_EQ(run.err, "velmora odds: " + c.says + "; see velmora odds --help\n")
            << Joined(args);
        EXPECT_EQ(run.out, "") << Joined(args);
    }
}

const char* PlanName(SolarPlan plan) {
    // The names stand in the order of SolarPlan's values, which index them. A value added to the
    // enum needs its name here at the same place, or the lookup reads the wrong entry or past the
    // end.
    constexpr const char* kNames[] = {"none", "max", "fixed", "best"};
    return kNames[static_cast<int>(plan)];
}

void ExpectChoice(const QJsonObject& json, const MaterialChoice& choice) {
    EXPECT_EQ(json["solar"].toString().toStdString(), PlanName(choice.plan));
    // Only a fixed plan has counts of its own. For the others the JSON must hold an explicit null:
    // isNull is false for a key that is absent.
    if (choice.plan != SolarPlan::Fixed) {
        EXPECT_TRUE(json["counts"].isNull());
        return;
    }
    EXPECT_EQ(json["counts"]["grace"].toInt(), choice.counts.grace);
    EXPECT_EQ(json["counts"]["blessing"].toInt(), choice.counts.blessing);
    EXPECT_EQ(json["counts"]["protection"].toInt(), choice.counts.protection);
}

// Compared as doubles: the JSON's shortest decimals read back exactly.
void ExpectChance(const QJsonValue& json, const ChanceBound& chance) {
    EXPECT_EQ(json["low"].toDouble(), chance.low);
    EXPECT_EQ(json["high"].toDouble(), chance.high);
}

void ExpectGrid(const QJsonObject& json, const SolveGrid& grid) {
    EXPECT_EQ(json["exact"].toBool(), grid.exact);
    std::vector<int64_t> widths;
    for (const QJsonValue& width : json["goldGridWidths"].toArray())
        widths.push_back(width.toInteger());
    EXPECT_EQ(widths, grid.widths);
    std::vector<int64_t> highWidths;
    for (const QJsonValue& width : json["highFigureGoldGridWidths"].toArray())
        highWidths.push_back(width.toInteger());
    EXPECT_EQ(highWidths, grid.highWidths);
    std::vector<int64_t> lowWidths;
    for (const QJsonValue& width : json["lowFigureGoldGridWidths"].toArray())
        lowWidths.push_back(width.toInteger());
    EXPECT_EQ(lowWidths, grid.lowWidths);
}

// The request the command line below asks, built by hand.
struct BudgetCase {
    std::vector<std::string> args;
    BudgetRequest request;
    int64_t budget;
    bool exact;    // what the case is there for: an exact solve,
    bool follows;  // or a bracketed one whose step is a fixed plan's
};

// Puts each question twice, once as a command line and once straight to SolveBudget, and compares
// the JSON with the result field by field. No expected chance is written down here, so a change in
// the solver's figures needs no edit as long as both ways agree; only the exact and follows flags
// are fixed by hand.
TEST(OddsBudget, JsonCarriesTheLibrarysFigures) {
    Prices prices;
    prices.grace = 20;
    prices.blessing = 50;
    prices.protection = 150;
    // These must say the same as prices above: the command gets these, the library gets the
    // struct.
    const std::vector<std::string> priceArgs = {"--price",     "grace=20", "--price",
                                                "blessing=50", "--price",  "protection=150"};
    std::vector<BudgetCase> cases(2);
    // Exact, on armour with the special material and fixed counts.
    cases[0].args = {"--level", "6..8",  "--gear",   "armour", "--special",
                     "--solar", "1,0,0", "--budget", "2500"};
    cases[0].request.range.first.gearSelection = 1;
    cases[0].request.range.first.state = FreshLevelState(6, true);
    cases[0].request.range.toLevel = 8;
    // --special needs both settings: the first level takes it from its state, the level after it
    // from range.special.
    cases[0].request.range.special = true;
    cases[0].request.range.first.choice = {SolarPlan::Fixed, {1, 0, 0}};
    cases[0].budget = 2500;
    cases[0].exact = true;
    cases[0].follows = false;
    // Bracketed, the max-chance step taken from a fixed plan over two levels.
    cases[1].args = {"--level", "16..18", "--solar", "1,2,0", "--budget", "15000"};
    cases[1].request.range.first.state = FreshLevelState(16, false);
    cases[1].request.range.toLevel = 18;
    cases[1].request.range.first.choice = {SolarPlan::Fixed, {1, 2, 0}};
    cases[1].budget = 15000;
    cases[1].exact = false;
    cases[1].follows = true;

    for (BudgetCase& c : cases) {
        c.args.insert(c.args.end(), priceArgs.begin(), priceArgs.end());
        c.args.insert(c.args.end(), {"--budget-curve", "--json"});
        const OddsRun run = Odds(c.args);
        ASSERT_EQ(run.status, 0) << Joined(c.args) << run.err;
        const QJsonObject json =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        const QJsonObject budget = json["budget"].toObject();
        const QJsonObject curveJson = json["budgetCurve"].toObject();
        // Output that is not JSON, or a section that is absent, reads as an empty object. Stopping
        // here keeps the comparisons below from running on default values.
        ASSERT_FALSE(budget.isEmpty() || curveJson.isEmpty()) << run.out;

        BudgetQuestion question;
        question.request = c.request;
        question.request.range.first.prices = prices;
        question.budget = c.budget;
        // Has to be the number of points the command asks for with --json, or the sizes compared
        // below differ. The text table has 21 rows instead.
        question.curvePoints = 101;
        const BudgetSolution solution = SolveBudget(question);
        // Both are dereferenced next, so the test has to stop if either was not solved.
        ASSERT_TRUE(solution.answer && solution.curve);
        const BudgetAnswer& answer = *solution.answer;
        const BudgetCurve& curve = *solution.curve;

        SCOPED_TRACE(Joined(c.args));
        // Guards the case rather than the command: should a solver change turn the exact case into
        // a bracketed one, or drop the fixed plan, the case would no longer cover what it is there
        // for.
        EXPECT_EQ(answer.grid.exact, c.exact);
        EXPECT_EQ(answer.maxChance.fixedPlan.has_value(), c.follows);
        EXPECT_EQ(budget["gold"].toInteger(), c.budget);
        const QJsonArray plans = budget["plans"].toArray();
        // Checked before indexing. Plans are matched by position, so their order is part of what
        // is compared.
        ASSERT_EQ(static_cast<std::size_t>(plans.size()), answer.plans.size());
        for (std::size_t i = 0; i < answer.plans.size(); ++i) {
            const QJsonObject planJson = plans[static_cast<qsizetype>(i)].toObject();
            ExpectChoice(planJson, answer.plans[i].choice);
            ExpectChance(planJson["probability"], answer.plans[i].chance);
        }
        const QJsonObject most = budget["maxChance"].toObject();
        const PlanStep& step = answer.maxChance;
        ExpectChance(most["probability"], step.chance);
        EXPECT_EQ(most["attempt"].toBool(), step.attempt);
        EXPECT_EQ(most["solar"]["grace"].toInt(), step.counts.grace);
        EXPECT_EQ(most["solar"]["blessing"].toInt(), step.counts.blessing);
        EXPECT_EQ(most["solar"]["protection"].toInt(), step.counts.protection);
        EXPECT_EQ(most["special"].toBool(), step.special);
        // The key is present and null exactly when the step is not taken from a fixed plan;
        // expectedGold below keeps the same rule.
        EXPECT_EQ(most["follows"].isNull(), !step.fixedPlan);
        if (step.fixedPlan) {
            ExpectChoice(most["follows"].toObject(), *step.fixedPlan);
        }
        EXPECT_EQ(most["expectedGold"].isNull(), !answer.expectedGold);
        if (answer.expectedGold) {
            EXPECT_EQ(most["expectedGold"].toDouble(), *answer.expectedGold);
        }
        ExpectGrid(budget, answer.grid);

        ExpectGrid(curveJson, curve.grid);
        // curve.plans holds a row for each choice, with a chance for each budget in it. The row's
        // index is the place of Best in curve.choices, which must contain it; the comparison takes
        // in the counts too, so they are left at their defaults here.
        const std::size_t best =
            static_cast<std::size_t>(std::find(curve.choices.begin(), curve.choices.end(),
                                               MaterialChoice{SolarPlan::Best, {}}) -
                                     curve.choices.begin());
        const QJsonArray points = curveJson["points"].toArray();
        ASSERT_EQ(static_cast<std::size_t>(points.size()), curve.budgets.size());
        for (std::size_t i = 0; i < curve.budgets.size(); ++i) {
            const QJsonObject point = points[static_cast<qsizetype>(i)].toObject();
            EXPECT_EQ(point["gold"].toInteger(), curve.budgets[i]);
            ExpectChance(point["maxChanceProbability"], curve.maxChance[i]);
            ExpectChance(point["bestProbability"], curve.plans[best][i]);
        }
    }
}

// The figure the text shows after `label`, as a percentage; NaN where it shows none.
double FigureAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return std::nan("");
    try {
        return std::stod(text.substr(at + label.size()));
    } catch (const std::logic_error&) {
        return std::nan("");
    }
}

// Two levels whose steps do not divide every cost, small enough for the
// search over whole gold.
const std::vector<std::string> kBracketed = {
    "--level", "17..19",   "--solar", "1,2,0",       "--budget", "2780",          "--budget-curve",
    "--price", "grace=20", "--price", "blessing=50", "--price",  "protection=150"};

// What the text says of the bracketed answer holds of the search over whole
// gold: its chance lies between the max-chance plan's figures (as they are
// shown, to a hundredth of a point), which lie within the half point a default
// answer over two levels keeps to; the plan followed, no solar material, is
// the one whose chance the low figure is; and the least expected gold comes
// within the points said of the best there is.
TEST(OddsBudget, TextBracketHoldsTheWholeGoldSearch) {
    constexpr double kShownTo = 0.005;       // percentage points, as the text rounds
    constexpr double kDefaultBracket = 0.5;  // percentage points
    const OddsRun run = Odds(kBracketed);
    ASSERT_EQ(run.status, 0) << run.err;
    Prices prices;
    prices.grace = 20;
    prices.blessing = 50;
    prices.protection = 150;
    BudgetRequest request;
    request.range.first.state = FreshLevelState(17, false);
    request.range.first.prices = prices;
    request.range.toLevel = 19;
    const double truth = 100.0 * BruteForce(request).Chance(2780);

    const double low = FigureAfter(run.out, "  the max-chance plan       ");
    const double high = FigureAfter(run.out, "  the best any plan reaches ");
    EXPECT_LE(low, truth + kShownTo) << run.out;
    EXPECT_GE(high, truth - kShownTo) << run.out;
    EXPECT_LE(high - low, kDefaultBracket) << run.out;
    EXPECT_EQ(low, FigureAfter(run.out, "  no solar material         ")) << run.out;
    const double policy = FigureAfter(run.out, "  the least expected gold   ");
    const double within = FigureAfter(run.out, "as good as any plan to within ");
    EXPECT_GE(within, truth - policy - 2 * kShownTo) << run.out;
    EXPECT_LE(within, high - policy + 2 * kShownTo) << run.out;
}

// Whether the text holds "between X and X", a bracket whose ends read the same.
bool HasBracketOfEqualEnds(const std::string& text) {
    std::istringstream words(text);
    std::string word, low, conjunction, high;
    // The three words are read only after a "between" and compared as printed text: "between
    // 99.99% and 99.99%" is a hit even if the chances behind it differ. Text that ends early fails
    // the read and ends the loop.
    while (words >> word)
        if (word == "between" && words >> low >> conjunction >> high && conjunction == "and" &&
            low == high)
            return true;
    return false;
}

TEST(OddsBudget, TextShowsEachSection) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shows;
        std::vector<std::string> hides;
    } cases[] = {
        {{"--level", "7", "--budget", "3000", "--price", "grace=20", "--price", "blessing=50",
          "--price", "protection=150"},
         {"\nWithin 3000 gold, the chance of reaching +8\n"
          "  no solar material         94.70%\n"
          "  the most solar material   99.45%\n"
          "  the least expected gold   97.93%\n"
          "  the max-chance plan       100%\n"
          "  the most there is to gain over the least expected gold: 2.07 percentage points\n"
          // Certain either way: of the certain plans, the one of least expected
          // gold, as a search over whole gold finds it.
          "  the next attempt: solar materials 0/0/0 (grace/blessing/protection), "
          "special material on\n"
          "  its expected gold spent, success or not: 1166.7\n"},
         {"After the attempt", "steps", "bracket"}},
        // Bracketed, the step taken from a fixed plan (its figures below).
        {kBracketed,
         {"  1/2/0 on every attempt    0.842%\n",
          "%, played as below\n"
          "  the best any plan reaches ",
          "%\n  the least expected gold is as good as any plan to within ",
          "    it is the first attempt of \"no solar material\",\n"
          "    whose chance here is known exactly and is the higher\n",
          "  After the attempt, ask again from where it leaves you: a failure with --base\n",
          "  its expected gold spent: not known for a fixed plan over several levels\n",
          "  next level; and --budget the gold left.\n\n"
          "The chance of reaching +19 by budget\n"
          "          budget   the max-chance plan ",
          "The max-chance plan counts gold in steps of ",
          "For the curve, the max-chance plan counts gold in steps of (gold, by level):\n  +17 ",
          "  The high figure is solved on finer steps of ", "  Its figures are a bracket: "},
         {}},
        // Precise: the low figure's own plan on finer steps advises the attempt.
        {{"--level", "16..18", "--budget", "20000", "--precision", "0.2%", "--price", "grace=20",
          "--price", "blessing=50", "--price", "protection=150"},
         {"  it is the first attempt of the best plan on the low figure's finer steps,\n"
          "  which weigh no gold: its expected gold spent is not known\n",
          "  Both figures are solved on finer steps of "},
         {"its expected gold spent, success or not", "The high figure is solved"}},
        // Gold for every path: the least expected gold, which spends least.
        {{"--level", "7", "--budget", "9223372036854775807"},
         {"  the max-chance plan       100%\n",
          "    it is the first attempt of \"the least expected gold\",\n"
          "    which is as sure and spends the least gold on average\n"},
         {"steps", "After the attempt", "gain"}},
        // No solar material asked as counts of none: one row for it.
        {{"--level", "15", "--solar", "0,0,0", "--budget", "9000"},
         {"  no solar material         "},
         {"0/0/0 on every attempt"}},
        // Hopeless: nothing to bracket, no attempt; a chance too small for
        // twelve decimals as a power of ten.
        {{"--level", "6..25", "--budget", "1000"},
         {"  the max-chance plan       0%\n  no attempt: no way within the gold reaches +25\n"},
         {"bracket", "plan       between", "steps", "After the attempt"}},
        {{"--level", "6..25", "--budget", "13390", "--solar", "none"},
         {"  no solar material         1.38e-20%\n"},
         {"less than", "100.000"}},
    };
    for (const auto& c : cases) {
        const OddsRun run = Odds(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        for (const std::string& text : c.shows)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
        for (const std::string& text : c.hides)
            EXPECT_EQ(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
    // The curve's table: its heading, then a row for each of 21 budgets.
    const OddsRun curve = Odds({"--level", "9", "--budget-curve"});
    const std::size_t table = curve.out.find("by budget\n");
    ASSERT_NE(table, std::string::npos) << curve.out;
    const std::string rows = curve.out.substr(table, curve.out.find("\n\n", table) - table);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 1 + 21) << rows;
    // Brackets of the fixed plans near 100 % whose ends read the same are shown
    // as the one figure.
    const OddsRun near = Odds({"--level", "10..20", "--budget-curve"});
    EXPECT_NE(near.out.find("between"), std::string::npos) << near.out;
    EXPECT_FALSE(HasBracketOfEqualEnds(near.out)) << near.out;
}

// A budget solve shows its progress on standard error only when asked to
// (standard error a terminal) and only once it has run long enough: a line
// rewritten in place and erased at the end, the answer on standard output
// the same byte for byte.
TEST(OddsBudget, ProgressGoesToStandardErrorOnlyWhenAsked) {
    using std::chrono::hours;
    using std::chrono::milliseconds;
    const std::vector<std::string> prices = {"--price",     "grace=20", "--price",
                                             "blessing=50", "--price",  "protection=150"};
    const struct {
        const char* name;
        std::vector<std::string> args;
        // Passed on as progressAfter: zero shows progress at once, an hour outlasts the solve
        // here, and nullopt stands for a standard error that is no terminal.
        std::optional<milliseconds> after;
        bool shown;
    } cases[] = {
        {"a terminal, at once", {"--level", "15..17", "--budget", "15000"}, milliseconds(0), true},
        {"a terminal, precise and JSON",
         {"--level", "16", "--budget", "9000", "--precision", "0.10%", "--json"},
         milliseconds(0),
         true},
        {"a terminal, a curve", {"--level", "18", "--budget-curve"}, milliseconds(0), true},
        {"not a terminal", {"--level", "15..17", "--budget", "15000"}, std::nullopt, false},
        {"a terminal, a solve shorter than the wait",
         {"--level", "15..17", "--budget", "15000"},
         hours(1),
         false},
        {"a terminal, no solve", {"--level", "15..17"}, milliseconds(0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), prices.begin(), prices.end());
        // The baseline: the same arguments with no progress asked for, so a difference in out can
        // only come from showing progress.
        const OddsRun quiet = Odds(args);
        const OddsRun run = Odds(args, c.after);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, quiet.out);
        EXPECT_EQ(quiet.err, "");
        if (!c.shown) {
            EXPECT_EQ(run.err, "");
            continue;
        }
        // Each line starts at the line's start; the last one is blanks that
        // cover the one before, and the cursor is back at the start.
        ASSERT_GE(std::count(run.err.begin(), run.err.end(), '\r'), 3) << run.err;
        // A newline would move the cursor on, and the next \r could no longer rewrite the line.
        EXPECT_EQ(run.err.find('\n'), std::string::npos) << run.err;
        EXPECT_EQ(run.err.front(), '\r');
        EXPECT_EQ(run.err.back(), '\r');
        // Finds the last two segments from the end. With "\r 50%\r100%\r    \r", 16 characters,
        // the search from index 14 skips the closing \r and gives blanks = 10; the one from 9
        // gives last = 5, so lastLine is the 4 characters "100%".
        const std::size_t blanks = run.err.rfind('\r', run.err.size() - 2);
        const std::size_t last = run.err.rfind('\r', blanks - 1);
        const std::string lastLine = run.err.substr(last + 1, blanks - last - 1);
        // find returns the first match, so this also asks that 100% occurs nowhere earlier in the
        // line.
        EXPECT_EQ(lastLine.find("100%"), lastLine.size() - 4) << lastLine;
        // In the same example this takes the 16 - 10 - 2 = 4 characters between the last two \r,
        // which must be as many blanks as the line they cover has characters.
        EXPECT_EQ(run.err.substr(blanks + 1, run.err.size() - blanks - 2),
                  std::string(lastLine.size(), ' '));
    }
    // A refusal is the one message, with no progress before it.
    std::vector<std::string> bad = {"--level", "15", "--budget", "lots"};
    EXPECT_EQ(Odds(bad, milliseconds(0)).err,
              "velmora odds: --budget: 'lots' is not a whole number; see velmora odds --help\n");
}

// --precision beyond what a solve may hold: the answer says why its figures
// are wider, in the text and the JSON. The tool's own limit would take a long
// solve to meet, so the question is asked of the library with a lower one and
// printed as the tool prints it.
TEST(OddsBudget, PrecisionShortOfMemorySaysSo) {
    OddsOptions options;
    ASSERT_EQ(
        ParseOddsOptions(AtMarket({"--level", "15", "--budget", "30000", "--precision", "0.01%"}),
                         options),
        "");
    const RangeOdds odds = AnalyseRange(options.request);
    BudgetQuestion question;
    question.request = BudgetRequestOf(options);
    question.request.mostSteps = 300'000;
    question.budget = options.budget;
    const BudgetSolution plain = SolveBudget(question);
    question.precision = static_cast<double>(*options.precision) / kFullScale;
    const BudgetSolution short_ = SolveBudget(question);
    std::ostringstream text;
    PrintOddsText(text, options, odds, short_);
    // Its figures' width as the answer has them, however wide its steps leave them.
    const ChanceBound& wide = short_.answer->maxChance.chance;
    char width[32];
    std::snprintf(width, sizeof width, "  They lie %.2f", (wide.high - wide.low) * 100.0);
    EXPECT_NE(text.str().find(std::string(width) +
                              " percentage points apart, wider than --precision asks:\n"
                              "  a finer solve would not fit in memory, so they are those of the "
                              "last one that did.\n"),
              std::string::npos)
        << text.str();
    std::ostringstream json;
    PrintOddsJson(json, options, odds, short_);
    EXPECT_NE(json.str().find(R"("goldGridWidths":[)"), std::string::npos) << json.str();
    EXPECT_NE(json.str().find(R"(],"highFigureGoldGridWidths":[)"), std::string::npos)
        << json.str();
    EXPECT_NE(json.str().find(R"(],"precisionShortfall":"too-fine"})"), std::string::npos)
        << json.str();
    std::ostringstream plainText;
    std::ostringstream plainJson;
    PrintOddsText(plainText, options, odds, plain);
    PrintOddsJson(plainJson, options, odds, plain);
    EXPECT_EQ(plainText.str().find("They lie"), std::string::npos);
    EXPECT_NE(plainJson.str().find(R"("precisionShortfall":null)"), std::string::npos);
}

}  // namespace
