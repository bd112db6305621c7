/*
 * Turns Markdown, help and manual page text into lists of command lines, each with the place it
 * was found, and compares quoted output with real output. The three readers start alike, splitting
 * the text into lines that are views of the caller's string, while the examples they return own
 * their strings. The Markdown reader alone attaches quoted output: it carries an example's index
 * from a paragraph to the code block after it. No state is kept between calls.
 */
#include "DocExamples.h"

#include <algorithm>
#include <array>

namespace {

// A closing newline adds no line of its own: "a\n" gives one line, "a\n\n" gives two, the second
// empty, and empty text gives none. The views are valid only while the text lives.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The carriage return counts as white space, so a line ended by CR LF that holds nothing else is
// still blank.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool Blank(std::string_view line) {
    return Trim(line).empty();
}

// The index counts from zero, the line in the result from one.
std::string Where(std::string_view name, std::size_t index) {
    return std::string(name) + ":" + std::to_string(index + 1);
}

// The space after the name keeps longer words such as "velmorax" from matching.
bool StartsCommand(std::string_view text) {
    return text == "velmora" || text.starts_with("velmora ");
}

// "velmora" alone or with one of its commands is a mention, not an example.
bool IsExampleSpan(std::string_view span) {
    if (!StartsCommand(span)) return false;
    // The whole rest is compared, not its first word: "velmora play" leaves "play", a mention,
    // while "velmora play --help" leaves "play --help", which equals no entry and so is an
    // example.
    const std::string_view rest = Trim(span.substr(std::string_view("velmora").size()));
    constexpr std::array<std::string_view, 4> kCommands = {"play", "shot", "odds", "stone"};
    return !rest.empty() && std::find(kCommands.begin(), kCommands.end(), rest) == kCommands.end();
}

struct Span {
    std::string text;
    std::size_t line = 0;    // of the paragraph's lines, where the span starts
    std::string afterwards;  // the paragraph's text after the span
};

// The code spans of a paragraph, its lines joined by spaces.
std::vector<Span> CodeSpans(const std::vector<std::string_view>& lines, std::size_t first,
                            std::size_t end) {
    std::string joined;
    // Must stay as long as `joined`, since a position in one is used as an index into the other;
    // that is why the joining space gets an entry as well, that of the line it leads into.
    std::vector<std::size_t> lineAt;  // of each character of `joined`
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) {
            joined += ' ';
            lineAt.push_back(i);
        }
        joined += lines[i];
        lineAt.insert(lineAt.end(), lines[i].size(), i);
    }
    std::vector<Span> spans;
    std::size_t open = joined.find('`');
    // Backticks pair up from left to right; a last one without a partner opens no span.
    while (open != std::string::npos) {
        const std::size_t close = joined.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(
            {joined.substr(open + 1, close - open - 1), lineAt[open], joined.substr(close + 1)});
        open = joined.find('`', close + 1);
    }
    return spans;
}

// Nothing but a few words lead from the span to the block: no new sentence, no link.
bool LeadsToBlock(std::string_view afterwards) {
    if (afterwards.find('[') != std::string_view::npos) return false;
    // A dot ends a sentence only before a space, a closing bracket or the end of the text, so the
    // one in "a.script" does not stop the block from being a quote.
    for (std::size_t dot = afterwards.find('.'); dot != std::string_view::npos;
         dot = afterwards.find('.', dot + 1))
        if (dot + 1 == afterwards.size() || afterwards[dot + 1] == ' ' ||
            afterwards[dot + 1] == ')')
            return false;
    return true;
}

// Works from left to right and never looks again at what it has put in: "\e-" becomes a backslash
// and a dash, which is not then taken for the escape "\-". An escape outside the table is copied
// as it stands.
std::string UndoRoff(std::string_view line) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kEscapes = {{
        {"\\-", "-"},
        {"\\(aq", "'"},
        {"\\(dq", "\""},
        {"\\e", "\\"},
        {"\\&", ""},
        {"\\ ", " "},
    }};
    std::string text;
    for (std::size_t i = 0; i < line.size();) {
        const auto escape = std::find_if(kEscapes.begin(), kEscapes.end(), [&](const auto& e) {
            return line.substr(i).starts_with(e.first);
        });
        if (escape == kEscapes.end()) {
            text += line[i++];
        } else {
            text += escape->second;
            i += escape->first.size();
        }
    }
    return text;
}

}  // namespace

