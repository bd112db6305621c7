#pragma once

#include <string>
#include <string_view>

// Text the user gave, for an error message: printable UTF-8 as it is,
// control characters and bytes that are not UTF-8 as \xNN, quoted unless
// asked otherwise, and cut after kEchoedCharacters characters so that a
// runaway line stays readable.
inline constexpr std::size_t kEchoedCharacters = 80;
std::string Echo(std::string_view text, bool quoted = true);

// A file's path as Echo shows text, unquoted and whole (the system bounds
// its length); on Windows, where the backslash separates folders, it is
// shown as it is.
std::string EchoPath(std::string_view path);

// Whether text is well-formed UTF-8 throughout.
bool IsUtf8(std::string_view text);
