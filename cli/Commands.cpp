/*
 * Gathers the subcommands in one table of name, help text and function, which other code reads
 * through kSubcommands.
 */
#include "cli/Commands.h"

#include "cli/OddsCommand.h"
#include "cli/PlayCommand.h"
#include "cli/StoneCommand.h"

namespace {

const Subcommand kAll[] = {
    {"play", kPlayHelp, RunPlay},
    {"shot", kShotHelp, RunShot},
    {"stone", kStoneHelp, RunStone},
    {"odds", kOddsHelp, RunOdds},
};

}  // namespace

const std::span<const Subcommand> kSubcommands = kAll;
