#pragma once

#include <span>

// The tool's subcommands: each takes the arguments after its own name.
struct Subcommand {
    const char* name;
    const char* help;
    int (*run)(int argc, char** argv);
};

extern const std::span<const Subcommand> kSubcommands;
