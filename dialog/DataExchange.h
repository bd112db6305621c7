#pragma once

#include <concepts>
#include <string>

#include "dialog/NumberText.h"

class Dialog;

// Copies members into controls (a write) or controls into members (a read),
// one exchange at a time in the order DoDataExchange gives. A read that meets
// a field it cannot read prompts the user, puts the focus in that field with
// its text selected and stops: the field's member and every member after it
// keep their values.
class DataExchange {
public:
    DataExchange(Dialog& dlg, bool bSaveAndValidate)
        : m_dlg(dlg), m_bSaveAndValidate(bSaveAndValidate) {}

    bool IsSaving() const { return m_bSaveAndValidate; }
    bool Failed() const { return m_bFailed; }

    // Text as an integer of the member's own width, in signed decimal.
    template <std::integral T>
    requires(!std::same_as<T, bool>) void Text(int nId, T& value) {
        if (m_bFailed) return;
        if (!m_bSaveAndValidate) {
            SetText(nId, std::to_string(value));
        } else if (const auto read = ParseInteger<T>(GetText(nId))) {
            value = *read;
        } else {
            Fail(nId, kIntegerPrompt);
        }
    }
    // Text as a double: 15 significant digits on write.
    void Text(int nId, double& value);
    void Text(int nId, std::string& value);
    // A log that only grows between resets: written by appending what the
    // control does not show yet; a read leaves the member alone, since the
    // control only ever shows what was written into it.
    void Log(int nId, const std::string& log);
    void SliderPos(int nId, int& value);
    // A check state reads as 0 or 1; a value outside 0..2 is written as 0.
    void Check(int nId, int& value);
    void Check(int nId, bool& value);
    // Binds a control object (EditCtrl, ButtonCtrl, ...) to its control.
    template <class Ctrl>
    void Control(int nId, Ctrl& ctrl) {
        if (!m_bFailed && !ctrl.IsAttached()) ctrl.Attach(m_dlg, nId);
    }

    static constexpr const char* kIntegerPrompt = "정수를 입력하십시오.";
    static constexpr const char* kNumberPrompt = "숫자를 입력하십시오.";

private:
    std::string GetText(int nId) const;
    void SetText(int nId, const std::string& text);
    void Fail(int nId, const char* prompt);

    Dialog& m_dlg;
    const bool m_bSaveAndValidate;
    bool m_bFailed = false;
};
