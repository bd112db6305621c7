#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A JSON string literal for UTF-8 text: quotes, backslashes and control
// characters are escaped, everything else passes through as it is.
std::string JsonString(std::string_view text);

// The shortest decimal that reads back as the same double. Infinities and
// NaN have no JSON form; the tool never has one to print.
std::string JsonNumber(double value);

// Writes one JSON value without spaces, in the order the calls come: the
// caller owns the key order, the writer the commas, escaping and numbers.
//   JsonWriter json;
//   json.Open().Key("tab").Int(0).Key("messages").OpenArray().Close().Close();
class JsonWriter {
public:
    JsonWriter& Open();  // {
    JsonWriter& OpenArray();
    JsonWriter& Close();  // } or ], whichever is open
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view text);
    JsonWriter& Number(double value);
    JsonWriter& Int(std::integral auto value) { return Raw(std::to_string(value)); }
    JsonWriter& Bool(bool value) { return Raw(value ? "true" : "false"); }
    JsonWriter& Null() { return Raw("null"); }
    // A figure known only to lie between low and high: {"low":L,"high":H}.
    JsonWriter& Bracket(std::integral auto low, std::integral auto high) {
        return Open().Key("low").Int(low).Key("high").Int(high).Close();
    }
    JsonWriter& Bracket(double low, double high);

    const std::string& Text() const { return m_text; }

private:
    JsonWriter& Raw(std::string_view text);
    void BeforeValue();

    JsonWriter& OpenWith(char opener, char closer);

    std::string m_text;
    // Per open object or array, innermost last: its closing bracket, and
    // whether it has a member yet.
    std::string m_closers;
    std::vector<bool> m_hasMember;
    bool m_afterKey = false;
};
