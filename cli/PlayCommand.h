#pragma once

// `velmora play` and `velmora shot`: scripts run against the real program.
extern const char* const kPlayHelp;
extern const char* const kShotHelp;
int RunPlay(int argc, char** argv);
int RunShot(int argc, char** argv);
