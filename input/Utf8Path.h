#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file names users give travel as UTF-8 text, as Qt and the tool hand
// them over. On Windows the narrow file functions would read them in the
// ANSI code page instead, so every file the program opens by a given name is
// opened through this path. Nothing when the text cannot name a file there
// (on Windows, bytes that are not UTF-8).
std::optional<std::filesystem::path> PathFromUtf8(std::string_view utf8);

// The path as UTF-8 text, as the user is shown it.
std::string Utf8FromPath(const std::filesystem::path& path);
