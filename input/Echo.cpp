/*
 * Turns arbitrary bytes into text fit for an error message and tells whether bytes are well-formed
 * UTF-8. Echo and EchoPath share one walk over the text and differ in quoting, backslash treatment
 * and length limit. That walk and IsUtf8 rely on the same helper to find where a multi-byte
 * character ends.
 */
#include "input/Echo.h"

#include <cstdio>

namespace {

// The length of the UTF-8 character text starts with, or 0 when its first
// byte does not start a well-formed one.
std::size_t Utf8Length(std::string_view text) {
    // Past the end this yields 0, which lies in no continuation range, so a character cut off by
    // the end of text counts as ill-formed.
    const auto byte = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        // ASCII lands here too: IsUtf8 tests for it beforehand, and Shown counts on the 0 to write
        // control characters as hex.
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

std::string Shown(std::string_view text, bool quoted, bool plainBackslash, std::size_t limit) {
    const char* const quote = quoted ? "'" : "";
    std::string out = quote;
    std::size_t shown = 0;
    std::size_t i = 0;
    // The limit counts characters while i counts bytes: a three-byte Hangul syllable or an escaped
    // byte is one step of shown.
    for (; i < text.size() && shown < limit; ++shown) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text.substr(i));
        // Doubling the backslash keeps a typed "\x41" distinct from an escaped byte.
        if ((c == '\\' && !plainBackslash) || (quoted && c == '\'')) {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (length > 0) {
            out += text.substr(i, length);
            i += length;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            ++i;
        }
    }
    out += quote;
    // Bytes remain only when the limit ended the loop: 100 letters show 80, then "... (100 bytes
    // in all)".
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace

std::string Echo(std::string_view text, bool quoted) {
    return Shown(text, quoted, false, kEchoedCharacters);
}

std::string EchoPath(std::string_view path) {
#ifdef _WIN32
    constexpr bool kBackslashSeparates = true;
#else
    constexpr bool kBackslashSeparates = false;
#endif
    // A character takes at least one byte, so a limit of path.size() never cuts the path.
    return Shown(path, false, kBackslashSeparates, path.size());
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : Utf8Length(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}
