#pragma once

#include <string>
#include <system_error>

// Why a file the user names could not be written whole.
enum class SaveFault {
    None,
    NameNotUtf8,    // the name cannot name a file
    Folder,         // the name is a folder's
    NoNewFiles,     // the folder is there and takes no new file (as /proc)
    Uncreatable,    // no new file could be made in the folder; error says why
    WriteFailed,    // the bytes did not all reach the disk; error says why, when known
    Unreplaceable,  // the new file could not take the old one's place
};

// A refused save, as data, so that each wording is made from the same rule.
struct SaveRefusal {
    SaveFault fault = SaveFault::None;
    std::string file;       // the file's name as given, UTF-8
    std::string folder;     // the folder a new file could not be made in, UTF-8
    std::error_code error;  // the system's reason

    explicit operator bool() const { return fault != SaveFault::None; }
};

// The reason alone in English, for a caller that names the file itself;
// empty for no refusal.
std::string ToolWording(const SaveRefusal& refusal);

// The file and the reason in Korean (UTF-8), for the window.
std::string WindowWording(const SaveRefusal& refusal);
