#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// A whole number typed into a field of the set's tab: plain or in digit
// groups, from lo to hi; else the refusal, in Korean, naming the field.
struct FieldNumber {
    std::optional<int64_t> value;
    QString refusal;
};
FieldNumber ReadFieldNumber(const QString& text, const QString& field, int64_t lo, int64_t hi);