std::vector<DocExample> MarkdownExamples(std::string_view text, std::string_view name) {
    const std::vector<std::string_view> lines = Lines(text);
    const auto indented = [&](std::size_t i) { return lines[i].starts_with("    "); };
    std::vector<DocExample> examples;
    // An index and not a pointer, because `examples` may move its elements as it grows.
    std::optional<std::size_t> quoting;  // the example a following block would quote
    for (std::size_t i = 0; i < lines.size();) {
        if (Blank(lines[i])) {
            ++i;
            continue;
        }
        if (indented(i)) {
            // A block runs on over blank lines that more of it follows.
            std::size_t end = i;
            // `end` moves only on an indented line, so unindented blank lines after the block's
            // last line stay out of it, while those between two indented lines are kept.
            for (std::size_t j = i; j < lines.size() && (indented(j) || Blank(lines[j])); ++j)
                if (indented(j)) end = j + 1;
            std::string block;
            for (std::size_t j = i; j < end; ++j) {
                // A blank line inside the block may be shorter than the indent, and substr throws
                // when it starts past the end.
                const std::string_view line =
                    lines[j].substr(std::min<std::size_t>(4, lines[j].size()));
                block += std::string(line) + "\n";
                // In a block that is quoted output, a line that looks like a command is part of
                // that output and makes no example.
                if (!quoting && RunsTheTool(Trim(line)))
                    examples.push_back({Where(name, j), std::string(Trim(line)), std::nullopt});
            }
            if (quoting) examples[*quoting].quoted = block;
            quoting.reset();
            i = end;
            continue;
        }
        std::size_t end = i;
        while (end < lines.size() && !Blank(lines[end]) && !indented(end)) ++end;
        // Blank lines leave `quoting` as it is, but a new paragraph drops it, so only the very
        // next block can be the quote.
        quoting.reset();
        const std::vector<Span> spans = CodeSpans(lines, i, end);
        for (const Span& span : spans)
            if (IsExampleSpan(span.text))
                examples.push_back({Where(name, span.line), span.text, std::nullopt});
        // Only the last span can own the block. As an example it was also the last one pushed, so
        // the final index is its own.
        if (!spans.empty() && IsExampleSpan(spans.back().text) &&
            LeadsToBlock(spans.back().afterwards))
            quoting = examples.size() - 1;
        i = end;
    }
    return examples;
}

std::vector<DocExample> HelpExamples(std::string_view text, std::string_view name) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<DocExample> examples;
    bool inExamples = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The heading must be the whole line. After it, a line without indent is passed over
        // without ending the section.
        if (lines[i] == "Example:" || lines[i] == "Examples:") {
            inExamples = true;
        } else if (Blank(lines[i])) {
            inExamples = false;
        } else if (inExamples && lines[i].starts_with("  ")) {
            examples.push_back({Where(name, i), std::string(Trim(lines[i])), std::nullopt});
        }
    }
    return examples;
}

std::vector<DocExample> ManExamples(std::string_view text, std::string_view name) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<DocExample> examples;
    bool inExample = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(".EX")) {
            inExample = true;
        } else if (lines[i].starts_with(".EE")) {
            // Other lines that begin with a dot are roff requests or comments; they are skipped
            // and leave the example open.
            inExample = false;
        } else if (inExample && !lines[i].starts_with('.') && !Blank(lines[i])) {
            examples.push_back({Where(name, i), UndoRoff(Trim(lines[i])), std::nullopt});
        }
    }
    return examples;
}

std::vector<std::string> HelpCommands(std::string_view help) {
    std::vector<std::string> commands;
    for (const std::string_view line : Lines(help)) {
        const std::string_view text = Trim(line);
        if (!line.starts_with("  ") || !text.starts_with("velmora ")) continue;
        const std::string_view rest = text.substr(std::string_view("velmora ").size());
        const std::string_view word = rest.substr(0, rest.find(' '));
        // Leaves out placeholders such as "COMMAND" and options such as "--help", which are not
        // plain lower-case words.
        if (word.empty() ||
            !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
        // A command shown on several usage lines is listed once, in the place where it first
        // appears.
        if (std::find(commands.begin(), commands.end(), word) == commands.end())
            commands.emplace_back(word);
    }
    return commands;
}

bool RunsTheTool(std::string_view command) {
    if (StartsCommand(command)) return true;
    for (std::size_t pipe = command.find('|'); pipe != std::string_view::npos;
         pipe = command.find('|', pipe + 1))
        if (StartsCommand(Trim(command.substr(pipe + 1)))) return true;
    return false;
}

// `from` is never set back, not even for a new line, so the quoted pieces must appear in order
// over the whole output. With "first" and "second" quoted and "second first" printed, "first" ends
// at 12 and "second" is not found after it.
std::string MissingFromOutput(std::string_view quoted, std::string_view output) {
    std::size_t from = 0;
    for (const std::string_view line : Lines(quoted)) {
        std::string_view rest = line;
        while (true) {
            const std::size_t elision = rest.find("...");
            const std::string_view piece = Trim(rest.substr(0, elision));
            // A blank line, or one that is just "...", has no piece to look for and demands
            // nothing.
            if (!piece.empty()) {
                const std::size_t found = output.find(piece, from);
                if (found == std::string_view::npos) return std::string(piece);
                from = found + piece.size();
            }
            if (elision == std::string_view::npos) break;
            rest.remove_prefix(elision + 3);
        }
    }
    return {};
}
