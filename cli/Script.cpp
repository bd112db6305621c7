#include "cli/Script.h"

#include <charconv>
#include <limits>
#include <utility>

#include "input/WholeNumber.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest) {
    // The word's closing blank stays in rest, which ParseLine relies on for type. An empty word
    // means that nothing but blanks was left.
    rest = TrimLeft(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// System commands are usually written in hexadecimal, so 0x... is accepted too.
std::string ReadSysCommand(std::string_view word, int64_t& value) {
    // A bare 0x has no digits after the prefix and goes on to the decimal reader.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        uint32_t read = 0;
        const char* last = word.data() + word.size();
        // from_chars accepts no 0x prefix, so reading starts after it. The 32-bit type sets the
        // limit: 0xFFFFFFFF fits, 0x100000000 is out of range.
        const auto [ptr, ec] = std::from_chars(word.data() + 2, last, read, 16);
        if (ec == std::errc::result_out_of_range)
            return Echo(word) + " is too large (at most 0xFFFFFFFF)";
        // Stopping short of the end means a stray character, as in 0x1G.
        if (ec != std::errc() || ptr != last) return Echo(word) + " is not a whole number";
        value = read;
        return {};
    }
    return ReadWholeNumber<int64_t>(word, 0, std::numeric_limits<uint32_t>::max(), value);
}

// What follows a command's name.
enum class Form {
    Numbers,       // `numbers` whole numbers
    IdThenText,    // type: an identifier, then the rest of the line
    NameThenText,  // field: an object name, then the rest of the line
    Name,          // press: one object name
    Rest,          // analysis-tab: the rest of the line, not empty
    Dump,          // dump: nothing, or the word analysis
};

struct Shape {
    std::string_view name;
    Command::Kind kind;
    Form form;
    int numbers = 0;  // Numbers: how many follow; -1: one or more
};

constexpr Shape kShapes[] = {
    {"seed", Command::Kind::Seed, Form::Numbers, 1},
    {"draws", Command::Kind::Draws, Form::Numbers, -1},
    {"tab", Command::Kind::Tab, Form::Numbers, 1},
    {"type", Command::Kind::Type, Form::IdThenText},
    {"click", Command::Kind::Click, Form::Numbers, 1},
    {"select", Command::Kind::Select, Form::Numbers, 2},
    {"slide", Command::Kind::Slide, Form::Numbers, 2},
    {"sys", Command::Kind::Sys, Form::Numbers, 1},
    {"dump", Command::Kind::Dump, Form::Dump},
    {"analysis", Command::Kind::Analysis, Form::Numbers, 0},
    {"analysis-tab", Command::Kind::AnalysisTab, Form::Rest},
    {"field", Command::Kind::Field, Form::NameThenText},
    {"press", Command::Kind::Press, Form::Name},
};

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

ParsedLine Invalid(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::string Amount(int numbers) {
    switch (numbers) {
        case -1:
            return "one or more numbers";
        case 0:
            return "nothing";
        case 1:
            return "one number";
        default:
            return std::to_string(numbers) + " numbers";
    }
}

// The text after the one blank that ends the word before it.
std::string RestAfterBlank(std::string_view rest) {
    if (!rest.empty()) rest.remove_prefix(1);
    return std::string(rest);
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string ReadNumber(Command::Kind kind, std::string_view word, int64_t& value) {
    switch (kind) {
        case Command::Kind::Seed:
            return ReadWholeNumber<int64_t>(word, 0, std::numeric_limits<uint32_t>::max(), value);
        case Command::Kind::Draws:
            // No caller draws below 0; the top of the range is the caller's.
            return ReadWholeNumber<int64_t>(word, 0, std::numeric_limits<int64_t>::max(), value);
        case Command::Kind::Sys:
            return ReadSysCommand(word, value);
        default:
            return ReadWholeNumber(word, kIntMin, kIntMax, value);
    }
}

ParsedLine ParseNumbers(const Shape& shape, Command command, std::string_view rest) {
    std::vector<std::string_view> words;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest))
        words.push_back(word);
    const int count = static_cast<int>(words.size());
    if (shape.numbers == -1 ? count == 0 : count != shape.numbers)
        return Invalid(std::string(shape.name) + " takes " + Amount(shape.numbers));
    for (const std::string_view word : words) {
        int64_t value = 0;
        if (std::string problem = ReadNumber(shape.kind, word, value); !problem.empty())
            return Invalid(problem);
        command.numbers.push_back(value);
    }
    return {command, {}};
}

ParsedLine ParseIdThenText(Command command, std::string_view rest) {
    const std::string_view id = NextWord(rest);
    int64_t value = 0;
    if (id.empty()) return Invalid("type needs an identifier");
    if (std::string problem = ReadWholeNumber(id, kIntMin, kIntMax, value); !problem.empty())
        return Invalid("bad identifier: " + problem);
    command.numbers.push_back(value);
    command.text = RestAfterBlank(rest);
    return {command, {}};
}

ParsedLine ParseNamed(const Shape& shape, Command command, std::string_view rest) {
    const std::string_view name = NextWord(rest);
    if (name.empty())
        return Invalid(std::string(shape.name) + " needs the name of a " +
                       (shape.form == Form::Name ? "button" : "field"));
    command.name = std::string(name);
    if (shape.form == Form::NameThenText) {
        command.text = RestAfterBlank(rest);
    } else if (!NextWord(rest).empty()) {
        return Invalid(std::string(shape.name) + " takes one name");
    }
    return {command, {}};
}

ParsedLine ParseRest(const Shape& shape, Command command, std::string_view rest) {
    command.text = std::string(TrimRight(TrimLeft(rest)));
    if (command.text.empty())
        return Invalid(std::string(shape.name) + " needs a tab: its index from 0 or its name");
    return {command, {}};
}

ParsedLine ParseDump(Command command, std::string_view rest) {
    const std::string_view what = NextWord(rest);
    if (what == "analysis") command.kind = Command::Kind::DumpAnalysis;
    if ((!what.empty() && what != "analysis") || !NextWord(rest).empty())
        return Invalid("dump takes nothing or the word analysis");
    return {command, {}};
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::string_view name = NextWord(rest);
    if (name.empty() || name.front() == '#') return {};

    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (s.name == name) shape = &s;
    if (!shape) return Invalid("unknown command " + Echo(name));

    Command command;
    command.kind = shape->kind;
    switch (shape->form) {
        case Form::Numbers:
            return ParseNumbers(*shape, std::move(command), rest);
        case Form::IdThenText:
            return ParseIdThenText(std::move(command), rest);
        case Form::NameThenText:
        case Form::Name:
            return ParseNamed(*shape, std::move(command), rest);
        case Form::Rest:
            return ParseRest(*shape, std::move(command), rest);
        case Form::Dump:
            return ParseDump(std::move(command), rest);
    }
    return Invalid("unknown command " + Echo(name));
}
