#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "input/WholeNumber.h"

// What is wrong with an input file the user names, or a price or an owned
// count the user gives.
enum class InputFault {
    None,
    NameNotUtf8,   // the file's name cannot name a file
    Missing,       // no file has that name
    Folder,        // the name is a folder's
    Unopenable,    // error says why, when the system did
    ReadFailed,    // the file opened and a read of it failed
    NoAssignment,  // text is not KEY=N
    UnknownPrice,  // text is a key no price has
    BadPrice,      // text is the value given to a price, number says why
    NotUtf8,       // text is the line
    Utf16,         // the file starts with UTF-16's byte-order mark
    NulBytes,      // the line holds NUL bytes, as UTF-16 does
    NoCount,       // text is not KEY=N, where a count is given
    UnknownStock,  // text is a key that is neither a price's nor the gold's
    BadCount,      // text is the count given of a material, number says why
    BadGold,       // text is the gold owned, number says why
    BadSetLine,    // key is piece or solar, text its value, detail why in English
};

// Why an input is refused, as data, so that the tool words it in English
// and the window in Korean from the same rule.
struct InputRefusal {
    InputFault fault = InputFault::None;
    std::string file;  // the file's name as given, UTF-8
    int line = 0;      // the line at fault, from 1; 0 when no line is
    std::string text;  // what the user wrote that is at fault
    // For a price's value or a count: the key as written, the price's index
    // in kPriceKeys, why the value is no price or count, and the limit it
    // passes when it is too large or too small.
    std::string key;
    std::size_t price = 0;
    WholeNumberFault number = WholeNumberFault::None;
    int64_t bound = 0;
    std::string detail;     // a set line's problem, as its own reader words it
    std::error_code error;  // the system's reason, when it gave one

    explicit operator bool() const { return fault != InputFault::None; }
};

// The tool's wording, in English: the file, its line and what is wrong;
// empty for no refusal.
std::string ToolWording(const InputRefusal& refusal);

// The window's wording of the same, in Korean (UTF-8).
std::string WindowWording(const InputRefusal& refusal);
