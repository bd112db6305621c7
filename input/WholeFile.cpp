#include "input/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "input/Utf8Path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code SystemError(int error) {
    return error ? std::error_code(error, std::generic_category()) : std::error_code();
}

// Why no new file could be made in folder. A folder that is there and still
// answers that nothing is, as /proc does, takes no new files at all.
SaveRefusal Uncreatable(const std::string& path, const fs::path& folder, int error) {
    std::error_code ignored;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    const bool there = error == ENOENT && fs::is_directory(where, ignored);
    return {there ? SaveFault::NoNewFiles : SaveFault::Uncreatable, path, Utf8FromPath(where),
            SystemError(error)};
}

// A file created afresh for writing, or nothing (errno says why) when it
// exists or cannot be made. Windows' C runtime has no "x" mode in fopen, but
// its open has the same exclusive creation, under a wide name.
std::FILE* CreateNew(const fs::path& path) {
#ifdef _WIN32
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "wb");
    if (!file) _close(descriptor);
    return file;
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

// Flushes the file to the disk and closes it; whether both went well.
bool FlushAndClose(std::FILE* file) {
    bool good = std::fflush(file) == 0;
#ifdef _WIN32
    good = good && _commit(_fileno(file)) == 0;
#else
    good = good && fsync(fileno(file)) == 0;
#endif
    const int error = errno;
    good = std::fclose(file) == 0 && good;
    if (!good && errno == 0) errno = error;
    return good;
}

}  // namespace

SaveRefusal WriteWholeFile(const std::string& path, std::string_view bytes) {
    const auto refuse = [&path](SaveFault fault, int error = 0) {
        return SaveRefusal{fault, path, {}, SystemError(error)};
    };
    const std::optional<fs::path> name = PathFromUtf8(path);
    if (!name) return refuse(SaveFault::NameNotUtf8);
    std::error_code error;
    fs::path target = *name;
    // A link is followed, so that the file it names is the one replaced.
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        const fs::path resolved = fs::weakly_canonical(target, error);
        if (!error) target = resolved;
    }
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) return refuse(SaveFault::Folder);

    // Beside the target, so that the rename stays on one file system; created
    // afresh, never writing into a file that already exists.
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; !file && attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".saving-" + std::to_string(attempt);
        errno = 0;
        file = CreateNew(temporary);
        const int createError = errno;
        if (!file && createError != EEXIST)
            return Uncreatable(path, target.parent_path(), createError);
    }
    if (!file) return Uncreatable(path, target.parent_path(), EEXIST);
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (!FlushAndClose(file) || !written) {
        const int closeError = errno;
        fs::remove(temporary, error);
        return refuse(SaveFault::WriteFailed, writeError ? writeError : closeError);
    }
    if (fs::exists(status)) fs::permissions(temporary, status.permissions(), error);
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {SaveFault::Unreplaceable, path, {}, error};
    }
    return {};
}
