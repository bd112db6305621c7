/*
 * Answers the stone subcommand: advice on the output stream with status 0, or a one-line complaint
 * on the error stream with status 2. The arguments become a StoneQuery, the advisor works on its
 * state, targets and odds, and one of two formatters writes the result. Both ways to fail are
 * checked before anything is printed, so a refused call leaves the output stream untouched.
 */
#include "cli/StoneCommand.h"

#include <iostream>

#include "cli/StoneOptions.h"
#include "cli/StoneReport.h"
#include "input/StoneRefusal.h"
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
  --value A/B/C=V       a target worth V: at least A on line 1, at least B on
                        line 2, at most C on line 3; may be repeated. V is 0
                        or a number from 1e-100 to 1e+100, such as 10, 0.5 or
                        1,000,000 (commas set off groups of three digits).
                        With --value there is no default goal; --goal and
                        each --or, if given, are targets worth 1. At most 4
                        targets in all, each given once (with --either-order
                        9/7/4 and 7/9/4 are the same target)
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
                        the goal (with --value: no target worth more than 0).
                        With --value each target has "value":V after
                        "target", and "probability" at the top and in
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
more than 4 targets, a target given twice, or a stone with more than 12
attempts left on a line.
)";

int RunStone(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Adds the command's name in front and the pointer to the help behind, so a problem is worded
    // without either and without a final full stop. Returning the status lets each failing check
    // leave in one statement.
    const auto refuse = [&err](const std::string& problem) {
        err << "velmora stone: " << problem << "; see velmora stone --help\n";
        return 2;
    };
    StoneQuery query;
    // An empty string means success, and query is complete only then.
    if (const std::string problem = ParseStoneArgs(args, query); !problem.empty())
        return refuse(problem);
    // Some limits are the advisor's own. `--attempts 13` with no attempts made passes the parser,
    // whose upper bound is INT_MAX, but leaves 13 attempts on a line where 12 are allowed.
    const StoneValuedAdvice advice =
        StoneAdvisor().Advise(query.m_state, query.m_vecTargets, query.m_odds);
    // Must come before the report: the formatters read the figures without looking at m_error.
    if (advice.m_error != StoneAdviceError::None)
        return refuse(StoneRefusalOf(advice.m_error).m_strTool);
    // Only the chosen formatter runs. Both end their text with a newline, so none is added here.
    out << (query.m_bJson ? StoneReportJson(query, advice) : StoneReportText(query, advice));
    return 0;
}

int RunStone(std::span<const std::string> args) {
    // Binds the standard streams; the other overload lets a caller collect the output and errors
    // in streams of its own.
    return RunStone(args, std::cout, std::cerr);
}
