/*
 * Parses one script line into a Command, or says why it is invalid. ParseLine looks up the first
 * word in kShapes, checks how many numbers follow and reads each within the range for its kind;
 * type leaves this path early because its text is kept as written. Words are views into the
 * caller's line, and only the finished numbers and text are copied out.
 */
#include "cli/Script.h"

#include <charconv>
#include <limits>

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

struct Shape {
    std::string_view name;
    Command::Kind kind;
    int numbers;  // how many numbers follow; -1: one or more
};

// A new command needs a row here and a case in Player. Unless it also gets a case in ParseLine's
// switch, its numbers are held to the 32-bit range.
constexpr Shape kShapes[] = {
    {"seed", Command::Kind::Seed, 1},   {"draws", Command::Kind::Draws, -1},
    {"tab", Command::Kind::Tab, 1},     {"type", Command::Kind::Type, 1},
    {"click", Command::Kind::Click, 1}, {"select", Command::Kind::Select, 2},
    {"slide", Command::Kind::Slide, 2}, {"sys", Command::Kind::Sys, 1},
    {"dump", Command::Kind::Dump, 0},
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
            return "no numbers";
        case 1:
            return "one number";
        default:
            return std::to_string(numbers) + " numbers";
    }
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    // Lines from a file with CRLF endings may still carry the '\r', which would otherwise end up
    // in the last word or in the typed text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::string_view name = NextWord(rest);
    // Neither a command nor an error is set here, so a caller must look at both. A # starts a
    // comment only as the line's first word: `dump # now` is refused for its extra words.
    if (name.empty() || name.front() == '#') return {};

    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (s.name == name) shape = &s;
    if (!shape) return Invalid("unknown command " + Echo(name));

    Command command;
    command.kind = shape->kind;
    if (shape->kind == Command::Kind::Type) {
        const std::string_view id = NextWord(rest);
        int64_t value = 0;
        if (id.empty()) return Invalid("type needs an identifier");
        if (std::string problem = ReadWholeNumber(id, kIntMin, kIntMax, value); !problem.empty())
            return Invalid("bad identifier: " + problem);
        command.numbers.push_back(value);
        // The text starts after the one blank that ends the identifier.
        if (!rest.empty()) rest.remove_prefix(1);
        // Further blanks belong to the text: with two blanks after the 12, `type 12  ab` types one
        // blank and ab. `type 12` gives an empty text.
        command.text = std::string(rest);
        return {command, {}};
    }

    std::vector<std::string_view> words;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest))
        words.push_back(word);
    const int count = static_cast<int>(words.size());
    // With -1 any count but zero will do, so `draws` alone is refused; otherwise the count must
    // match, and `select 5` fails for want of a second number.
    if (shape->numbers == -1 ? count == 0 : count != shape->numbers)
        return Invalid(std::string(name) + " takes " + Amount(shape->numbers));

    for (const std::string_view word : words) {
        int64_t value = 0;
        std::string problem;
        switch (shape->kind) {
            case Command::Kind::Seed:
                problem =
                    ReadWholeNumber<int64_t>(word, 0, std::numeric_limits<uint32_t>::max(), value);
                break;
            case Command::Kind::Draws:
                // No caller draws below 0; the top of the range is the caller's.
                problem =
                    ReadWholeNumber<int64_t>(word, 0, std::numeric_limits<int64_t>::max(), value);
                break;
            case Command::Kind::Sys:
                problem = ReadSysCommand(word, value);
                break;
            default:
                // Player narrows these numbers to int, so the 32-bit limits keep its casts exact.
                problem = ReadWholeNumber(word, kIntMin, kIntMax, value);
        }
        if (!problem.empty()) return Invalid(problem);
        command.numbers.push_back(value);
    }
    return {command, {}};
}
