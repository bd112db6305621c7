#pragma once

#include "dialog/DialogTemplate.h"

// Dialog 131, the ability-stone page.
namespace StoneId {
inline constexpr int kSlots = 1000;
inline constexpr int kStoneRate = 1001;
inline constexpr int kFacet1 = 1015;
inline constexpr int kFacet2 = 1016;
inline constexpr int kFacet3 = 1017;
inline constexpr int kApply = 1035;
inline constexpr int kReset = 1036;
inline constexpr int kSuccess1 = 1037;
inline constexpr int kRemaining1 = 1038;
inline constexpr int kSuccess2 = 1039;
inline constexpr int kRemaining2 = 1040;
inline constexpr int kSuccess3 = 1041;
inline constexpr int kRemaining3 = 1042;
inline constexpr int kStoneLog = 1043;
}  // namespace StoneId

namespace StoneTemplateRows {
using K = ControlKind;
// The count and chance fields: read-only, centred, digits only, no border.
inline constexpr unsigned kCount = kReadOnly | kCentred | kDigitsOnly | kNoBorder;

inline constexpr ControlTemplate kControls[] = {
    {kNoId, K::Label, "활성도", 6, 6, 22, 8, kStyleNone},
    {StoneId::kApply, K::PushButton, "적용", 72, 3, 24, 14, kStyleNone},
    {StoneId::kSlots, K::Edit, "", 34, 4, 34, 14, kDigitsOnly},
    {kNoId, K::GroupBox, "옵션1", 0, 42, 168, 78, kStyleNone},
    {kNoId, K::GroupBox, "옵션2", 0, 126, 168, 72, kStyleNone},
    {kNoId, K::GroupBox, "옵션3", 0, 198, 168, 78, kStyleNone},
    {kNoId, K::Label, "활성도", 6, 67, 22, 8, kStyleNone},
    {StoneId::kSuccess1, K::Edit, "", 41, 66, 40, 14, kCount},
    {kNoId, K::Label, "남은 횟수", 6, 86, 31, 8, kStyleNone},
    {StoneId::kRemaining1, K::Edit, "", 41, 85, 40, 14, kCount},
    {kNoId, K::Label, "활성도", 12, 151, 22, 8, kStyleNone},
    {StoneId::kSuccess2, K::Edit, "", 47, 151, 40, 14, kCount},
    {kNoId, K::Label, "남은 횟수", 12, 171, 31, 8, kStyleNone},
    {StoneId::kRemaining2, K::Edit, "", 47, 169, 40, 14, kCount},
    {kNoId, K::Label, "활성도", 6, 223, 22, 8, kStyleNone},
    {StoneId::kSuccess3, K::Edit, "", 41, 223, 40, 14, kCount},
    {kNoId, K::Label, "남은 횟수", 6, 243, 31, 8, kStyleNone},
    {StoneId::kRemaining3, K::Edit, "", 41, 241, 40, 14, kCount},
    {StoneId::kFacet1, K::PushButton, "강화", 102, 60, 50, 42, kDisabled},
    {StoneId::kFacet2, K::PushButton, "강화", 102, 144, 50, 42, kDisabled},
    {StoneId::kFacet3, K::PushButton, "강화", 102, 216, 50, 42, kDisabled},
    {kNoId, K::Label, "성공 확률", 36, 30, 31, 8, kStyleNone},
    {StoneId::kStoneRate, K::Edit, "", 71, 29, 34, 14, kCount},
    {StoneId::kStoneLog, K::Edit, "", 174, 0, 150, 282, kMultiLine | kReadOnly | kVScroll},
    {StoneId::kReset, K::PushButton, "초기화", 114, 6, 42, 30, kStyleNone},
};
}  // namespace StoneTemplateRows

// A hidden child page, 417 x 286 units.
inline constexpr DialogTemplate kStonePageTemplate = {
    131, nullptr, 417, 286, "굴림", 9, false, false, StoneTemplateRows::kControls,
};
