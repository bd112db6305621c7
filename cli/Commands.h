#pragma once

#include <span>
#include <string>

// The tool's subcommands: each takes the arguments after its own name.
struct Subcommand {
    const char* name;
    const char* help;
    int (*run)(std::span<const std::string> args);
};

extern const std::span<const Subcommand> kSubcommands;
