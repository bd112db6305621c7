#include "input/SaveRefusal.h"

#include "input/Echo.h"
#include "input/SystemErrorText.h"

std::string ToolWording(const SaveRefusal& refusal) {
    switch (refusal.fault) {
        case SaveFault::None:
            return {};
        case SaveFault::NameNotUtf8:
            return "the name is not UTF-8 text";
        case SaveFault::Folder:
            return "it is a folder";
        case SaveFault::NoNewFiles:
            return "the folder " + EchoPath(refusal.folder) + " takes no new files (" +
                   refusal.error.message() + ")";
        case SaveFault::Uncreatable:
        case SaveFault::Unreplaceable:
            return refusal.error.message();
        case SaveFault::WriteFailed:
            return refusal.error ? refusal.error.message() : "the write failed";
    }
    return {};
}

std::string WindowWording(const SaveRefusal& refusal) {
    const std::string file = EchoPath(refusal.file) + ": ";
    const std::string folder = EchoPath(refusal.folder);
    const std::string because = refusal.error ? ": " + KoreanSystemError(refusal.error) : "";
    switch (refusal.fault) {
        case SaveFault::None:
            return {};
        case SaveFault::NameNotUtf8:
            return file + "파일 이름이 UTF-8 텍스트가 아닙니다.";
        case SaveFault::Folder:
            return file + "파일이 아니라 폴더입니다.";
        case SaveFault::NoNewFiles:
            return file + folder + " 폴더에는 새 파일을 만들 수 없습니다 (" +
                   refusal.error.message() + ").";
        case SaveFault::Uncreatable:
            return file + folder + " 폴더에 파일을 만들 수 없습니다" + because + ".";
        case SaveFault::WriteFailed:
            return file + "파일을 끝까지 쓰지 못해 이전 파일을 그대로 두었습니다" + because + ".";
        case SaveFault::Unreplaceable:
            return file + "새로 쓴 내용으로 파일을 바꾸지 못해 이전 파일을 그대로 두었습니다" +
                   because + ".";
    }
    return {};
}
