#pragma once

#include "dialog/Controls.h"
#include "dialog/Dialog.h"
#include "stone/StoneControls.h"
#include "stone/StoneModel.h"

// The page behind the "어빌리티 스톤" tab: binds the faceting state to the
// fields of dialog 131 and routes its five buttons to the faceting rules.
class CStoneSimulator : public Dialog, private StoneControls {
public:
    CStoneSimulator();

    StoneModel& Model() { return m_model; }
    const StoneModel& Model() const { return m_model; }

    void OnStoneApply() { m_model.OnStoneApply(); }
    void OnFacet1() { m_model.OnFacet1(); }
    void OnFacet2() { m_model.OnFacet2(); }
    void OnFacet3() { m_model.OnFacet3(); }
    void OnStoneReset() { m_model.OnStoneReset(); }

protected:
    void DoDataExchange(DataExchange& dx) override;

    // What the rules ask of the page.
    void UpdateData(bool bSaveAndValidate) override { Dialog::UpdateData(bSaveAndValidate); }
    void EnableApply(bool bEnable) override { m_btnApply.EnableWindow(bEnable); }
    void EnableFacet(int nLine, bool bEnable) override;
    void SetSlotsReadOnly(bool bReadOnly) override { m_editSlots.SetReadOnly(bReadOnly); }
    void MessageBox(const std::string& strText) override { Dialog::MessageBox(strText); }
    void ScrollLogToEnd() override { m_editStoneLog.LineScroll(m_editStoneLog.GetLineCount()); }

private:
    StoneModel m_model;
    EditCtrl m_editSlots;
    ButtonCtrl m_btnOption1;
    ButtonCtrl m_btnOption2;
    ButtonCtrl m_btnOption3;
    ButtonCtrl m_btnApply;
    EditCtrl m_editStoneLog;
};
