#include "cli/Commands.h"

#include "cli/PlayCommand.h"

namespace {

const Subcommand kAll[] = {
    {"play", kPlayHelp, RunPlay},
    {"shot", kShotHelp, RunShot},
};

}  // namespace

const std::span<const Subcommand> kSubcommands = kAll;
