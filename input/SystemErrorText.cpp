#include "input/SystemErrorText.h"

#include <utility>

namespace {

// The reasons a price file's reading or writing meets.
constexpr std::pair<std::errc, const char*> kKorean[] = {
    {std::errc::permission_denied, "권한이 없습니다"},
    {std::errc::operation_not_permitted, "권한이 없습니다"},
    {std::errc::read_only_file_system, "읽기 전용 파일 시스템입니다"},
    {std::errc::no_space_on_device, "디스크에 남은 공간이 없습니다"},
    {std::errc::file_too_large, "파일이 너무 큽니다"},
    {std::errc::no_such_file_or_directory, "그런 파일이나 폴더가 없습니다"},
    {std::errc::not_a_directory, "경로 중간에 폴더가 아닌 것이 있습니다"},
    {std::errc::is_a_directory, "폴더입니다"},
    {std::errc::filename_too_long, "이름이 너무 깁니다"},
    {std::errc::too_many_symbolic_link_levels, "링크가 너무 여러 번 이어집니다"},
    {std::errc::file_exists, "같은 이름의 파일이 이미 있습니다"},
    {std::errc::device_or_resource_busy, "사용 중입니다"},
    {std::errc::too_many_files_open, "열린 파일이 너무 많습니다"},
    {std::errc::io_error, "입출력 오류가 났습니다"},
};

}  // namespace

std::string KoreanSystemError(const std::error_code& error) {
    for (const auto& [reason, korean] : kKorean)
        if (error == reason) return std::string(korean) + " (" + error.message() + ")";
    return error.message();
}
