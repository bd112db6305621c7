/*
 * Carries out a dialog's exchange field by field, in the direction fixed when the object was made:
 * a write formats members into controls, a read takes them back. Text that cannot be parsed goes
 * to Fail, whose flag stops the reads that follow, so later members keep their values. Sliders and
 * check boxes work through control objects bound for the one call.
 */
#include "dialog/DataExchange.h"

#include "dialog/ControlWidgets.h"
#include "dialog/Controls.h"
#include "dialog/Dialog.h"

std::string DataExchange::GetText(int nId) const {
    return m_dlg.GetDlgItemText(nId);
}

void DataExchange::SetText(int nId, const std::string& text) {
    m_dlg.SetDlgItemText(nId, text);
}

void DataExchange::Fail(int nId, const char* prompt) {
    m_bFailed = true;
    m_dlg.MessageBox(prompt);
    // Focus moves only after the message box has closed, since the box takes it while open.
    EditCtrl edit;
    edit.Attach(m_dlg, nId);
    edit.SetFocusAndSelectAll();
}

void DataExchange::Text(int nId, double& value) {
    if (m_bFailed) return;
    if (!m_bSaveAndValidate) {
        SetText(nId, FormatDouble(value));
    } else if (const auto read = ParseDouble(GetText(nId))) {
        value = *read;
    } else {
        Fail(nId, kNumberPrompt);
    }
}

void DataExchange::Text(int nId, std::string& value) {
    if (m_bFailed) return;
    if (m_bSaveAndValidate)
        value = GetText(nId);
    else
        SetText(nId, value);
}

void DataExchange::Log(int nId, const std::string& log) {
    if (!m_bSaveAndValidate) static_cast<LogEdit*>(m_dlg.GetDlgItem(nId))->ShowLog(log);
}

void DataExchange::SliderPos(int nId, int& value) {
    if (m_bFailed) return;
    SliderCtrl slider;
    slider.Attach(m_dlg, nId);
    if (m_bSaveAndValidate)
        value = slider.GetPos();
    else
        slider.SetPos(value);
}

void DataExchange::Check(int nId, int& value) {
    if (m_bFailed) return;
    ButtonCtrl box;
    box.Attach(m_dlg, nId);
    // Only 1 reads as checked: a state of 2 gives 0.
    if (m_bSaveAndValidate)
        value = box.GetCheck() == 1 ? 1 : 0;
    else
        box.SetCheck(value >= 0 && value <= 2 ? value : 0);
}

void DataExchange::Check(int nId, bool& value) {
    int nCheck = value ? 1 : 0;
    Check(nId, nCheck);
    if (m_bSaveAndValidate && !m_bFailed) value = nCheck != 0;
}
