#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>
#include <QWidget>
#include <string>

#include "dialog/DialogTemplate.h"

// The Qt widgets behind the template's control kinds, where a kind behaves
// differently from the plain Qt widget.

// A single-line edit. With the digits-only style, keys and input-method text
// that are not digits are refused; pasted or programmatically set text is not.
class LineEdit : public QLineEdit {
public:
    LineEdit(bool bDigitsOnly, QWidget* pParent);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;

private:
    bool m_bDigitsOnly;
};

// A multi-line edit that keeps its text exactly as it was set, CR LF line
// ends included, and shows it with proper line breaks.
class LogEdit : public QPlainTextEdit {
public:
    explicit LogEdit(QWidget* pParent);

    const std::string& Text() const { return m_strText; }
    void SetText(const std::string& text);
    void AppendText(const std::string& text);
    // Shows a log that only grows between resets, which empty it: a longer log
    // gets only its new tail appended, so a write costs its new lines, not the
    // whole log; a shorter one is set whole.
    void ShowLog(const std::string& log);
    int LineCount() const;
    void ScrollLines(int nLines);

private:
    std::string m_strText;
    bool m_bSetting = false;
};

// Switches a LineEdit or LogEdit; a read-only edit lets the dialog's face
// show through, as on the original platform.
void SetEditReadOnly(QWidget* pEdit, bool bReadOnly);

// A horizontal trackbar with the range 0..max. It tells who moves its thumb:
// the user, the program, or a change of range that pulls the thumb back.
class Trackbar : public QSlider {
public:
    enum class Mover { User, Program, Range };

    explicit Trackbar(QWidget* pParent);

    void SetPos(int nPos);
    void SetRangeMax(int nMax);
    Mover CurrentMover() const { return m_mover; }

private:
    Mover m_mover = Mover::User;
};

// A tab control: a strip of text items above a client area that hosts pages
// as its children. Selecting by program is not notified, and neither is a
// click on the tab already selected.
class TabStrip : public QWidget {
public:
    explicit TabStrip(QWidget* pParent);

    QTabBar* Bar() const { return m_pBar; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QTabBar* m_pBar;
};

// A control's text by its kind: an edit's (a log's exactly as it was set), a
// button's or check box's caption, a combo box's edit text, a label's or group
// box's title; other kinds have none. Setting a single-line edit shows the
// start of the text, as a narrow field on the original platform does.
std::string ControlText(const QWidget* pWnd, ControlKind kind);
void SetControlText(QWidget* pWnd, ControlKind kind, const std::string& text);
