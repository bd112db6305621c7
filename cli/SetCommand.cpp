#include "cli/SetCommand.h"

#include <iostream>
#include <stdexcept>

#include "cli/ProgressLine.h"
#include "cli/SetOptions.h"
#include "cli/SetReport.h"
#include "reinforce/set/SetOdds.h"

const char* const kSetHelp = R"(usage: velmora set --piece KIND:A..B [--piece ...] [options]

Answers for a whole set of gear raised together from the materials the
player owns and the gold at hand, buying what runs short: the chance of
finishing the set within the stock and the gold, each material's chance of
lasting, its expected use and shortfall and what to buy to be 50 %, 90 % and
99 % sure, the gold needed (on average and to be 50/90/99 % sure), and each
piece's expected attempts and gold. The rules are those of the reinforcement
page; levels are played as `odds` plays a range.

Each material's figures and every expected value are exact. The chance of
finishing and the gold for each certainty depend on all the materials at
once: they are sampled, each level's attempts drawn from its exact odds, and
given as an interval at 99.9 % confidence with the number of sampled sets.
With nothing owned they are worked out instead, from the levels' gold, and
lie within the rounding of the stones bought by the ten (at most 9 tenths
of each stone's price of ten).

  --piece KIND:A..B the piece KIND (weapon or armour; 무기, 방어구; or an
                    armour slot: helmet, shoulder, chest, pants, gloves; 투구,
                    어깨, 상의, 하의, 장갑) from +A to +B (0 <= A < B <= 25);
                    may be repeated, a full set is one weapon and five armour
                    pieces. KIND:A..B@base=R,energy=R
                    gives the first level's base rate and artisan's energy as
                    the page shows them (66.00%) or in basis points (6600)
  --solar CHOICE    the solar materials: best (default), none, max or G,B,P
                    counts, as odds --solar has them. best is the least
                    expected gold plan on shadow prices for what is owned
                    (see below)
  --special         the special material at every later level that allows it
                    (up to +15); a piece's first level with --special counts
                    it in its base rate
  --price KEY=N     one price in gold, as odds --price; may be repeated
  --prices FILE     prices from FILE, as odds --prices; may be repeated
  --stock FILE      what is owned: the price file's format, one KEY=N a line
                    with the prices' keys, counts by the piece (one stone,
                    not a bundle of ten), and gold=N; # starts a comment.
                    piece=KIND:A..B lines add pieces as --piece does, after
                    the options'; a solar=CHOICE line is the plan unless
                    --solar gives one. May be repeated, applied in order (the
                    window's "가격 저장…" writes one beside its price file)
  --owned KEY=N     one owned count, by the piece, replacing the files'
  --gold G          the gold owned (20000 or 20,000), replacing the file's;
                    without it there is no chance of finishing to give
  --precision P     the widest the sampled chance's interval may be, as
                    basis points (20) or percentage points (0.20%, the
                    default); narrower takes longer
  --seed N          the sampler's seed, 0 to 4294967295 (default 1): the same
                    seed gives the same figures
  --json            one line of JSON instead of the tables, keys in this order:
                      {"solar":"best"|"none"|"max"|"fixed",
                       "pieces":[{"gear":"weapon"|"armour","from":A,"to":B,
                         "expectedAttempts":x,"expectedGold":x,
                         "firstAttempt":{KEY:N,..}},..],
                       "probability":{"low":p,"high":p}|null,
                       "samples":N,"expectedGold":x,
                       "certainties":[{"probability":0.5,
                         "gold":{"low":G,"high":G}},..],
                       "materials":[{"key":KEY,"owned":N,
                         "probabilityEnough":p,"expectedUsed":x,
                         "expectedShortfall":x,
                         "shortfalls":[{"probability":0.5,"count":N},..]},..],
                       "plan":{"expectedGold":x,"leastAnyPlan":x}|null}
                    samples is 0 where the figures are worked out; a piece's
                    expectedGold buys everything it uses at its price, as odds
                    has it, the top-level expectedGold is the gold needed
                    with the stock; materials lists every material the set
                    can use; plan, for best, gives the plan's expected gold
                    needed and the least any plan needs on average. The
                    conventions: velmora --help.
  --help            this text

The gold needed is the table gold of every attempt plus the shortfalls
bought: stones (the guardian-crystal and destruction-crystal keys, counted
by the stone) rounded up to whole tens at the price of ten, everything else
by the unit at its price. Owned materials left over are worth nothing.

With best, owned materials are free until they run out: the plan is the
least expected gold plan on prices between 0 and the market's for what is
owned, chosen to make the expected gold needed least; beside it stands a
bound no plan can beat on average, however it depends on what is left.

Examples:
  velmora set --piece weapon:15..20 --piece armour:15..20 --prices docs/examples/market-prices.txt --stock docs/examples/stock.txt
  velmora set --piece weapon:17..19@base=6.00%,energy=27.90% --price grace=20 --owned grace=300 --gold 50000 --solar 24,12,4
  velmora set --piece armour:12..15 --piece armour:12..15 --prices docs/examples/market-prices.txt --gold 200,000 --solar max --json

Exit status: 0 on success, 2 for a bad option, price or stock file, or a set
whose gold goes past 9223372036854775807.
)";

int RunSet(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           std::optional<std::chrono::milliseconds> progressAfter) {
    SetOptions options;
    if (const std::string problem = ParseSetOptions(args, options); !problem.empty()) {
        err << "velmora set: " << problem << "; see velmora set --help\n";
        return 2;
    }
    reinforce::set::SetAnswer answer;
    try {
        std::optional<ProgressLine> progress;
        reinforce::set::SetHooks hooks;
        if (progressAfter) {
            progress.emplace(err, "velmora set: answering", *progressAfter);
            hooks.progress = [&progress](double fraction) { progress->Tell(fraction); };
        }
        answer = reinforce::set::AnalyseSet(options.request, hooks);
    } catch (const std::invalid_argument& e) {
        err << "velmora set: " << e.what() << "\n";
        return 2;
    }
    if (options.json)
        PrintSetJson(out, options, answer);
    else
        PrintSetText(out, options, answer);
    return 0;
}

int RunSet(std::span<const std::string> args) {
    constexpr std::chrono::seconds kProgressAfter{1};
    return RunSet(args, std::cout, std::cerr,
                  StandardErrorIsTerminal() ? std::optional(kProgressAfter) : std::nullopt);
}
