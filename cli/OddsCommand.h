#pragma once

// `velmora odds`: the exact odds of reinforcement levels, from the analysis.
extern const char* const kOddsHelp;
int RunOdds(int argc, char** argv);
