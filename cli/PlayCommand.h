#pragma once

#include <span>
#include <string>

// `velmora play` and `velmora shot`: scripts run against the real program.
extern const char* const kPlayHelp;
extern const char* const kShotHelp;
int RunPlay(std::span<const std::string> args);
int RunShot(std::span<const std::string> args);
