#include <windows.h>

#include <iostream>
#include <string>
#include <type_traits>

#include "cli/PlayCommand.h"
#include "cli/WindowCommands.h"

namespace {

using Entry = decltype(&RunPlay);
static_assert(std::is_same_v<Entry, decltype(&RunShot)>);

// The window's library in the tool's own folder, by its full path, so that no
// other folder is searched for it; the Qt libraries it needs are then found
// as any program's are.
HMODULE LoadWindowLibrary() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size())
        path.resize(path.size() * 2);
    if (length == 0) return nullptr;
    path.resize(length);
    path.erase(path.find_last_of(L'\\') + 1);
    path += L"" VELMORA_WINDOW_LIBRARY;
    return LoadLibraryW(path.c_str());
}

// The library's ENTRY run on the arguments; 1 when it cannot be loaded. It
// stays loaded until the tool ends.
int RunLoaded(const char* command, const char* entry, std::span<const std::string> args) {
    Entry run = nullptr;
    if (HMODULE library = LoadWindowLibrary())
        run = reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(library, entry)));
    if (!run) {
        std::cerr << "velmora " << command << ": cannot load " << VELMORA_WINDOW_LIBRARY
                  << " from the tool's folder (Windows error " << GetLastError() << ")\n";
        return 1;
    }
    return run(args);
}

}  // namespace

int RunWindowPlay(std::span<const std::string> args) {
    return RunLoaded("play", "RunPlay", args);
}

int RunWindowShot(std::span<const std::string> args) {
    return RunLoaded("shot", "RunShot", args);
}
