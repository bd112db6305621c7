#pragma once

#include <string>

#include "stone/StoneTypes.h"

// Why the advisor refuses a question, one wording per refusal: the tool's in
// English, the window's in Korean, side by side so that neither lacks one.
struct StoneRefusal {
    std::string m_strTool;
    std::string m_strWindow;  // UTF-8
};

// The wording of error; both texts are empty for StoneAdviceError::None.
StoneRefusal StoneRefusalOf(StoneAdviceError error);
