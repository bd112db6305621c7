#include "cli/Commands.h"

#include "cli/OddsCommand.h"
#include "cli/PlayCommand.h"
#include "cli/SetCommand.h"
#include "cli/StoneCommand.h"

namespace {

const Subcommand kAll[] = {
    {"play", kPlayHelp, RunPlay}, {"shot", kShotHelp, RunShot}, {"stone", kStoneHelp, RunStone},
    {"odds", kOddsHelp, RunOdds}, {"set", kSetHelp, RunSet},
};

}  // namespace

const std::span<const Subcommand> kSubcommands = kAll;
