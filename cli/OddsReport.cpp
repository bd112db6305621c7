#include "cli/OddsReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/Json.h"
#include "cli/SolarChoice.h"
#include "cli/Wording.h"

namespace {

using reinforce::FormatBasisPoints;
using namespace reinforce::analysis;

const char* GearName(int gearSelection) {
    return reinforce::IsWeapon(gearSelection) ? "weapon" : "armour";
}

// Text past 159 characters is cut off, still terminated. The widest table row takes 102 characters
// while its values keep to their columns. Values go through C varargs unchecked: strings must be
// passed as c_str() and 64-bit gold cast to long long to match %lld.
std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Grace, blessing and protection in that order, such as 24/12/4.
std::string Counts(const reinforce::SolarCounts& counts) {
    return Format("%d/%d/%d", counts.grace, counts.blessing, counts.protection);
}

// %g drops trailing zeros and rounds to six digits, so 0.9 prints as 90 even if the product is
// slightly off.
std::string CertaintyName(std::size_t i) {
    return Format("%g", kCertainties[i] * 100.0);
}

// The gold that reaches each certainty over all the levels: one level's is
// exact, several levels' come from the bins.
GoldBound TotalGoldFor(const RangeOdds& odds, std::size_t i) {
    // Lets a single level's total repeat that level's own figure, with low equal to high, instead
    // of a wider one from bins. The text prints no total for one level, so this case serves the
    // JSON.
    if (odds.levels.size() == 1) return {odds.levels[0].goldFor[i], odds.levels[0].goldFor[i]};
    return odds.goldFor[i];
}

void PrintLevel(std::ostream& out, const LevelOdds& level, bool everyAttempt) {
    out << Format("+%d -> +%d, special material %s\n", level.level, level.level + 1,
                  level.special ? "on" : "off");
    if (everyAttempt) {
        // The column widths here and in the row format below must be changed together.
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
    // attemptsFor and goldFor run parallel to kCertainties, so one index picks the chance and both
    // figures that belong to it.
    for (std::size_t i = 0; i < kCertainties.size(); ++i)
        out << Format("  %s%% sure: %s, %lld gold\n", CertaintyName(i).c_str(),
                      CountOf(level.attemptsFor[i], "attempt").c_str(),
                      static_cast<long long>(level.goldFor[i]));
    out << Format("  certain attempt: %d, needed with probability %s\n", level.lastAttempt,
                  Percent(level.lastAttemptProbability).c_str());
    // Shown even without the attempt table, where the materials would otherwise not appear. Under
    // the best plan later attempts may use other counts. The test guards front() on an empty list.
    if (!level.attempts.empty())
        out << "  first attempt's solar materials (grace/blessing/protection): "
            << Counts(level.attempts.front().counts) << "\n";
}

void PrintTotal(std::ostream& out, const RangeRequest& request, const RangeOdds& odds) {
    out << Format("+%d -> +%d in all\n", request.first.state.level, request.toLevel);
    out << Format("  expected attempts %.4f, expected gold %.1f\n", odds.expectedAttempts,
                  odds.expectedGold);
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        const GoldBound gold = TotalGoldFor(odds, i);
        out << Format("  %s%% sure: %s, ", CertaintyName(i).c_str(),
                      CountOf(odds.attemptsFor[i], "attempt").c_str());
        // The upper end leads because that much gold is surely enough. With bounds 1000 and 1200
        // the line reads 1200 gold, followed by the range.
        if (gold.low == gold.high)
            out << Format("%lld gold\n", static_cast<long long>(gold.high));
        else
            out << Format("%lld gold (exact value between %lld and %lld)\n",
                          static_cast<long long>(gold.high), static_cast<long long>(gold.low),
                          static_cast<long long>(gold.high));
    }
    // A width of 1 means single gold, so there is no rounding to mention.
    if (odds.goldBinWidth > 1)
        out << Format("  gold totals are combined on bins of %lld gold\n",
                      static_cast<long long>(odds.goldBinWidth));
}

// A chance for a player: one figure, or the bracket it is known to lie in
// when its ends differ in the digits shown.
std::string ChanceText(const ChanceBound& chance) {
    // The rounded texts are compared, not the doubles, so the two ends of a printed range never
    // read the same.
    const std::string low = Percent(chance.low);
    const std::string high = Percent(chance.high);
    if (low == high) return low;
    return "between " + low + " and " + high;
}

// Used for table rows, for the curve's heading and inside quotes, so the labels have to read well
// in all three places.
std::string PlanLabel(const MaterialChoice& choice) {
    switch (choice.plan) {
        case SolarPlan::None:
            return "no solar material";
        case SolarPlan::Max:
            return "the most solar material";
        case SolarPlan::Fixed:
            return Counts(choice.counts) + " on every attempt";
        case SolarPlan::Best:
            break;
    }
    return "the least expected gold";
}

// A difference of chances in percentage points, as the chances are shown.
std::string Points(double difference) {
    // A chance of 0.4321 against 0.40 gives 3.21 points. Negative differences become 0.00, since
    // rounding can put one low figure slightly under another.
    return Format("%.2f percentage points", std::max(difference, 0.0) * 100.0);
}

// Exact comparison is meant here: a chance of 0.999999 is not settled, however it prints.
bool Settled(double chance) {
    return chance == 0.0 || chance == 1.0;
}

void PrintBudget(std::ostream& out, const RangeRequest& request, const BudgetAnswer& answer) {
    const int target = request.toLevel;
    out << Format("Within %lld gold, the chance of reaching +%d\n",
                  static_cast<long long>(answer.budget), target);
    const ChanceBound* policy = nullptr;
    for (const PlanChance& plan : answer.plans) {
        if (plan.choice.plan == SolarPlan::Best) policy = &plan.chance;
        // Fixed counts of nothing are the plan of no solar material, shown already.
        if (plan.choice.plan == SolarPlan::Fixed && plan.choice.counts == reinforce::SolarCounts{})
            continue;
        out << Format("  %-25s %s\n", PlanLabel(plan.choice).c_str(),
                      ChanceText(plan.chance).c_str());
    }
    const PlanStep& step = answer.maxChance;
    const ChanceBound chance = step.chance;
    if (Percent(chance.low) == Percent(chance.high)) {
        out << Format("  %-25s %s\n", "the max-chance plan", Percent(chance.low).c_str());
    } else {
        out << Format("  %-25s %s, played as below\n", "the max-chance plan",
                      Percent(chance.low).c_str());
        out << Format("  %-25s %s\n", "the best any plan reaches", Percent(chance.high).c_str());
    }
    if (policy && Percent(policy->low) != Percent(chance.high)) {
        const double most = chance.high - policy->low;
        const double least = chance.low - policy->low;
        if (Points(least) == Points(0.0))
            out << "  the least expected gold is as good as any plan to within " << Points(most)
                << "\n";
        else
            out << "  the most there is to gain over the least expected gold: " << Points(most)
                << "\n";
    }
    if (step.attempt)
        out << Format(
            "  the next attempt: solar materials %s (grace/blessing/protection), "
            "special material %s\n",
            Counts(step.counts).c_str(), step.special ? "on" : "off");
    else
        out << Format("  no attempt: no way within the gold reaches +%d\n", target);
    if (step.fixedPlan)
        out << "    it is the first attempt of \"" << PlanLabel(*step.fixedPlan) << "\",\n"
            << (WhyFollowed(step) == FollowedFor::LeastGold
                    ? "    which is as sure and spends the least gold on average\n"
                    : "    whose chance here is known exactly and is the higher\n");
    if (!step.attempt)
        out << "  its expected gold spent: none, for no attempt is made\n";
    else if (answer.expectedGold)
        out << Format("  its expected gold spent, success or not: %.1f\n", *answer.expectedGold);
    else if (step.fixedPlan)
        out << "  its expected gold spent: not known for a fixed plan over several levels\n";
    else
        out << "  it is the first attempt of the best plan on the low figure's finer steps,\n"
               "  which weigh no gold: its expected gold spent is not known\n";
    if (step.attempt && chance.low < 1.0)
        out << "  After the attempt, ask again from where it leaves you: a failure with --base\n"
               "  and --energy as the page then shows them, a success with --level from the\n"
               "  next level; and --budget the gold left.\n";
}

// The least-expected-gold policy's row of the curve.
std::size_t BestRow(const BudgetCurve& curve) {
    // The loop ends only at a Best choice, so the curve must contain one.
    std::size_t best = 0;
    while (curve.choices[best].plan != SolarPlan::Best) ++best;
    return best;
}

// Budgets down the rows, the two plans' chances across.
void PrintCurve(std::ostream& out, int target, const BudgetCurve& curve) {
    // The index picks both the heading and the row of chances for the least expected gold.
    const std::size_t best = BestRow(curve);
    // The heading takes the first place, so it counts towards the column width, and the chance for
    // budget i is found at i + 1.
    std::vector<std::string> maxChance = {"the max-chance plan"};
    for (const ChanceBound& chance : curve.maxChance) maxChance.push_back(ChanceText(chance));
    std::size_t width = 0;
    for (const std::string& text : maxChance) width = std::max(width, text.size());
    out << Format("The chance of reaching +%d by budget\n", target);
    // The star in the format takes its width from an int argument, hence the cast from size_t.
    // Heading and rows share that width to stay aligned.
    out << Format("  %14s   %-*s   %s\n", "budget", static_cast<int>(width),
                  maxChance.front().c_str(), PlanLabel(curve.choices[best]).c_str());
    // plans is indexed by choice first and by budget second.
    for (std::size_t i = 0; i < curve.budgets.size(); ++i)
        out << Format("  %14lld   %-*s   %s\n", static_cast<long long>(curve.budgets[i]),
                      static_cast<int>(width), maxChance[i + 1].c_str(),
                      ChanceText(curve.plans[best][i]).c_str());
}

std::string GoldText(const GoldBound& gold) {
    if (gold.low == gold.high) return Format("%lld gold", static_cast<long long>(gold.low));
    return Format("between %lld and %lld gold", static_cast<long long>(gold.low),
                  static_cast<long long>(gold.high));
}

// Each plan gets a range: the upper figure is surely enough for the chance asked, and below the
// lower one it surely is not.
void PrintSure(std::ostream& out, int target, const SureBudgets& sure) {
    out << Format("The least budget to reach +%d with a chance of %s\n", target,
                  Percent(sure.chance).c_str());
    out << Format("  %-25s %s\n", "the max-chance plan", GoldText(sure.maxChance).c_str());
    out << Format("  %-25s %s\n", "the least expected gold", GoldText(sure.policy).c_str());
}

// Gold steps, one width for all levels or a list by level, the rest of the
// line started.
void PrintWidths(std::ostream& out, int fromLevel, const std::vector<int64_t>& widths) {
    constexpr std::size_t kLineWidth = 90;
    // front() needs at least one width; PrintOddsText makes sure of that for the main grid before
    // it calls PrintGrid.
    if (std::all_of(widths.begin(), widths.end(), [&](int64_t w) { return w == widths.front(); })) {
        out << widths.front() << " gold.\n";
        return;
    }
    out << "(gold, by level):\n";
    // One space here and one at the start of each step make an indent of two.
    std::string line = " ";
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::string step =
            Format(" +%d %lld%s", fromLevel + static_cast<int>(i),
                   static_cast<long long>(widths[i]), i + 1 < widths.size() ? "," : "");
        // Breaks before the step that would pass 90 characters: a line of 85 and a step of 8 would
        // make 93, so the step starts the next line. The first step is short enough that no empty
        // line is written.
        if (line.size() + step.size() > kLineWidth) {
            out << line << "\n";
            line.erase(1);  // keeps the indent
        }
        line += step;
    }
    // The last line is still waiting when the loop ends.
    out << line << "\n";
}

