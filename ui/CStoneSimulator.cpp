/*
 * Ties the stone page's controls to the StoneModel it owns. A click goes through the message map
 * to a forwarding handler, the model works on its own members, and DoDataExchange carries these to
 * and from the fields when the model asks for UpdateData.
 */
#include "ui/CStoneSimulator.h"

#include "dialog/DataExchange.h"
#include "ui/StonePageTemplate.h"

namespace {

constexpr MessageEntry<CStoneSimulator> kMessageMap[] = {
    {Notification::Click, IDC_STONE_APPLY, &CStoneSimulator::OnStoneApply},
    {Notification::Click, IDC_FACET1, &CStoneSimulator::OnFacet1},
    {Notification::Click, IDC_FACET2, &CStoneSimulator::OnFacet2},
    {Notification::Click, IDC_FACET3, &CStoneSimulator::OnFacet3},
    {Notification::Click, IDC_STONE_RESET, &CStoneSimulator::OnStoneReset},
};

}  // namespace

// The model is constructed before the control members declared after it, so its constructor may
// keep the page but not call it.
CStoneSimulator::CStoneSimulator() : Dialog(kStonePageTemplate), m_model(*this) {
    MapMessages(kMessageMap);
}

void CStoneSimulator::DoDataExchange(DataExchange& dx) {
    dx.Control(IDC_STONE_SLOTS, m_editSlots);
    dx.Text(IDC_STONE_SLOTS, m_model.m_nSlots);
    dx.Text(IDC_SUCCESS1, m_model.m_nSuccess1);
    dx.Control(IDC_FACET1, m_btnOption1);
    dx.Control(IDC_FACET2, m_btnOption2);
    dx.Control(IDC_FACET3, m_btnOption3);
    dx.Text(IDC_REMAINING1, m_model.m_nRemaining1);
    dx.Text(IDC_REMAINING2, m_model.m_nRemaining2);
    dx.Text(IDC_REMAINING3, m_model.m_nRemaining3);
    dx.Text(IDC_SUCCESS2, m_model.m_nSuccess2);
    dx.Text(IDC_SUCCESS3, m_model.m_nSuccess3);
    dx.Control(IDC_STONE_APPLY, m_btnApply);
    dx.Text(IDC_STONE_RATE, m_model.m_strStoneRate);
    dx.Log(IDC_STONE_LOG, m_model.m_strStoneLog);
    dx.Control(IDC_STONE_LOG, m_editStoneLog);
}

// nLine has to be 1, 2 or 3; it is shifted by one to index the array, so 3 picks m_btnOption3.
void CStoneSimulator::EnableFacet(int nLine, bool bEnable) {
    ButtonCtrl* const buttons[] = {&m_btnOption1, &m_btnOption2, &m_btnOption3};
    buttons[nLine - 1]->EnableWindow(bEnable);
}
