/*
 * Shares the stone page's template and control numbers between the page's definition and its
 * users.
 */
#pragma once

#include "dialog/DialogTemplate.h"

// Dialog template 131, the ability-stone page, and its control identifiers.
enum : int {
    IDD_STONE_PAGE = 131,

    IDC_STONE_SLOTS = 1000,
    IDC_STONE_RATE = 1001,
    IDC_FACET1 = 1015,
    IDC_FACET2 = 1016,
    IDC_FACET3 = 1017,
    IDC_STONE_APPLY = 1035,
    IDC_STONE_RESET = 1036,
    IDC_SUCCESS1 = 1037,
    IDC_REMAINING1 = 1038,
    IDC_SUCCESS2 = 1039,
    IDC_REMAINING2 = 1040,
    IDC_SUCCESS3 = 1041,
    IDC_REMAINING3 = 1042,
    IDC_STONE_LOG = 1043,
};

// The definition must see this declaration first: a namespace-scope const without extern would get
// internal linkage and fail to link elsewhere.
extern const DialogTemplate kStonePageTemplate;
