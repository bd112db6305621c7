/*
 * Describes the main window and the About box as constant tables, each a list of controls wrapped
 * in a template.
 */
#include "ui/ShellTemplates.h"

namespace {

using enum ControlKind;

// The tab control takes 570 by 311 of the window's 570 by 312, so it all but fills it.
constexpr ControlTemplate kMainControls[] = {
    {IDC_TAB_PAGES, Tab, "", 0, 0, 570, 311, kNoTabStop},
};

constexpr ControlTemplate kAboutControls[] = {
    {kNoId, Icon, kIconResource, 14, 14, 21, 20, kStyleNone},
    {kNoId, Label, "Velmora_Simulator, 버전 1.0", 42, 14, 114, 8, kStyleNone},
    {kIdOk, PushButton, "확인", 113, 41, 50, 14, kDefaultButton},
};

}  // namespace

const DialogTemplate kMainTemplate = {
    IDD_MAIN, "Velmora Simulator - v2.00", 570, 312, "굴림", 9, true, true, kMainControls,
};

const DialogTemplate kAboutTemplate = {
    IDD_ABOUTBOX, "Velmora_Simulator 정보", 170, 62, "MS Shell Dlg", 9, true, false, kAboutControls,
};
