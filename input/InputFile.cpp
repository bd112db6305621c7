#include "input/InputFile.h"

#include <cerrno>
#include <filesystem>

#include "input/Utf8Path.h"

InputRefusal OpenInput(const std::string& path, std::ifstream& file) {
    const auto refuse = [&path](InputFault fault, std::error_code error = {}) {
        InputRefusal refusal;
        refusal.fault = fault;
        refusal.file = path;
        refusal.error = error;
        return refusal;
    };
    const std::optional<std::filesystem::path> name = PathFromUtf8(path);
    if (!name) return refuse(InputFault::NameNotUtf8);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*name, error);
    if (status.type() == std::filesystem::file_type::not_found) return refuse(InputFault::Missing);
    // A folder opens as a stream that reads nothing, which would pass for an empty file.
    if (status.type() == std::filesystem::file_type::directory) return refuse(InputFault::Folder);
    errno = 0;
    file.open(*name, std::ios::binary);
    const int openError = errno;
    if (file) return {};
    return refuse(InputFault::Unopenable, openError
                                              ? std::error_code(openError, std::generic_category())
                                              : std::error_code());
}

InputRefusal ReadStopped(const std::string& path, const std::ifstream& file) {
    InputRefusal refusal;
    if (!file.bad()) return refusal;
    refusal.fault = InputFault::ReadFailed;
    refusal.file = path;
    return refusal;
}

InputRefusal ReadInput(const std::string& path,
                       const std::function<InputRefusal(std::istream& in)>& read) {
    std::ifstream file;
    if (InputRefusal refusal = OpenInput(path, file)) return refusal;
    if (InputRefusal refusal = read(file)) return refusal;
    return ReadStopped(path, file);
}

std::string OpenInputFile(const std::string& path, std::ifstream& file) {
    return ToolWording(OpenInput(path, file));
}

std::string ReadError(const std::string& path, const std::ifstream& file) {
    return ToolWording(ReadStopped(path, file));
}
