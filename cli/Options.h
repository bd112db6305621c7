#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/Echo.h"

// One option of a subcommand's table. apply reads the value (empty for an
// option that takes none) into the command's own target and returns the
// problem, or nothing.
template <class Target>
struct Option {
    std::string_view name;  // with its dashes: "--level"
    bool takesValue;
    bool repeatable;  // given again, it adds to what it gave before
    std::string (*apply)(std::string_view value, Target& target);
};

// The parts of one argument: "--name=value" splits at the first '='.
struct OptionWord {
    std::string_view name;
    std::string_view value;
    bool hasValue = false;
};
OptionWord SplitOptionWord(std::string_view arg);

// Whether arg is written as an option rather than an operand ("-" alone,
// standard input, is an operand).
bool LooksLikeOption(std::string_view arg);

// Reads the arguments after a subcommand's name against its table: "--name
// VALUE" and "--name=VALUE" alike, "--" ends the options. Operands go to
// operands, or are refused when it is null. An unknown option, a missing or
// unexpected value, and a second use of an option that is not repeatable are
// refused by name. Returns the problem, or nothing.
template <class Target>
std::string ParseCommandLine(std::span<const std::string> args,
                             std::span<const Option<Target>> options, Target& target,
                             std::vector<std::string>* operands) {
    std::set<std::string_view> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            if (!operands) return "unexpected argument " + Echo(arg);
            operands->push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        OptionWord word = SplitOptionWord(arg);
        const Option<Target>* option = nullptr;
        for (const Option<Target>& candidate : options)
            if (candidate.name == word.name) option = &candidate;
        if (!option) return "unknown option " + Echo(word.name, false);
        if (!given.insert(option->name).second && !option->repeatable)
            return std::string(option->name) + " is given twice";
        if (!option->takesValue && word.hasValue)
            return std::string(option->name) + " takes no value";
        if (option->takesValue && !word.hasValue) {
            if (i + 1 == args.size()) return std::string(option->name) + " needs a value";
            word.value = args[++i];
        }
        if (std::string problem = option->apply(word.value, target); !problem.empty())
            return problem;
    }
    return {};
}
