#include "input/InputRefusal.h"

#include "input/Echo.h"
#include "input/PriceFile.h"
#include "input/SystemErrorText.h"

namespace {

// The file as a whole; an empty name is shown as such, not as nothing.
std::string FileShown(const InputRefusal& refusal) {
    return refusal.file.empty() ? "''" : EchoPath(refusal.file);
}

std::string ToolNumberFault(const InputRefusal& refusal) {
    return WholeNumberProblem(refusal.number, refusal.text, std::to_string(refusal.bound));
}

std::string KoreanNumberFault(const InputRefusal& refusal) {
    const std::string bound = std::to_string(refusal.bound);
    switch (refusal.number) {
        case WholeNumberFault::None:
            break;
        case WholeNumberFault::NotWhole:
            return "정수가 아닙니다: " + Echo(refusal.text);
        case WholeNumberFault::TooLarge:
            return "너무 큽니다: " + Echo(refusal.text) + " (최대 " + bound + ")";
        case WholeNumberFault::TooSmall:
            return "너무 작습니다: " + Echo(refusal.text) + " (최소 " + bound + ")";
    }
    return {};
}

}  // namespace

std::string ToolWording(const InputRefusal& refusal) {
    const std::string cannot = "cannot read " + FileShown(refusal);
    const std::string where =
        refusal.line > 0 ? EchoPath(refusal.file) + ":" + std::to_string(refusal.line) + ": " : "";
    switch (refusal.fault) {
        case InputFault::None:
            return {};
        case InputFault::NameNotUtf8:
            return cannot + ": the name is not UTF-8 text";
        case InputFault::Missing:
            return cannot + ": no such file";
        case InputFault::Folder:
            return cannot + ": it is a folder";
        case InputFault::Unopenable:
            return cannot + (refusal.error ? ": " + refusal.error.message() : "");
        case InputFault::ReadFailed:
            return cannot + ": the read failed";
        case InputFault::NoAssignment:
        case InputFault::NoCount:
            return where + "expected KEY=N, got " + Echo(refusal.text);
        case InputFault::UnknownPrice:
            return where + "unknown price " + Echo(refusal.text);
        case InputFault::BadPrice:
            return where + "the price of " + refusal.key + ": " + ToolNumberFault(refusal);
        case InputFault::UnknownStock:
            return where + "unknown key " + Echo(refusal.text) +
                   " (a price's key, gold, piece or solar)";
        case InputFault::BadSetLine:
            return where + refusal.key + " " + refusal.detail;
        case InputFault::BadCount:
            return where + "the count of " + refusal.key + ": " + ToolNumberFault(refusal);
        case InputFault::BadGold:
            return where + "the gold owned: " + ToolNumberFault(refusal);
        case InputFault::NotUtf8:
            return where + "not UTF-8 text: " + Echo(refusal.text);
        case InputFault::Utf16:
            return FileShown(refusal) +
                   ": not UTF-8 text but UTF-16, by its byte-order mark; save it as UTF-8";
        case InputFault::NulBytes:
            return where + "not UTF-8 text: it holds NUL bytes, as UTF-16 does; save it as UTF-8";
    }
    return {};
}

std::string WindowWording(const InputRefusal& refusal) {
    const std::string file = FileShown(refusal) + ": ";
    const std::string where =
        refusal.line > 0 ? EchoPath(refusal.file) + " " + std::to_string(refusal.line) + "번째 줄: "
                         : "";
    constexpr const char* kSaveAsUtf8 = " UTF-8로 저장한 파일을 불러오세요.";
    switch (refusal.fault) {
        case InputFault::None:
            return {};
        case InputFault::NameNotUtf8:
            return file + "파일 이름이 UTF-8 텍스트가 아닙니다.";
        case InputFault::Missing:
            return file + "파일이 없습니다.";
        case InputFault::Folder:
            return file + "파일이 아니라 폴더입니다.";
        case InputFault::Unopenable:
            return file + "파일을 열 수 없습니다" +
                   (refusal.error ? ": " + KoreanSystemError(refusal.error) : "") + ".";
        case InputFault::ReadFailed:
            return file + "파일을 읽다가 실패했습니다.";
        case InputFault::NoAssignment:
            return where + "'이름=가격' 형식이 아닙니다: " + Echo(refusal.text);
        case InputFault::UnknownPrice:
            return where + "알 수 없는 가격 이름입니다: " + Echo(refusal.text);
        case InputFault::BadPrice:
            return where + "\"" + kPriceKeys[refusal.price].label + "\" 가격이 " +
                   KoreanNumberFault(refusal);
        case InputFault::NoCount:
            return where + "'이름=수량' 형식이 아닙니다: " + Echo(refusal.text);
        case InputFault::UnknownStock:
            return where + "알 수 없는 재료 이름입니다: " + Echo(refusal.text) +
                   " (가격 이름, gold, piece 또는 solar)";
        case InputFault::BadSetLine:
            return where + "세트의 " + refusal.key + " 줄을 읽을 수 없습니다: " + refusal.detail;
        case InputFault::BadCount:
            return where + "\"" + kPriceKeys[refusal.price].label + "\" 보유 수량이 " +
                   KoreanNumberFault(refusal);
        case InputFault::BadGold:
            return where + "보유 골드가 " + KoreanNumberFault(refusal);
        case InputFault::NotUtf8:
            return where + "UTF-8 텍스트가 아닙니다: " + Echo(refusal.text) + "." + kSaveAsUtf8;
        case InputFault::Utf16:
            return file + "UTF-8이 아니라 UTF-16으로 저장된 파일입니다." + kSaveAsUtf8;
        case InputFault::NulBytes:
            return where +
                   "UTF-8 텍스트가 아닙니다: NUL 바이트가 있습니다 (UTF-16으로 저장된 파일일 수 "
                   "있습니다)." +
                   kSaveAsUtf8;
    }
    return {};
}
