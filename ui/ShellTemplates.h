#pragma once

#include "dialog/DialogTemplate.h"
#include "ui/Version.h"

// The main window (dialog 102), the About box (dialog 100), the menu text of
// the About command (string 101) and the version texts.

enum : int {
    IDD_ABOUTBOX = 100,
    IDD_MAIN = 102,

    IDC_TAB_PAGES = 1033,
};

// The system command of the About item; the low four bits are the platform's.
inline constexpr unsigned kIdmAboutBox = 0x0010;
inline constexpr unsigned kScClose = 0xF060;
inline constexpr const char* kAboutMenuText = "Velmora_Simulator 정보(&A)...";
inline constexpr const char* kCloseMenuText = "닫기(&C)";
// Our own command: the analysis window, after the About item.
inline constexpr unsigned kIdmAnalysis = 0x0020;
inline constexpr const char* kAnalysisMenuText = "확률 분석(&P)";
// And the price file of the reinforcement page, read or written.
inline constexpr unsigned kIdmLoadPrices = 0x0030;
inline constexpr unsigned kIdmSavePrices = 0x0040;
inline constexpr const char* kLoadPricesMenuText = "가격 불러오기…";
inline constexpr const char* kSavePricesMenuText = "가격 저장…";

inline constexpr const char* kIconResource = ":/velmora/velmora-32.png";

extern const DialogTemplate kMainTemplate;
extern const DialogTemplate kAboutTemplate;
