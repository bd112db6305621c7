#include "cli/OddsCommand.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/OddsOptions.h"
#include "cli/OddsReport.h"
#include "cli/ProgressLine.h"
#include "cli/Wording.h"
#include "reinforce/budget/Budget.h"
#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/odds/RangeOdds.h"

// A raw string literal, so line breaks, quotes and backslashes stand as typed, and a closing
// parenthesis directly followed by a double quote would end it. The text repeats figures and names
// that the code holds elsewhere: the level limits, the 21 and 101 curve budgets, the largest
// countable gold and the JSON keys with their order. A change to one of those needs the same
// change here.
const char* const kOddsHelp = R"(usage: velmora odds --level L|A..B [options]

Computes exactly, without sampling, how many attempts and how much gold a
reinforcement level takes: the chance of success on each attempt, the
expected attempts and gold, the gold needed to be 50 %, 90 % and 99 % sure,
and the certain attempt that a full artisan's energy brings, with the chance
that it is needed. The rules are those of the reinforcement page.

  --level L         the attempt at +L, from +L to +L+1 (L from 0 to 24)
  --level A..B      every level from +A to +B (0 <= A < B <= 25); the totals
                    combine them: attempts exactly, gold on bins of a stated
                    width when the gold is too spread for single gold
  --gear KIND       weapon (default) or armour; 무기 and 방어구 also do
  --solar CHOICE    the solar materials (grace, blessing, protection):
                      best   the counts that minimise the expected gold,
                             attempt by attempt; the special material is
                             also used or not, whichever is cheaper, unless
                             --special (default)
                      none   none at all
                      max    the most the level allows, dropped once the
                             energy is full, as the fix-at-maximum box does
                      G,B,P  these counts on every attempt
  --special         use the special material (metallurgy or tailoring) at
                    every level that allows it (up to +15), in every plan:
                    the least expected gold's and the max-chance plan's too
  --base RATE       the current base rate of the first level, as basis points
                    (6600) or as the page shows it (66.00%); with --special it
                    includes the special material's 10 %. Default: a fresh level
  --energy RATE     the artisan's energy of the first level, likewise (27.90%)
  --price KEY=N     one price in gold, a whole number from 0; may be
                    repeated, a later price of the same key replacing the
                    earlier
  --prices FILE     prices from FILE, one KEY=N a line, spaces around = allowed;
                    # starts a comment; may be repeated, applied in order.
                    The program's system menu saves and loads such files
  --every-attempt   the attempt table of every level (always shown for one)
  --budget G        the chance of reaching the top level (+L+1, or +B) within G
                    gold, a whole number from 0 (20000 or 20,000: commas set
                    off groups of three digits), spent from the state above
                    with each attempt made only if its whole cost is left:
                    for no solar material, the most, the --solar counts when
                    given, the least expected gold, and the max-chance plan
                    (the materials, attempt by attempt and by the gold left,
                    that make the chance largest); the most there is to gain
                    over the least expected gold; the next attempt to make and
                    its plan's expected gold spent (none where no attempt
                    is made). Below one plain attempt at
                    each level it is 0 %, and from the least expected gold's
                    dearest path on certain with that plan's attempt, both
                    without a solve. After the attempt, ask again with --base
                    and --energy as the page shows them (or the next --level)
                    and the gold left
  --precision P     with --budget: solve the max-chance figures again, each
                    time on finer steps and for longer (the low one then by
                    a plan of its own), until they lie within P of each
                    other, as basis points (50) or percentage points
                    (0.50%); it stops at 256 times the default work, or
                    where finer steps would not fit in memory, and then
                    says why the figures lie further apart
  --sure P          the least budget with which the max-chance plan, and the
                    least expected gold, reach the top level with chance P, as
                    basis points (9000) or a percentage (90%): each between two
                    figures, from the upper of which the plan is surely that
                    likely and below the lower surely not
  --budget-curve    the max-chance plan's and the least expected gold's chance
                    for a row of budgets, from the first attempt's cost to the
                    gold that makes the least expected gold 99.9 % sure: 21
                    budgets in the table, 101 in the JSON; it never changes
                    the --budget answer
  --json            one line of JSON instead of the tables, keys in this order:
                      {"gear":"weapon"|"armour",
                       "solar":"best"|"none"|"max"|"fixed",
                       "counts":{"grace":G,"blessing":B,"protection":P}|null,
                       "from":A,"to":B,
                       "levels":[{"level":L,"special":bool,
                         "expectedAttempts":x,"expectedGold":x,
                         "certainties":[{"probability":0.5,"attempts":N,
                                         "gold":{"low":G,"high":G}},..],
                         "lastAttempt":N,"lastAttemptProbability":p,
                         "attempts":[{"attempt":N,"baseRateBp":R,
                           "artisanEnergyBp":R,"solar":{..},"chanceBp":R,
                           "cost":G,"goldSpent":G,"probabilityHere":p,
                           "probabilityByThen":p},..]},..],
                       "total":{"expectedAttempts":x,"expectedGold":x,
                         "certainties":[..],"goldBinWidth":W},
                       "budget":{"gold":G,
                         "plans":[{"solar":..,"counts":..,
                                   "probability":{"low":p,"high":p}},..],
                         "maxChance":{"probability":{"low":p,"high":p},
                           "attempt":bool,"solar":{..}|null,"special":bool,
                           "follows":{"solar":..,"counts":..}|null,
                           "expectedGold":x|null},
                         "exact":bool,"goldGridWidths":[W,..],
                         "highFigureGoldGridWidths":[W,..],
                         "lowFigureGoldGridWidths":[W,..],
                         "precisionShortfall":"most-work"|"too-fine"|null}|null,
                       "budgetCurve":{"exact":bool,"goldGridWidths":[W,..],
                         "highFigureGoldGridWidths":[W,..],
                         "lowFigureGoldGridWidths":[W,..],
                         "points":[{"gold":G,
                           "maxChanceProbability":{"low":p,"high":p},
                           "bestProbability":{"low":p,"high":p}},..]}|null,
                       "sure":{"probability":p,"maxChanceGold":{"low":G,"high":G},
                         "bestGold":{"low":G,"high":G}}|null}
                    certainties are 50 %, 90 % and 99 %; a level's gold is
                    exact (low = high), the total's lies between low and high
                    when it is combined on bins of W gold. budget,
                    budgetCurve and sure are null unless asked for; the plans come in
                    the order --budget lists them; attempt is false when no
                    attempt within the gold can reach the target; follows
                    names the fixed plan whose first attempt is the next one
                    where its exact chance is the higher; expectedGold is
                    null when that plan spans several levels, when the
                    next attempt is the low figure's own plan's, or when no
                    attempt is made. The max-chance
                    plan is solved on gold counted in steps (goldGridWidths,
                    by level from the first; none where the answer needed no
                    solve; the curve's its own): costs rounded up give the
                    low figure, which the plan reaches for real, down the
                    high one, which no plan passes, each on steps of its own
                    (highFigureGoldGridWidths, lowFigureGoldGridWidths,
                    each no coarser); exact when every step divides the
                    costs, or where both give the same figure. precisionShortfall says why the figures lie
                    further apart than --precision asks: the most work was
                    done, or finer steps would not fit in memory (the
                    figures are then the finest's that did). The
                    conventions: velmora --help.
  --help            this text

Each option is given once unless it says it may be repeated; its value
follows it as the next argument or after '=' (--level=6..25).

Gold is counted exactly up to 9223372036854775807; prices so high that the
gold the levels can take goes past that are refused rather than answered
with figures that are no longer exact.

Price keys, by plain name or by the page's label (prices start at 0):
  guardian-crystal     수호석 결정(10개)       per 10 guardian stones
  destruction-crystal  파괴석 결정(10개)       per 10 destruction stones
  grace                태양의 은총
  blessing             태양의 축복
  protection           태양의 가호
  metallurgy           야금술(+10%)           the weapon's special material
  tailoring            재봉술(+10%)           the armour's special material
  break-stone          명예의 돌파석           read and not used, as on the page
  great-break-stone    위대한 명예의 돌파석
  oreha                중급 오레하 결정
  shard-pouch          명예의 파편(소)

Examples:
  velmora odds --level 18 --price grace=20 --price blessing=50 --price protection=150
  velmora odds --level 6..25 --gear armour --prices docs/examples/prices.txt --solar max --json
  velmora odds --level 14 --base 26.00% --energy 45.10% --special --solar 24,12,4
  velmora odds --level 18 --budget 4260 --budget-curve

A budget solve that runs longer than a second shows how far it is on a line
of standard error when that is a terminal, erased when the answer comes.

Exit status: 0 on success, 2 for a bad option or price file, or prices too
high to count exactly.
)";

namespace {

using namespace reinforce::analysis;

// Budgets on --budget-curve: a table a player reads, a row a program plots.
constexpr int kTextCurvePoints = 21;
// Used instead of the text count when --json is given. The --budget-curve help quotes both counts.
constexpr int kJsonCurvePoints = 101;

// The library's one call for what --budget and --budget-curve ask.
BudgetSolution BudgetFigures(const OddsOptions& options, const SolveHooks& hooks) {
    // Without a budget question the solution stays empty, and the report then leaves the sections
    // out of the text and writes null for them in the JSON. --precision needs no test here, since
    // the parser refuses it without --budget.
    if (!options.budget && !options.budgetCurve && !options.sure) return {};
    BudgetQuestion question;
    question.request = BudgetRequestOf(options);
    question.budget = options.budget;
    // Options hold chances in basis points, the solver takes fractions: 9000 of 10000 becomes 0.9.
    // The cast makes the division a floating-point one; whole numbers would give 0 for every
    // chance below certainty.
    if (options.sure) question.sure = static_cast<double>(*options.sure) / reinforce::kFullScale;
    if (options.precision)
        question.precision = static_cast<double>(*options.precision) / reinforce::kFullScale;
    // Only the number of points depends on the output form. Left unset, the question asks for no
    // curve, even when a budget or a sure chance is wanted.
    if (options.budgetCurve)
        question.curvePoints = options.json ? kJsonCurvePoints : kTextCurvePoints;
    // A cancelled solve and a grid too large for memory both leave this call as exceptions. They
    // pass through to RunOdds, which tells them apart.
    return SolveBudget(question, hooks);
}

}  // namespace

int RunOdds(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            std::optional<std::chrono::milliseconds> progressAfter) {
    OddsOptions options;
    if (const std::string problem = ParseOddsOptions(args, options); !problem.empty()) {
        err << "velmora odds: " << problem << "; see velmora odds --help\n";
        return 2;
    }
    // The page's odds beside the budget's solve, which does not read them;
    // prices too high to count the gold exactly stop the solve and refuse both.
    std::atomic<bool> tooHigh = false;
    reinforce::analysis::SolveThreads threads;
    std::future<RangeOdds> analysed = threads.Start([&] {
        RangeOdds odds = AnalyseRange(options.request);
        tooHigh = !GoldIsExact(odds);
        return odds;
    });
    BudgetSolution budget;
    try {
        std::optional<ProgressLine> progress;
        SolveHooks hooks;
        hooks.cancelled = [&tooHigh] { return tooHigh.load(); };
        if (progressAfter) {
            // The share counts every finer solve --precision may take, and
            // the last ones take the most: the line says why it may end early.
            progress.emplace(err,
                             options.precision ? "velmora odds: solving, finer until precise enough"
                                               : "velmora odds: solving",
                             *progressAfter);
            hooks.progress = [&progress](double fraction) { progress->Tell(fraction); };
        }
        budget = BudgetFigures(options, hooks);
    } catch (const reinforce::analysis::SolveCancelled&) {
        // Only the prices stop it; they are refused below.
    }
    const RangeOdds odds = analysed.get();
    const BudgetRefusal kTooHigh{.check = BudgetRefusal::Check::GoldPastLimit};
    if (tooHigh || budget.refusal == kTooHigh) {
        err << "velmora odds: " << RefusalText(kTooHigh) << "\n";
        return 2;
    }
    if (budget.refusal) {
        err << "velmora odds: --budget: " << RefusalText(*budget.refusal) << "\n";
        return 2;
    }
    if (options.json)
        PrintOddsJson(out, options, odds, budget);
    else
        PrintOddsText(out, options, odds, budget);
    return 0;
}

// Binds the full version to the standard streams. The program's exit status is whatever that one
// returns.
int RunOdds(std::span<const std::string> args) {
    constexpr std::chrono::seconds kProgressAfter{1};
    // The one second converts to 1000 milliseconds without loss. When standard error goes to a
    // file or a pipe, the empty optional keeps progress text out of it, leaving just the error
    // messages.
    return RunOdds(args, std::cout, std::cerr,
                   StandardErrorIsTerminal() ? std::optional(kProgressAfter) : std::nullopt);
}
