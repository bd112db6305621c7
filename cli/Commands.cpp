#include "cli/Commands.h"

#include "cli/OddsCommand.h"
#include "cli/PlayCommand.h"

namespace {

const Subcommand kAll[] = {
    {"play", kPlayHelp, RunPlay},
    {"shot", kShotHelp, RunShot},
    {"odds", kOddsHelp, RunOdds},
};

}  // namespace

const std::span<const Subcommand> kSubcommands = kAll;
