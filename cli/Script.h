#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One command of a `velmora play` script.
struct Command {
    enum class Kind { Seed, Draws, Tab, Type, Click, Select, Slide, Sys, Dump };

    Kind kind = Kind::Dump;
    // seed: {N}; draws: the values; tab: {K}; type, click: {ID};
    // select: {ID, K}; slide: {ID, P}; sys: {N}.
    std::vector<int64_t> numbers;
    std::string text;  // type: the rest of the line, possibly empty
};

// What a line says: a command, nothing (blank or comment), or why it is invalid.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

ParsedLine ParseLine(std::string_view line);
