/*
 * Lays out the reinforcement page as constant data: one row per control with its id, kind, text,
 * position, size and style flags, gathered into the template at the end. Labels and group boxes
 * carry kNoId, while the fields, trackbars, boxes and buttons have ids by which they can be told
 * apart. The rows do not follow the order seen on the page: the label of 야금술 comes after the first
 * two price fields, and the shard pouch price stands far below the other prices. Moving a row
 * therefore changes how the keyboard walks the page, even if its position stays the same.
 */
#include "ui/ReinforcePageTemplate.h"

namespace {

using enum ControlKind;

// Shared by the price fields. A row can add flags to it: the break stone field starts with
// kDisabled as well, while the great break stone field does not.
constexpr unsigned kPrice = kDigitsOnly;
// For figures that are shown in an ordinary bordered field but not typed: the solar counts, their
// costs per percent and the fields of the summary box.
constexpr unsigned kDisplay = kReadOnly;
// For figures that should read like plain text beside their label: the level, the artisan energy,
// the success chance, the attempt cost and the 노숨 tries. The level field adds kDigitsOnly to these
// flags.
constexpr unsigned kBareDisplay = kReadOnly | kCentred | kNoBorder;

// In template order, which is also the tab order.
constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "재화 가격", 6, 7, 147, 227, kStyleNone},
    {kNoId, Label, "수호석 결정(10개)", 12, 24, 66, 8, kStyleNone},
    {kNoId, Label, "파괴석 결정(10개)", 12, 42, 66, 8, kStyleNone},
    {kNoId, Label, "태양의 은총", 12, 60, 66, 8, kStyleNone},
    {kNoId, Label, "태양의 축복", 12, 78, 66, 8, kStyleNone},
    {kNoId, Label, "태양의 가호", 12, 96, 66, 8, kStyleNone},
    {IDC_PRICE_GUARDIAN_CRYSTAL, Edit, "", 81, 20, 66, 14, kPrice},
    {IDC_PRICE_DESTRUCTION_CRYSTAL, Edit, "", 81, 39, 65, 14, kPrice},
    {kNoId, Label, "야금술(+10%)", 12, 114, 66, 8, kStyleNone},
    {kNoId, Label, "재봉술(+10%)", 12, 132, 66, 8, kStyleNone},
    {IDC_PRICE_GRACE, Edit, "", 81, 57, 65, 14, kPrice},
    {IDC_PRICE_BLESSING, Edit, "", 81, 76, 65, 14, kPrice},
    {IDC_PRICE_PROTECTION, Edit, "", 81, 93, 65, 14, kPrice},
    {IDC_PRICE_METALLURGY, Edit, "", 81, 111, 65, 14, kPrice},
    {IDC_PRICE_TAILORING, Edit, "", 81, 128, 65, 14, kPrice},
    {kNoId, Label, "현재 강화수치", 168, 22, 53, 8, kStyleNone},
    {kNoId, Label, "태양의 은총", 160, 60, 44, 8, kStyleNone},
    {kNoId, Label, "태양의 축복", 160, 86, 44, 8, kStyleNone},
    {kNoId, Label, "태양의 가호", 160, 112, 44, 8, kStyleNone},
    {IDC_SLIDER_GRACE, Trackbar, "", 208, 57, 100, 15, kStyleNone},
    {IDC_SLIDER_BLESSING, Trackbar, "", 208, 83, 100, 15, kStyleNone},
    {IDC_SLIDER_PROTECTION, Trackbar, "", 208, 109, 100, 15, kStyleNone},
    {IDC_FIX_MAX, CheckBox, "보조재료 최댓값 고정", 286, 145, 84, 10, kStyleNone},
    {IDC_REINFORCE, PushButton, "강화", 174, 216, 50, 14, kStyleNone},
    {IDC_GRACE_COUNT, Edit, "", 316, 57, 40, 14, kDisplay},
    {IDC_BLESSING_COUNT, Edit, "", 316, 83, 40, 14, kDisplay},
    {IDC_PROTECTION_COUNT, Edit, "", 316, 109, 40, 14, kDisplay},
    {IDC_RESET, PushButton, "초기화", 174, 252, 50, 14, kStyleNone},
    {kNoId, Label, "강화 성공 확률", 159, 165, 51, 8, kStyleNone},
    {kNoId, Label, "장인의 기운", 168, 36, 52, 8, kStyleNone},
    {IDC_AUTO_REINFORCE, PushButton, "연속강화", 174, 234, 50, 14, kDisabled},
    {kNoId, Label, "명예의 돌파석", 12, 149, 66, 8, kStyleNone},
    {kNoId, Label, "위대한 명예의 돌파석", 12, 168, 66, 8, kStyleNone},
    {IDC_PRICE_BREAK_STONE, Edit, "", 81, 146, 65, 14, kPrice | kDisabled},
    {IDC_PRICE_GREAT_BREAK_STONE, Edit, "", 81, 163, 65, 14, kPrice},
    {IDC_SUCCESS_CHANCE, Edit, "", 210, 165, 40, 14, kBareDisplay},
    {IDC_ARTISAN_ENERGY, Edit, "", 221, 36, 40, 14, kBareDisplay},
    {kNoId, Label, "중급 오레하 결정", 12, 185, 66, 8, kStyleNone},
    {IDC_PRICE_OREHA, Edit, "", 81, 180, 65, 14, kPrice},
    {IDC_LEVEL, Edit, "", 221, 23, 40, 12, kBareDisplay | kDigitsOnly},
    {kNoId, GroupBox, "결과 요약", 240, 198, 128, 78, kStyleNone},
    {kNoId, Label, "누적 소모 골드", 246, 210, 56, 8, kStyleNone},
    {IDC_TOTAL_GOLD, Edit, "", 315, 207, 48, 14, kDisplay},
    {kNoId, Label, "누적 시도 횟수", 246, 225, 56, 8, kStyleNone},
    {IDC_TOTAL_TRIES, Edit, "", 315, 222, 48, 14, kDisplay},
    {kNoId, Label, "현재 시도 횟수", 246, 241, 56, 8, kStyleNone},
    {IDC_LEVEL_TRIES, Edit, "", 315, 238, 48, 14, kDisplay},
    {kNoId, Label, "장기백 영접", 246, 257, 56, 8, kStyleNone},
    {IDC_FULL_ENERGY_COUNT, Edit, "", 315, 255, 48, 14, kDisplay},
    {IDC_SPECIAL, CheckBox, "특수 보조재료 사용(야금술/재봉술)", 163, 145, 120, 10, kStyleNone},
    {kNoId, Label, "명예의 파편(소)", 12, 203, 66, 8, kStyleNone},
    {IDC_PRICE_SHARD_POUCH, Edit, "", 81, 198, 65, 14, kPrice},
    {IDC_GEAR, ComboBox, "", 184, 6, 72, 54, kVScroll},
    {IDC_LOG, Edit, "", 372, 0, 168, 264, kMultiLine | kReadOnly | kVScroll},
    {IDC_HIDE_FAIL_LOG, CheckBox, "실패 로그 출력하지 않기", 372, 265, 103, 10, kStyleNone},
    {IDC_CHANGE_LEVEL, PushButton, "변경", 264, 20, 24, 14, kStyleNone},
    {IDC_GRACE_COST_PER_PCT, Edit, "", 316, 70, 40, 14, kDisplay},
    {IDC_BLESSING_COST_PER_PCT, Edit, "", 316, 96, 40, 14, kDisplay},
    {IDC_PROTECTION_COST_PER_PCT, Edit, "", 316, 122, 40, 14, kDisplay},
    {kNoId, Label, "1% 당 비용", 274, 74, 40, 8, kStyleNone},
    {kNoId, Label, "1% 당 비용", 274, 99, 40, 8, kStyleNone},
    {kNoId, Label, "1% 당 비용", 274, 125, 40, 8, kStyleNone},
    {kNoId, Label, "강화 비용", 159, 180, 51, 8, kStyleNone},
    {IDC_ATTEMPT_COST, Edit, "", 210, 180, 40, 14, kBareDisplay},
    {IDC_APPLY_PRICES, PushButton, "적용", 96, 216, 50, 14, kStyleNone},
    {kNoId, Label, "노숨 트라이 횟수", 258, 180, 60, 8, kStyleNone},
    {IDC_NO_BREATH_TRIES, Edit, "", 316, 180, 40, 14, kBareDisplay},
};

}  // namespace

// The one way to the table above, which is local to its source. The page's 540 by 278 bounds the
// rows: the log starts at 372 and is 168 wide, so it ends exactly at 540, and the box under it
// ends at 265 + 10 = 275.
const DialogTemplate kReinforcePageTemplate = {
    IDD_REINFORCE_PAGE, nullptr, 540, 278, "굴림", 9, true, false, kControls,
};
