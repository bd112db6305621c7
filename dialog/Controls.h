#pragma once

#include <string>

#include "dialog/DialogTemplate.h"

class Dialog;
class QWidget;
class QAbstractButton;
class QComboBox;
class LineEdit;
class LogEdit;
class Trackbar;
class TabStrip;

// Control objects: small handles that a page binds to its controls by
// identifier (the data exchange's attach) and then uses to work the control.
// Operations named User... act as a user at the keyboard or mouse would,
// notifications included; the others are the program's own, which notify
// nothing.

class WndCtrl {
public:
    bool IsAttached() const { return m_pWnd != nullptr; }
    QWidget* Widget() const { return m_pWnd; }

    void EnableWindow(bool bEnable = true);
    bool IsWindowEnabled() const;
    // Whether a user could reach it now: visible and enabled.
    bool IsUsable() const;

protected:
    // Binds to control nId of dlg, which must be of the given kind.
    void Attach(Dialog& dlg, int nId, ControlKind kind);

    QWidget* m_pWnd = nullptr;
};

class EditCtrl : public WndCtrl {
public:
    void Attach(Dialog& dlg, int nId) { WndCtrl::Attach(dlg, nId, ControlKind::Edit); }

    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void SetReadOnly(bool bReadOnly = true);
    bool IsReadOnly() const;
    int GetLineCount() const;
    // Scrolls a multi-line edit down by nLines (up when negative).
    void LineScroll(int nLines);
    // Adds text at the end without setting the whole text again.
    void AppendText(const std::string& text);
    // Index of the first line in view of a multi-line edit.
    int GetFirstVisibleLine() const;
    bool IsLastLineVisible() const;
    void SetFocusAndSelectAll();

    // Replaces the text as typing or pasting would; a read-only, disabled or
    // hidden edit keeps its text.
    bool UserType(const std::string& text);

private:
    LineEdit* Line() const;
    LogEdit* Log() const;
};

class ButtonCtrl : public WndCtrl {
public:
    void Attach(Dialog& dlg, int nId);

    int GetCheck() const;
    void SetCheck(int nCheck);

    // A click with the mouse: a check box toggles first, then the click is
    // notified. A disabled or hidden button does nothing.
    bool UserClick();

private:
    QAbstractButton* Button() const;
};

class SliderCtrl : public WndCtrl {
public:
    void Attach(Dialog& dlg, int nId) { WndCtrl::Attach(dlg, nId, ControlKind::Trackbar); }

    int GetPos() const;
    // Moves the thumb and redraws; the position is held within the range.
    void SetPos(int nPos);
    int GetRangeMax() const;
    void SetRangeMax(int nMax, bool bRedraw = true);

    // Drags the thumb to nPos, held within the range as a real thumb is.
    bool UserDragTo(int nPos);

    Trackbar* Slider() const;
};

class ComboCtrl : public WndCtrl {
public:
    void Attach(Dialog& dlg, int nId) { WndCtrl::Attach(dlg, nId, ControlKind::ComboBox); }

    int InsertString(int nIndex, const std::string& text);
    int GetCount() const;
    std::string GetLBText(int nIndex) const;
    int SetItemHeight(int nIndex, int nHeight);
    int GetItemHeight(int nIndex) const;
    // -1 while nothing is chosen.
    int GetCurSel() const;
    void SetCurSel(int nIndex);
    std::string GetWindowText() const;

    // Chooses item nIndex (-1: none) from the list; choosing the item already
    // selected is no change of selection.
    bool UserSelect(int nIndex);

private:
    QComboBox* Combo() const;
};

class TabCtrl : public WndCtrl {
public:
    void Attach(Dialog& dlg, int nId) { WndCtrl::Attach(dlg, nId, ControlKind::Tab); }

    int InsertItem(int nIndex, const std::string& text);
    int GetItemCount() const;
    std::string GetItemText(int nIndex) const;
    int GetCurSel() const;
    void SetCurSel(int nIndex);
    // The widget that hosts the pages; pages are placed in its coordinates.
    QWidget* ClientArea() const;

    // A click on tab nIndex of the strip.
    bool UserSelect(int nIndex);

private:
    TabStrip* Strip() const;
};

// A control object of type Ctrl bound to control nId of dlg, for a one-off use.
template <class Ctrl>
Ctrl Bound(Dialog& dlg, int nId) {
    Ctrl ctrl;
    ctrl.Attach(dlg, nId);
    return ctrl;
}