// The gold steps the max-chance plan is solved on, and what they make of its figures.
// Nothing when `settled`: every figure it gave is 0 % or 100 %, which no
// rounding brackets.
// `meet`: the two roundings gave the same figures, which are then exact too.
void PrintGrid(std::ostream& out, int fromLevel, const SolveGrid& grid, const char* what,
               bool settled, bool meet) {
    if (settled) return;
    out << "\n" << what << " counts gold in steps of ";
    PrintWidths(out, fromLevel, grid.widths);
    if (grid.exact) {
        out << "  Its figures are exact: the steps divide every cost.\n";
        return;
    }
    if (meet)
        out << "  Its figures are exact: costs rounded up to the steps and rounded down give the\n"
               "  same chance, which the plan reaches for real and no plan passes.\n";
    else
        out << "  Its figures are a bracket: costs rounded up to the steps give the low figure, "
               "which the\n  plan reaches for real, and rounded down the high one, which no "
               "plan passes.\n";
    if (grid.lowWidths != grid.widths && grid.lowWidths == grid.highWidths) {
        out << "  Both figures are solved on finer steps of ";
        PrintWidths(out, fromLevel, grid.highWidths);
        return;
    }
    if (grid.highWidths != grid.widths) {
        out << "  The high figure is solved on finer steps of ";
        PrintWidths(out, fromLevel, grid.highWidths);
    }
    if (grid.lowWidths != grid.widths) {
        out << "  The low figure is solved on finer steps of ";
        PrintWidths(out, fromLevel, grid.lowWidths);
    }
}

