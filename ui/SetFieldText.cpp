#include "ui/SetFieldText.h"

#include <string>

#include "input/DigitGroups.h"
#include "input/WholeNumber.h"
#include "ui/AnalysisFormat.h"

FieldNumber ReadFieldNumber(const QString& text, const QString& field, int64_t lo, int64_t hi) {
    const QString typed = text.trimmed();
    std::string digits;
    int64_t value = 0;
    WholeNumberFault fault = WholeNumberFault::NotWhole;
    if (DropDigitGroups(typed.toStdString(), digits))
        fault = CheckWholeNumber(digits, lo, hi, value);
    switch (fault) {
        case WholeNumberFault::None:
            return {value, {}};
        case WholeNumberFault::TooLarge:
            return {std::nullopt, Utf8("%1 \"%2\": 너무 큽니다. %3 이하로 입력하세요.")
                                      .arg(field, typed, GroupedText(hi))};
        case WholeNumberFault::TooSmall:
            return {std::nullopt, Utf8("%1 \"%2\": 너무 작습니다. %3 이상으로 입력하세요.")
                                      .arg(field, typed, GroupedText(lo))};
        case WholeNumberFault::NotWhole:
            break;
    }
    return {std::nullopt, Utf8("%1 \"%2\": 읽을 수 없습니다. %3부터 %4까지의 정수로 입력하세요.")
                              .arg(field, typed, GroupedText(lo), GroupedText(hi))};
}
