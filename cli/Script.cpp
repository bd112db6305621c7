#include "cli/Script.h"

#include <charconv>
#include <limits>

#include "cli/WholeNumber.h"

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
    rest = TrimLeft(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// A script may write a plus sign, as a user pasting a number might.
std::optional<int64_t> ParseInt(std::string_view word, int64_t lo, int64_t hi) {
    if (word.starts_with('+') && !word.starts_with("+-")) word.remove_prefix(1);
    const std::optional<int64_t> value = ParseWholeNumber<int64_t>(word);
    if (!value || *value < lo || *value > hi) return std::nullopt;
    return value;
}

// System commands are usually written in hexadecimal, so 0x... is accepted too.
std::optional<int64_t> ParseSysCommand(std::string_view word) {
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        uint32_t value = 0;
        const char* last = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data() + 2, last, value, 16);
        if (ec != std::errc() || ptr != last) return std::nullopt;
        return value;
    }
    return ParseInt(word, 0, std::numeric_limits<uint32_t>::max());
}

struct Shape {
    std::string_view name;
    Command::Kind kind;
    int numbers;  // how many numbers follow; -1: one or more
};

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

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::string_view name = NextWord(rest);
    if (name.empty() || name.front() == '#') return {};

    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (s.name == name) shape = &s;
    if (!shape) return Invalid("unknown command '" + std::string(name) + "'");

    Command command;
    command.kind = shape->kind;
    if (shape->kind == Command::Kind::Type) {
        const std::string_view id = NextWord(rest);
        const std::optional<int64_t> value = ParseInt(id, kIntMin, kIntMax);
        if (!value) return Invalid("bad identifier '" + std::string(id) + "'");
        command.numbers.push_back(*value);
        // The text starts after the one blank that ends the identifier.
        if (!rest.empty()) rest.remove_prefix(1);
        command.text = std::string(rest);
        return {command, {}};
    }

    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
        std::optional<int64_t> value;
        switch (shape->kind) {
            case Command::Kind::Seed:
                value = ParseInt(word, 0, std::numeric_limits<uint32_t>::max());
                break;
            case Command::Kind::Draws:
                value = ParseInt(word, std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<int64_t>::max());
                break;
            case Command::Kind::Sys:
                value = ParseSysCommand(word);
                break;
            default:
                value = ParseInt(word, kIntMin, kIntMax);
        }
        if (!value) return Invalid("bad number '" + std::string(word) + "'");
        command.numbers.push_back(*value);
    }

    const int count = static_cast<int>(command.numbers.size());
    if (shape->numbers == -1 ? count == 0 : count != shape->numbers)
        return Invalid(std::string("'").append(name) + "' takes " +
                       (shape->numbers == -1 ? std::string("one or more numbers")
                                             : std::to_string(shape->numbers) + " number(s)"));
    return {command, {}};
}
