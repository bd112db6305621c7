#include "input/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "input/Echo.h"
#include "input/Utf8Path.h"

std::string OpenInputFile(const std::string& path, std::ifstream& file) {
    // An empty name is shown as such, not as nothing.
    const std::string shown = path.empty() ? "''" : EchoPath(path);
    const std::optional<std::filesystem::path> name = PathFromUtf8(path);
    if (!name) return "cannot read " + shown + ": the name is not UTF-8 text";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*name, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return "cannot read " + shown + ": no such file";
    // A folder opens as a stream that reads nothing, which would pass for an empty file.
    if (status.type() == std::filesystem::file_type::directory)
        return "cannot read " + shown + ": it is a folder";
    errno = 0;
    file.open(*name, std::ios::binary);
    if (!file)
        return "cannot read " + shown + (errno ? ": " + std::string(std::strerror(errno)) : "");
    return {};
}

std::string ReadError(const std::string& path, const std::ifstream& file) {
    if (!file.bad()) return {};
    return "cannot read " + EchoPath(path) + ": the read failed";
}
