#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "input/InputRefusal.h"

// A file's text, the refusal it meets, and that refusal in the tool's
// English and the window's Korean.
struct RefusalCase {
    std::string file;
    InputFault fault;
    int line;
    std::string tool;
    std::string window;
};

inline const std::string kSaveAsUtf8 = " UTF-8로 저장한 파일을 불러오세요.";

// Each case's text read by take(text), which returns its refusal.
template <typename Take>
void ExpectEachRefusal(std::span<const RefusalCase> cases, Take take) {
    for (const RefusalCase& c : cases) {
        const InputRefusal refusal = take(c.file);
        EXPECT_EQ(refusal.fault, c.fault) << c.tool;
        EXPECT_EQ(refusal.line, c.line) << c.tool;
        EXPECT_EQ(ToolWording(refusal), c.tool);
        EXPECT_EQ(WindowWording(refusal), c.window);
    }
}