// Why the max chance's figures lie further apart than --precision asks.
void PrintShortfall(std::ostream& out, const BudgetAnswer& answer) {
    // Filled in by each case that does not return, so it is set when printed. The JSON names for
    // the same cases are in ShortfallName.
    const char* why = nullptr;
    switch (answer.shortfall) {
        case PrecisionShortfall::None:
            return;
        case PrecisionShortfall::MostWork:
            why = "the solve stops at 256 times the default work, which this one took";
            break;
        case PrecisionShortfall::FixedGrid:
            why = "the steps were fixed";
            break;
        case PrecisionShortfall::TooFine:
            why =
                "a finer solve would not fit in memory, so they are those of the last one that did";
            break;
    }
    const ChanceBound& chance = answer.maxChance.chance;
    // "They" refers to the figures in the grid note, so this has to be printed right after it.
    out << "  They lie " << Points(chance.high - chance.low)
        << " apart, wider than --precision asks:\n  " << why << ".\n";
}

}  // namespace

void PrintOddsText(std::ostream& out, const OddsOptions& options, const RangeOdds& odds,
                   const BudgetSolution& budget) {
    const RangeRequest& request = options.request;
    out << Format("%s, solar materials: %s", GearName(request.first.gearSelection),
                  SolarPlanName(request.first.choice.plan));
    if (request.first.choice.plan == SolarPlan::Fixed)
        out << " " << Counts(request.first.choice.counts);
    out << "\n\n";
    const bool everyAttempt = options.everyAttempt || odds.levels.size() == 1;
    for (const LevelOdds& level : odds.levels) {
        PrintLevel(out, level, everyAttempt);
        out << "\n";
    }
    if (odds.levels.size() > 1) PrintTotal(out, request, odds);
    if (budget.answer) {
        if (odds.levels.size() > 1) out << "\n";
        PrintBudget(out, request, *budget.answer);
    }
    if (budget.curve) {
        if (odds.levels.size() > 1 || budget.answer) out << "\n";
        PrintCurve(out, request.toLevel, *budget.curve);
    }
    if (budget.sure) {
        if (odds.levels.size() > 1 || budget.answer || budget.curve) out << "\n";
        PrintSure(out, request.toLevel, *budget.sure);
    }
    const SolveGrid* answerGrid = budget.answer ? &budget.answer->grid : nullptr;
    if (answerGrid && !answerGrid->widths.empty())
        PrintGrid(out, request.first.state.level, *answerGrid, "The max-chance plan",
                  Settled(budget.answer->maxChance.chance.low) &&
                      Settled(budget.answer->maxChance.chance.high) && !budget.curve,
                  FiguresExact(*budget.answer));
    if (budget.answer) PrintShortfall(out, *budget.answer);
    if (budget.curve && !budget.curve->grid.widths.empty() &&
        (!answerGrid || budget.curve->grid != *answerGrid))
        PrintGrid(out, request.first.state.level, budget.curve->grid,
                  answerGrid ? "For the curve, the max-chance plan" : "The max-chance plan", false,
                  false);
}

