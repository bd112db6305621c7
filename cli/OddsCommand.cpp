#include "cli/OddsCommand.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/OddsOptions.h"
#include "cli/OddsReport.h"
#include "reinforce/analysis/RangeOdds.h"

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
                             also used or not, whichever is cheaper (default)
                      none   none at all
                      max    the most the level allows, dropped once the
                             energy is full, as the fix-at-maximum box does
                      G,B,P  these counts on every attempt
  --special         use the special material (metallurgy or tailoring) at
                    every level that allows it (up to +15)
  --base RATE       the current base rate of the first level, as basis points
                    (6600) or as the page shows it (66.00%); with --special it
                    includes the special material's 10 %. Default: a fresh level
  --energy RATE     the artisan's energy of the first level, likewise (27.90%)
  --price KEY=N     one price in gold; may be repeated
  --prices FILE     prices from FILE, one KEY=N a line; # starts a comment
  --every-attempt   the attempt table of every level (always shown for one)
  --json            one JSON object instead of the tables

Price keys, by plain name or by the page's label (prices start at 0):
  guardian-crystal     수호석 결정(10개)       per 10 guardian stones
  destruction-crystal  파괴석 결정(10개)       per 10 destruction stones
  grace                태양의 은총
  blessing             태양의 축복
  protection           태양의 가호
  metallurgy           야금술(+10%)           the weapon's special material
  tailoring            재봉술(+10%)           the armour's special material
  great-break-stone    위대한 명예의 돌파석
  oreha                중급 오레하 결정
  shard-pouch          명예의 파편(소)

Examples:
  velmora odds --level 18 --price grace=20 --price blessing=50 --price protection=150
  velmora odds --level 6..25 --gear armour --prices prices.txt --solar max --json
  velmora odds --level 14 --base 26.00% --energy 45.10% --special --solar 24,12,4

Exit status: 0 on success, 2 for a bad option or price file.
)";

int RunOdds(int argc, char** argv) {
    OddsOptions options;
    const std::string problem =
        ParseOddsOptions(std::vector<std::string>(argv, argv + argc), options);
    if (!problem.empty()) {
        std::cerr << "velmora odds: " << problem << "; see velmora odds --help\n";
        return 2;
    }
    const reinforce::analysis::RangeOdds odds = reinforce::analysis::AnalyseRange(options.request);
    if (options.json)
        PrintOddsJson(std::cout, options, odds);
    else
        PrintOddsText(std::cout, options, odds);
    return 0;
}
