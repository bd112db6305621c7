#pragma once

#include <span>
#include <string>

// `velmora play` and `velmora shot`, which run the program's real window
// offscreen, as the tool's command table holds them. Their help is the tool's
// own. Run, they call RunPlay and RunShot (PlayCommand.h): on Windows through
// the window's library, loaded then, so that the other commands start without
// loading Qt; elsewhere directly.
extern const char* const kPlayHelp;
extern const char* const kShotHelp;
int RunWindowPlay(std::span<const std::string> args);
int RunWindowShot(std::span<const std::string> args);
