#include "ui/CStoneSimulator.h"

#include "dialog/DataExchange.h"
#include "ui/StonePageTemplate.h"

namespace {

constexpr MessageEntry<CStoneSimulator> kMessageMap[] = {
    {Notification::Click, StoneId::kApply, &CStoneSimulator::OnStoneApply},
    {Notification::Click, StoneId::kFacet1, &CStoneSimulator::OnFacet1},
    {Notification::Click, StoneId::kFacet2, &CStoneSimulator::OnFacet2},
    {Notification::Click, StoneId::kFacet3, &CStoneSimulator::OnFacet3},
    {Notification::Click, StoneId::kReset, &CStoneSimulator::OnStoneReset},
};

}  // namespace

CStoneSimulator::CStoneSimulator() : Dialog(kStonePageTemplate), m_model(*this) {
    MapMessages(kMessageMap);
}

void CStoneSimulator::DoDataExchange(DataExchange& dx) {
    dx.Control(StoneId::kSlots, m_editSlots);
    dx.Text(StoneId::kSlots, m_model.m_nSlots);
    dx.Text(StoneId::kSuccess1, m_model.m_nSuccess1);
    dx.Control(StoneId::kFacet1, m_btnOption1);
    dx.Control(StoneId::kFacet2, m_btnOption2);
    dx.Control(StoneId::kFacet3, m_btnOption3);
    dx.Text(StoneId::kRemaining1, m_model.m_nRemaining1);
    dx.Text(StoneId::kRemaining2, m_model.m_nRemaining2);
    dx.Text(StoneId::kRemaining3, m_model.m_nRemaining3);
    dx.Text(StoneId::kSuccess2, m_model.m_nSuccess2);
    dx.Text(StoneId::kSuccess3, m_model.m_nSuccess3);
    dx.Control(StoneId::kApply, m_btnApply);
    dx.Text(StoneId::kStoneRate, m_model.m_strStoneRate);
    dx.Log(StoneId::kStoneLog, m_model.m_strStoneLog);
    dx.Control(StoneId::kStoneLog, m_editStoneLog);
}

void CStoneSimulator::EnableFacet(int nLine, bool bEnable) {
    ButtonCtrl* const buttons[] = {&m_btnOption1, &m_btnOption2, &m_btnOption3};
    buttons[nLine - 1]->EnableWindow(bEnable);
}
