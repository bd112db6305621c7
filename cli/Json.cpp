/*
 * Builds JSON by appending to one string. Values, keys and openers first pass through BeforeValue,
 * which places commas from two pieces of state: whether a key was just written, and whether each
 * open container has a member yet. Those flags and the pending closing characters are stacks that
 * grow and shrink together. Callers must pair each opening with a Close and put a Key before each
 * value in an object.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Where char is signed, bytes of multi-byte UTF-8 are negative; the cast keeps
                // them out of this branch, so they pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(double value) {
    // Whole numbers without an exponent, as the convention promises, up to
    // where the digits would run on.
    constexpr double kWholeDigitsEnd = 1e21;
    char text[32];
    const bool whole = std::trunc(value) == value && std::fabs(value) < kWholeDigitsEnd;
    // Fixed form writes 100000 where the shortest form could give 1e+05. Below the limit it needs
    // at most 21 digits and a sign, which fits the buffer.
    const char* end =
        whole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr
              : std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars adds no terminating null, so the end pointer sets the length.
    return std::string(static_cast<const char*>(text), end);
}

JsonWriter& JsonWriter::Open() {
    return OpenWith('{', '}');
}

JsonWriter& JsonWriter::OpenArray() {
    return OpenWith('[', ']');
}

JsonWriter& JsonWriter::OpenWith(char opener, char closer) {
    BeforeValue();
    m_text += opener;
    m_closers += closer;
    m_hasMember.push_back(false);
    return *this;
}

// Needs an open container, since back() on an empty string is undefined.
JsonWriter& JsonWriter::Close() {
    m_text += m_closers.back();
    m_closers.pop_back();
    m_hasMember.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    m_text += JsonString(key);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    return Raw(JsonString(text));
}

JsonWriter& JsonWriter::Number(double value) {
    return Raw(JsonNumber(value));
}

JsonWriter& JsonWriter::Bracket(double low, double high) {
    return Open().Key("low").Number(low).Key("high").Number(high).Close();
}

// The text goes in unescaped, so it must already be valid JSON.
JsonWriter& JsonWriter::Raw(std::string_view text) {
    BeforeValue();
    m_text += text;
    return *this;
}

// A key's value follows it directly; anything else after a sibling takes a comma.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // A top-level value has no siblings to separate.
    if (m_hasMember.empty()) return;
    if (m_hasMember.back()) m_text += ',';
    m_hasMember.back() = true;
}
