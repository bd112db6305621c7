#include "cli/PlayCommand.h"
#include "cli/WindowCommands.h"

int RunWindowPlay(std::span<const std::string> args) {
    return RunPlay(args);
}

int RunWindowShot(std::span<const std::string> args) {
    return RunShot(args);
}
