/*
 * Wraps the dialog's Qt widgets in small control classes, each bound to its widget by Attach
 * before anything else is called. Two paths lead through them. The program's setters for combo
 * boxes and tabs block signals, and the slider's mark the move as the program's. The User methods
 * first check that the control is visible and enabled, then act through Qt with signals on, so
 * handlers run as they would for a person, and return false when the control would not respond.
 */
#include "dialog/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>
#include <stdexcept>

#include "dialog/ControlWidgets.h"
#include "dialog/Dialog.h"

void WndCtrl::Attach(Dialog& dlg, int nId, ControlKind kind) {
    QWidget* pWnd = dlg.GetDlgItem(nId);
    // A wrong id or kind throws here, and m_pWnd is set only after the check. The casts in the
    // derived classes rely on this.
    if (!pWnd || dlg.GetDlgItemKind(nId) != kind)
        throw std::logic_error("no control " + std::to_string(nId) + " of that kind");
    m_pWnd = pWnd;
}

void WndCtrl::EnableWindow(bool bEnable) {
    m_pWnd->setEnabled(bEnable);
}

bool WndCtrl::IsWindowEnabled() const {
    return m_pWnd->isEnabled();
}

bool WndCtrl::IsUsable() const {
    // Qt counts a widget inside a hidden parent as not visible, so a control on a page that is not
    // shown is refused as well.
    return m_pWnd->isVisible() && m_pWnd->isEnabled();
}

// Line() and Log() each give null for the other sort of edit. Callers try Log() first and take
// Line() when it is null.
LineEdit* EditCtrl::Line() const {
    return dynamic_cast<LineEdit*>(m_pWnd);
}

LogEdit* EditCtrl::Log() const {
    return dynamic_cast<LogEdit*>(m_pWnd);
}

std::string EditCtrl::GetWindowText() const {
    return ControlText(m_pWnd, ControlKind::Edit);
}

void EditCtrl::SetWindowText(const std::string& text) {
    SetControlText(m_pWnd, ControlKind::Edit, text);
}

void EditCtrl::SetReadOnly(bool bReadOnly) {
    SetEditReadOnly(m_pWnd, bReadOnly);
}

bool EditCtrl::IsReadOnly() const {
    if (LogEdit* pLog = Log()) return pLog->isReadOnly();
    return Line()->isReadOnly();
}

int EditCtrl::GetLineCount() const {
    if (LogEdit* pLog = Log()) return pLog->LineCount();
    return 1;
}

void EditCtrl::LineScroll(int nLines) {
    if (LogEdit* pLog = Log()) pLog->ScrollLines(nLines);
}

void EditCtrl::AppendText(const std::string& text) {
    if (LogEdit* pLog = Log())
        pLog->AppendText(text);
    else
        Line()->setText(Line()->text() + QString::fromStdString(text));
}

int EditCtrl::GetFirstVisibleLine() const {
    LogEdit* pLog = Log();
    if (!pLog) return 0;
    // Gives the first line of the paragraph at the top edge, even when the view begins partway
    // through a wrapped paragraph.
    return pLog->cursorForPosition(QPoint(0, 0)).block().firstLineNumber();
}

bool EditCtrl::IsLastLineVisible() const {
    LogEdit* pLog = Log();
    if (!pLog) return true;
    const QScrollBar* pBar = pLog->verticalScrollBar();
    // Also true when the whole text fits, as value and maximum are then equal.
    return pBar->value() == pBar->maximum();
}

void EditCtrl::SetFocusAndSelectAll() {
    m_pWnd->setFocus();
    if (LogEdit* pLog = Log())
        pLog->selectAll();
    else
        Line()->selectAll();
}

bool EditCtrl::UserType(const std::string& text) {
    if (!IsUsable() || IsReadOnly()) return false;
    // Replaces the whole text instead of sending keys, so LineEdit's key filter plays no part. It
    // leaves a single-line edit's caret at 0, hence the move to the end below.
    SetWindowText(text);
    // The caret ends where the typing ended.
    if (LineEdit* pLine = Line()) pLine->end(false);
    return true;
}

void ButtonCtrl::Attach(Dialog& dlg, int nId) {
    const ControlKind kind = dlg.GetDlgItemKind(nId);
    // Any kind other than a check box is checked as a push button, so a label's id throws in
    // WndCtrl::Attach.
    WndCtrl::Attach(dlg, nId, kind == ControlKind::CheckBox ? kind : ControlKind::PushButton);
}

QAbstractButton* ButtonCtrl::Button() const {
    return static_cast<QAbstractButton*>(m_pWnd);
}

