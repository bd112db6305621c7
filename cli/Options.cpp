/*
 * Splits an argument at its first '=' and tells options from operands, on which ParseCommandLine
 * builds its reading.
 */
#include "cli/Options.h"

OptionWord SplitOptionWord(std::string_view arg) {
    const std::size_t equals = arg.find('=');
    if (equals == std::string_view::npos) return {arg, {}, false};
    return {arg.substr(0, equals), arg.substr(equals + 1), true};
}

bool LooksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}
