#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One command of a `velmora play` script.
struct Command {
    enum class Kind {
        Seed,
        Draws,
        Tab,
        Type,
        Click,
        Select,
        Slide,
        Sys,
        Dump,
        Analysis,
        AnalysisTab,
        Field,
        Press,
        DumpAnalysis,
    };

    Kind kind = Kind::Dump;
    // seed: {N}; draws: the values; tab: {K}; type, click: {ID};
    // select: {ID, K}; slide: {ID, P}; sys: {N}.
    std::vector<int64_t> numbers;
    // type, field: the rest of the line, possibly empty; analysis-tab: the tab
    // as written, an index or a name.
    std::string text;
    std::string name;  // field, press: the object name of the window's field
};

// What a line says: a command, nothing (blank or comment), or why it is invalid.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

ParsedLine ParseLine(std::string_view line);
