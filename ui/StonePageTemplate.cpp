#include "ui/StonePageTemplate.h"

namespace {

using enum ControlKind;

// The count and chance fields: read-only, centred, digits only, no border.
constexpr unsigned kCount = kReadOnly | kCentred | kDigitsOnly | kNoBorder;

// In template order, which is also the tab order.
constexpr ControlTemplate kControls[] = {
    {kNoId, Label, "활성도", 6, 6, 22, 8, kStyleNone},
    {IDC_STONE_APPLY, PushButton, "적용", 72, 3, 24, 14, kStyleNone},
    {IDC_STONE_SLOTS, Edit, "", 34, 4, 34, 14, kDigitsOnly},
    {kNoId, GroupBox, "옵션1", 0, 42, 168, 78, kStyleNone},
    {kNoId, GroupBox, "옵션2", 0, 126, 168, 72, kStyleNone},
    {kNoId, GroupBox, "옵션3", 0, 198, 168, 78, kStyleNone},
    {kNoId, Label, "활성도", 6, 67, 22, 8, kStyleNone},
    {IDC_SUCCESS1, Edit, "", 41, 66, 40, 14, kCount},
    {kNoId, Label, "남은 횟수", 6, 86, 31, 8, kStyleNone},
    {IDC_REMAINING1, Edit, "", 41, 85, 40, 14, kCount},
    {kNoId, Label, "활성도", 12, 151, 22, 8, kStyleNone},
    {IDC_SUCCESS2, Edit, "", 47, 151, 40, 14, kCount},
    {kNoId, Label, "남은 횟수", 12, 171, 31, 8, kStyleNone},
    {IDC_REMAINING2, Edit, "", 47, 169, 40, 14, kCount},
    {kNoId, Label, "활성도", 6, 223, 22, 8, kStyleNone},
    {IDC_SUCCESS3, Edit, "", 41, 223, 40, 14, kCount},
    {kNoId, Label, "남은 횟수", 6, 243, 31, 8, kStyleNone},
    {IDC_REMAINING3, Edit, "", 41, 241, 40, 14, kCount},
    {IDC_FACET1, PushButton, "강화", 102, 60, 50, 42, kDisabled},
    {IDC_FACET2, PushButton, "강화", 102, 144, 50, 42, kDisabled},
    {IDC_FACET3, PushButton, "강화", 102, 216, 50, 42, kDisabled},
    {kNoId, Label, "성공 확률", 36, 30, 31, 8, kStyleNone},
    {IDC_STONE_RATE, Edit, "", 71, 29, 34, 14, kCount},
    {IDC_STONE_LOG, Edit, "", 174, 0, 150, 282, kMultiLine | kReadOnly | kVScroll},
    {IDC_STONE_RESET, PushButton, "초기화", 114, 6, 42, 30, kStyleNone},
};

}  // namespace

// A hidden child page, 417 x 286 units.
const DialogTemplate kStonePageTemplate = {
    IDD_STONE_PAGE, nullptr, 417, 286, "굴림", 9, false, false, kControls,
};
