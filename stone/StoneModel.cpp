/*
 * Runs the faceting of one stone: applying gives each line the slot count as attempts, faceting
 * spends one, and resetting zeroes the lines. The lines share one rate, so an attempt on one
 * changes the chance of the next on another. Handlers set the members first and call
 * UpdateData(false) afterwards, since a change made later would not be shown.
 */
#include "stone/StoneModel.h"

#include <cstdio>

#include "core/Draw.h"
#include "stone/StoneLines.h"

namespace {
constexpr const char* kSlotsBelowOne = "활성도를 0 이하로 설정할 수 없습니다.";
}  // namespace

void StoneModel::OnStoneApply() {
    m_pControls->UpdateData(true);
    // The counts, rate and buttons are still untouched here, so a refused slot count leaves a
    // stone in progress as it was.
    if (m_nSlots < 1) {
        m_pControls->MessageBox(kSlotsBelowOne);
        return;
    }
    m_pControls->SetSlotsReadOnly(true);
    for (const StoneLine& line : kStoneLines) {
        this->*line.m_pSuccess = 0;
        this->*line.m_pRemaining = m_nSlots;
    }
    for (int nLine = 1; nLine <= kLines; ++nLine) m_pControls->EnableFacet(nLine, true);
    m_pControls->EnableApply(false);
    m_llStoneRate = kStoneTopRate;
    ShowStoneRate();
    m_pControls->UpdateData(false);
}

void StoneModel::Facet(int nLine) {
    const StoneLine& line = kStoneLines[nLine - 1];
    // The page disables a spent line's button; a caller that is not the page
    // (a script, the terminal tool) must not drive the count below zero.
    if (this->*line.m_pRemaining <= 0) return;

    m_pControls->UpdateData(true);
    const int64_t llRoll = Draw(0, 10000);
    // Kept apart from the member so that the roll and the log line both use the rate before this
    // attempt: at 7500 the log says 75%, and a success then leaves 6500.
    const int64_t p = m_llStoneRate;
    const long long llShown = p / 100;
    const bool bSuccess = llRoll < p;
    std::snprintf(m_szBuf, sizeof m_szBuf,
                  bSuccess ? line.m_szSuccessFormat : line.m_szFailureFormat, llShown);
    if (bSuccess) ++(this->*line.m_pSuccess);
    --(this->*line.m_pRemaining);
    m_llStoneRate = StoneRateAfter(p, bSuccess);
    if (this->*line.m_pRemaining == 0) m_pControls->EnableFacet(nLine, false);
    // Must come before ShowStoneRate, which overwrites the same m_szBuf with the rate text.
    m_strStoneLog += m_szBuf;
    ShowStoneRate();
    m_pControls->UpdateData(false);
    m_pControls->ScrollLogToEnd();
}

void StoneModel::OnStoneReset() {
    m_pControls->EnableApply(true);
    for (int nLine = 1; nLine <= kLines; ++nLine) m_pControls->EnableFacet(nLine, false);
    m_pControls->SetSlotsReadOnly(false);
    for (const StoneLine& line : kStoneLines) {
        this->*line.m_pSuccess = 0;
        this->*line.m_pRemaining = 0;
    }
    m_llStoneRate = kStoneTopRate;
    ShowStoneRate();
    m_strStoneLog.clear();
    m_pControls->UpdateData(false);
}

void StoneModel::ShowStoneRate() {
    std::snprintf(m_szBuf, sizeof m_szBuf, "%lld%%", static_cast<long long>(m_llStoneRate / 100));
    m_strStoneRate = m_szBuf;
}

StoneState StoneModel::State() const {
    StoneState state;
    state.m_nSuccess = {m_nSuccess1, m_nSuccess2, m_nSuccess3};
    state.m_nRemaining = {m_nRemaining1, m_nRemaining2, m_nRemaining3};
    state.m_llChance = m_llStoneRate;
    return state;
}
