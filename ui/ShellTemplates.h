#pragma once

#include "dialog/DialogTemplate.h"
#include "ui/Version.h"

// The main window (dialog 102), the About box (dialog 100), the menu text of
// the About command (string 101) and the version texts.

inline constexpr int kIdTabPages = 1033;

// The system command of the About item; the low four bits are the platform's.
inline constexpr unsigned kIdmAboutBox = 0x0010;
inline constexpr unsigned kScClose = 0xF060;
inline constexpr const char* kAboutMenuText = "Velmora_Simulator 정보(&A)...";
inline constexpr const char* kCloseMenuText = "닫기(&C)";
// Our own command: the analysis window, after the About item.
inline constexpr unsigned kIdmAnalysis = 0x0020;
inline constexpr const char* kAnalysisMenuText = "확률 분석(&P)";

inline constexpr const char* kIconResource = ":/velmora/velmora-32.png";

namespace ShellTemplateRows {
using K = ControlKind;

inline constexpr ControlTemplate kMainControls[] = {
    {kIdTabPages, K::Tab, "", 0, 0, 570, 311, kNoTabStop},
};

inline constexpr ControlTemplate kAboutControls[] = {
    {kNoId, K::Icon, kIconResource, 14, 14, 21, 20, kStyleNone},
    {kNoId, K::Label, "Velmora_Simulator, 버전 1.0", 42, 14, 114, 8, kStyleNone},
    {kIdOk, K::PushButton, "확인", 113, 41, 50, 14, kDefaultButton},
};
}  // namespace ShellTemplateRows

inline constexpr DialogTemplate kMainTemplate = {
    102,  "Velmora Simulator - v2.00",      570, 312, "굴림", 9, true,
    true, ShellTemplateRows::kMainControls,
};

inline constexpr DialogTemplate kAboutTemplate = {
    100,   "Velmora_Simulator 정보",          170, 62, "MS Shell Dlg", 9, true,
    false, ShellTemplateRows::kAboutControls,
};
