#include "cli/Commands.h"

#include "cli/OddsCommand.h"
#include "cli/SetCommand.h"
#include "cli/StoneCommand.h"
#include "cli/WindowCommands.h"

namespace {

const Subcommand kAll[] = {
    {"play", kPlayHelp, RunWindowPlay}, {"shot", kShotHelp, RunWindowShot},
    {"stone", kStoneHelp, RunStone},    {"odds", kOddsHelp, RunOdds},
    {"set", kSetHelp, RunSet},
};

}  // namespace

const std::span<const Subcommand> kSubcommands = kAll;
