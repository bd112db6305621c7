#pragma once

#include <string>
#include <system_error>

// The system's reason for a failed file operation in Korean, followed by the
// system's own words, which are English and stay the ground truth; the
// system's words alone for a reason without a Korean wording.
std::string KoreanSystemError(const std::error_code& error);