namespace {

// Writes a complete object as a value, so the caller must have written the key. The writer keeps
// calls in the order they come, which makes the order here part of the output format.
void CountsJson(JsonWriter& json, const reinforce::SolarCounts& counts) {
    json.Open().Key("grace").Int(counts.grace).Key("blessing").Int(counts.blessing);
    json.Key("protection").Int(counts.protection).Close();
}

// Per certainty: the least attempts and gold that reach it.
void CertaintiesJson(JsonWriter& json, const std::array<int, kCertainties.size()>& attempts,
                     auto goldFor) {
    // goldFor takes an index and returns a bound. A level passes its exact gold twice, while the
    // total passes TotalGoldFor, so both come out in the same shape.
    json.Key("certainties").OpenArray();
    for (std::size_t i = 0; i < kCertainties.size(); ++i) {
        const GoldBound gold = goldFor(i);
        json.Open().Key("probability").Number(kCertainties[i]).Key("attempts").Int(attempts[i]);
        json.Key("gold").Bracket(gold.low, gold.high).Close();
    }
    json.Close();
}

// A plan of solar materials: "solar" by name, "counts" when it has fixed ones.
void ChoiceJson(JsonWriter& json, const MaterialChoice& choice) {
    json.Key("solar").String(SolarPlanName(choice.plan)).Key("counts");
    if (choice.plan == SolarPlan::Fixed)
        CountsJson(json, choice.counts);
    else
        json.Null();
}

void LevelJson(JsonWriter& json, const LevelOdds& level) {
    json.Open().Key("level").Int(level.level).Key("special").Bool(level.special);
    json.Key("expectedAttempts").Number(level.expectedAttempts);
    json.Key("expectedGold").Number(level.expectedGold);
    // A level's gold is exact, so it fills both ends of the bound.
    CertaintiesJson(json, level.attemptsFor, [&](std::size_t i) {
        return GoldBound{level.goldFor[i], level.goldFor[i]};
    });
    json.Key("lastAttempt").Int(level.lastAttempt);
    json.Key("lastAttemptProbability").Number(level.lastAttemptProbability);
    // Every attempt is written, whether or not --every-attempt was given; that option affects the
    // text alone.
    json.Key("attempts").OpenArray();
    for (const AttemptRow& row : level.attempts) {
        json.Open().Key("attempt").Int(row.attempt).Key("baseRateBp").Int(row.baseRate);
        json.Key("artisanEnergyBp").Int(row.artisanEnergy).Key("solar");
        CountsJson(json, row.counts);
        // Keys ending in Bp are whole basis points, such as 6600, while the probabilities are
        // fractions from 0 to 1.
        json.Key("chanceBp").Int(row.chance).Key("cost").Int(row.cost);
        json.Key("goldSpent").Int(row.goldSpent);
        json.Key("probabilityHere").Number(row.successHere);
        json.Key("probabilityByThen").Number(row.cumulative).Close();
    }
    // Ends the attempts array, then the level's object.
    json.Close().Close();
}

void GridJson(JsonWriter& json, const SolveGrid& grid, bool exact) {
    json.Key("exact").Bool(exact).Key("goldGridWidths").OpenArray();
    for (const int64_t width : grid.widths) json.Int(width);
    json.Close().Key("highFigureGoldGridWidths").OpenArray();
    for (const int64_t width : grid.highWidths) json.Int(width);
    json.Close().Key("lowFigureGoldGridWidths").OpenArray();
    for (const int64_t width : grid.lowWidths) json.Int(width);
    json.Close();
}

// The JSON name of a PrecisionShortfall; none for None.
const char* ShortfallName(PrecisionShortfall shortfall) {
    switch (shortfall) {
        case PrecisionShortfall::None:
            break;
        case PrecisionShortfall::MostWork:
            return "most-work";
        case PrecisionShortfall::FixedGrid:
            return "fixed-grid";
        case PrecisionShortfall::TooFine:
            return "too-fine";
    }
    // The caller turns the null pointer into a JSON null.
    return nullptr;
}

void BudgetJson(JsonWriter& json, const BudgetAnswer& answer) {
    json.Open().Key("gold").Int(answer.budget).Key("plans").OpenArray();
    for (const PlanChance& plan : answer.plans) {
        json.Open();
        ChoiceJson(json, plan.choice);
        json.Key("probability").Bracket(plan.chance.low, plan.chance.high).Close();
    }
    const PlanStep& step = answer.maxChance;
    json.Close().Key("maxChance").Open();
    json.Key("probability").Bracket(step.chance.low, step.chance.high);
    json.Key("attempt").Bool(step.attempt).Key("solar");
    if (step.attempt)
        CountsJson(json, step.counts);
    else
        json.Null();
    json.Key("special").Bool(step.special).Key("follows");
    if (step.fixedPlan) {
        json.Open();
        ChoiceJson(json, *step.fixedPlan);
        json.Close();
    } else {
        json.Null();
    }
    json.Key("expectedGold");
    if (answer.expectedGold)
        json.Number(*answer.expectedGold);
    else
        json.Null();
    json.Close();
    GridJson(json, answer.grid, FiguresExact(answer));
    json.Key("precisionShortfall");
    if (const char* name = ShortfallName(answer.shortfall))
        json.String(name);
    else
        json.Null();
    json.Close();
}

void CurveJson(JsonWriter& json, const BudgetCurve& curve) {
    const std::size_t best = BestRow(curve);
    json.Open();
    GridJson(json, curve.grid, curve.grid.exact);
    json.Key("points").OpenArray();
    for (std::size_t i = 0; i < curve.budgets.size(); ++i) {
        const ChanceBound& most = curve.maxChance[i];
        const ChanceBound& least = curve.plans[best][i];
        json.Open().Key("gold").Int(curve.budgets[i]);
        json.Key("maxChanceProbability").Bracket(most.low, most.high);
        json.Key("bestProbability").Bracket(least.low, least.high).Close();
    }
    json.Close().Close();
}

}  // namespace

