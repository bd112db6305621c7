#pragma once

#include <span>
#include <string>

// `velmora play` and `velmora shot` as they run: scripts carried out on the
// real program. On Windows these are the exports of the window's own library,
// which the tool loads only to run one of them (WindowCommands.h).
#if defined(_WIN32) && defined(VELMORA_WINDOW_LIBRARY_BUILD)
#define VELMORA_WINDOW_API __declspec(dllexport)
#else
#define VELMORA_WINDOW_API
#endif

extern "C" {
VELMORA_WINDOW_API int RunPlay(std::span<const std::string> args);
VELMORA_WINDOW_API int RunShot(std::span<const std::string> args);
}