int ButtonCtrl::GetCheck() const {
    auto* pBox = dynamic_cast<QCheckBox*>(m_pWnd);
    // A push button has no check state: it reads as 0, and SetCheck leaves it alone.
    if (!pBox) return 0;
    switch (pBox->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void ButtonCtrl::SetCheck(int nCheck) {
    auto* pBox = dynamic_cast<QCheckBox*>(m_pWnd);
    if (!pBox) return;
    // Values other than 1 and 2 clear the box.
    pBox->setCheckState(nCheck == 1   ? Qt::Checked
                        : nCheck == 2 ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
}

bool ButtonCtrl::UserClick() {
    if (!IsUsable()) return false;
    // click() toggles a check box and emits clicked, which SetCheck does not.
    Button()->click();
    return true;
}

Trackbar* SliderCtrl::Slider() const {
    return static_cast<Trackbar*>(m_pWnd);
}

int SliderCtrl::GetPos() const {
    return Slider()->value();
}

void SliderCtrl::SetPos(int nPos) {
    Slider()->SetPos(nPos);
}

int SliderCtrl::GetRangeMax() const {
    return Slider()->maximum();
}

void SliderCtrl::SetRangeMax(int nMax, bool bRedraw) {
    Slider()->SetRangeMax(nMax);
    if (bRedraw) Slider()->update();
}

bool SliderCtrl::UserDragTo(int nPos) {
    if (!IsUsable()) return false;
    Trackbar* pSlider = Slider();
    // The thumb is pressed first so that Qt reports the move as a drag, between sliderPressed and
    // sliderReleased. Trackbar::SetPos is bypassed, so CurrentMover() stays User.
    pSlider->setSliderDown(true);
    // A drag past the end stops there: 15 on a range of 0..10 gives 10.
    pSlider->setSliderPosition(std::clamp(nPos, pSlider->minimum(), pSlider->maximum()));
    pSlider->setSliderDown(false);
    return true;
}

QComboBox* ComboCtrl::Combo() const {
    return static_cast<QComboBox*>(m_pWnd);
}

int ComboCtrl::InsertString(int nIndex, const std::string& text) {
    QComboBox* pCombo = Combo();
    const QSignalBlocker blocker(pCombo);
    const int nSel = pCombo->currentIndex();
    // A negative index appends, and one past the end is pulled back: 9 among 3 items becomes 3.
    const int nAt = nIndex < 0 ? pCombo->count() : std::min(nIndex, pCombo->count());
    pCombo->insertItem(nAt, QString::fromStdString(text));
    // Qt selects the first item inserted; the selection stays as it was.
    if (nSel < 0) pCombo->setCurrentIndex(-1);
    return nAt;
}

int ComboCtrl::GetCount() const {
    return Combo()->count();
}

std::string ComboCtrl::GetLBText(int nIndex) const {
    return Combo()->itemText(nIndex).toStdString();
}

int ComboCtrl::SetItemHeight(int nIndex, int nHeight) {
    // Returns -1 for a bad index or height and 0 on success.
    if (nIndex < 0 || nIndex >= Combo()->count() || nHeight <= 0) return -1;
    Combo()->setItemData(nIndex, QSize(0, nHeight), Qt::SizeHintRole);
    return 0;
}

int ComboCtrl::GetItemHeight(int nIndex) const {
    // An item whose height was never set gives -1, the height of an invalid QSize.
    return Combo()->itemData(nIndex, Qt::SizeHintRole).toSize().height();
}

int ComboCtrl::GetCurSel() const {
    return Combo()->currentIndex();
}

void ComboCtrl::SetCurSel(int nIndex) {
    const QSignalBlocker blocker(Combo());
    // An index past the end clears the selection, as -1 does.
    Combo()->setCurrentIndex(nIndex < Combo()->count() ? nIndex : -1);
}

std::string ComboCtrl::GetWindowText() const {
    return ControlText(m_pWnd, ControlKind::ComboBox);
}

bool ComboCtrl::UserSelect(int nIndex) {
    // Here -1 is allowed and means no selection.
    if (!IsUsable() || nIndex < -1 || nIndex >= Combo()->count()) return false;
    // No blocker here, so handlers hear of the change; choosing the current item again emits
    // nothing.
    Combo()->setCurrentIndex(nIndex);
    return true;
}

TabStrip* TabCtrl::Strip() const {
    return static_cast<TabStrip*>(m_pWnd);
}

int TabCtrl::InsertItem(int nIndex, const std::string& text) {
    // The first tab inserted becomes current, which would otherwise be announced as a change.
    const QSignalBlocker blocker(Strip()->Bar());
    return Strip()->Bar()->insertTab(nIndex, QString::fromStdString(text));
}

int TabCtrl::GetItemCount() const {
    return Strip()->Bar()->count();
}

std::string TabCtrl::GetItemText(int nIndex) const {
    return Strip()->Bar()->tabText(nIndex).toStdString();
}

int TabCtrl::GetCurSel() const {
    return Strip()->Bar()->currentIndex();
}

void TabCtrl::SetCurSel(int nIndex) {
    const QSignalBlocker blocker(Strip()->Bar());
    Strip()->Bar()->setCurrentIndex(nIndex);
}

QWidget* TabCtrl::ClientArea() const {
    // Pages become children of the strip itself and share it with the tab bar along its top.
    return Strip();
}

bool TabCtrl::UserSelect(int nIndex) {
    // Unlike a combo box, a tab control refuses -1.
    if (!IsUsable() || nIndex < 0 || nIndex >= GetItemCount()) return false;
    Strip()->Bar()->setCurrentIndex(nIndex);
    return true;
}