// Follows the key order listed in kOddsHelp. Each optional section writes its key first and then a
// value or null, since a key without a value would break the JSON.
void PrintOddsJson(std::ostream& out, const OddsOptions& options, const RangeOdds& odds,
                   const BudgetSolution& budget) {
    const RangeRequest& request = options.request;
    JsonWriter json;
    json.Open().Key("gear").String(GearName(request.first.gearSelection));
    ChoiceJson(json, request.first.choice);
    json.Key("from").Int(request.first.state.level).Key("to").Int(request.toLevel);
    json.Key("levels").OpenArray();
    for (const LevelOdds& level : odds.levels) LevelJson(json, level);
    json.Close().Key("total").Open().Key("expectedAttempts").Number(odds.expectedAttempts);
    json.Key("expectedGold").Number(odds.expectedGold);
    CertaintiesJson(json, odds.attemptsFor, [&](std::size_t i) { return TotalGoldFor(odds, i); });
    // One level's total is exact to the single gold, so its width is given as 1 whatever the
    // combined odds hold.
    json.Key("goldBinWidth").Int(odds.levels.size() == 1 ? 1 : odds.goldBinWidth).Close();
    json.Key("budget");
    if (budget.answer)
        BudgetJson(json, *budget.answer);
    else
        json.Null();
    json.Key("budgetCurve");
    if (budget.curve)
        CurveJson(json, *budget.curve);
    else
        json.Null();
    json.Key("sure");
    if (budget.sure) {
        const SureBudgets& sure = *budget.sure;
        json.Open().Key("probability").Number(sure.chance);
        json.Key("maxChanceGold").Bracket(sure.maxChance.low, sure.maxChance.high);
        json.Key("bestGold").Bracket(sure.policy.low, sure.policy.high).Close();
    } else {
        json.Null();
    }
    // The last Close ends the outermost object, so the text is complete when it is read and goes
    // out as a single line.
    out << json.Close().Text() << "\n";
}
