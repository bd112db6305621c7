#pragma once

// Texts the reinforcement rules write: messages, gear words and log lines.
namespace reinforce {

inline constexpr const char* kMsgChooseGear = "강화할 장비를 선택해주세요.";
inline constexpr const char* kMsgTopLevel = "최고 수치 도달";

inline constexpr const char* kGearWeapon = "무기";
inline constexpr const char* kGearArmor = "방어구";

// Counters are 64-bit: printed whole. Lines end in CR LF.
inline constexpr const char* kFmtSuccessLine = "(%lld회) %s +%d강화 성공(%lld회)\r\n";
inline constexpr const char* kFmtFailureLine = "(%lld회) %s +%d강화 실패\r\n";

inline constexpr const char* kFmtSolarCount = "%d/%d";

}  // namespace reinforce
