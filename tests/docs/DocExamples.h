#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The example command lines of the documents, read from the documents
// themselves, so that an example added or changed later is checked too.

struct DocExample {
    std::string where;    // "NAME:LINE"
    std::string command;  // a shell command line
    // The output the document quotes for it, "..." marking what it leaves out.
    std::optional<std::string> quoted;
};

// A Markdown document's examples: each line of an indented code block that
// runs the tool, and each inline code span that does. A span is not an
// example when it only names the tool or one of its commands. A code block
// right after a paragraph whose last code span is an example, with no
// sentence or link between the two, is the output quoted for that example.
std::vector<DocExample> MarkdownExamples(std::string_view text, std::string_view name);

// A --help text's examples: the indented lines of its "Example:" or
// "Examples:" section, which ends at a blank line.
std::vector<DocExample> HelpExamples(std::string_view text, std::string_view name);

// A manual page's examples: the lines between .EX and .EE, roff escapes undone.
std::vector<DocExample> ManExamples(std::string_view text, std::string_view name);

// The commands a --help lists: "play" for a line "  velmora play [FILE]  ...".
std::vector<std::string> HelpCommands(std::string_view help);

// Whether the command line runs the tool: its first word, or the first word
// after a pipe, is "velmora".
bool RunsTheTool(std::string_view command);

// Empty when the output shows what the quote shows, else the first piece of
// the quote it lacks. Each quoted line, cut at every "..." and trimmed, is
// looked for in the output after the piece before it.
std::string MissingFromOutput(std::string_view quoted, std::string_view output);
