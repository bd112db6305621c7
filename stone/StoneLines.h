#pragma once

#include "stone/StoneModel.h"

// What sets the three option lines apart: their counts and their log lines.
struct StoneLine {
    int StoneModel::*m_pSuccess;
    int StoneModel::*m_pRemaining;
    const char* m_szSuccessFormat;
    const char* m_szFailureFormat;
};

inline constexpr StoneLine kStoneLines[StoneModel::kLines] = {
    {&StoneModel::m_nSuccess1, &StoneModel::m_nRemaining1, "옵션1 성공(확률 %lld%%)\r\n",
     "옵션1 실패(확률 %lld%%)\r\n"},
    {&StoneModel::m_nSuccess2, &StoneModel::m_nRemaining2, "옵션2 성공(확률 %lld%%)\r\n",
     "옵션2 실패(확률 %lld%%)\r\n"},
    {&StoneModel::m_nSuccess3, &StoneModel::m_nRemaining3, "옵션3 성공(확률 %lld%%)\r\n",
     "옵션3 실패(확률 %lld%%)\r\n"},
};
