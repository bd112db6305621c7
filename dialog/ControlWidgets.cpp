/*
 * Adapts Qt widgets to the behaviour the dialog controls need and gives their texts one pair of
 * accessors, ControlText and SetControlText. The log keeps two forms of its text, the exact bytes
 * in m_strText and the displayed lines in the document, and a flag tells its own writes from the
 * user's edits. The trackbar likewise marks who is moving it while Qt's signals are being sent.
 */
#include "dialog/ControlWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTextCursor>
#include <algorithm>

namespace {

// Accepts ASCII digits only, and an empty text counts as digits.
bool IsDigitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Only CR LF ends a line in the stored text; the widget wants LF.
QString ForDisplay(const std::string& text) {
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

LineEdit::LineEdit(bool bDigitsOnly, QWidget* pParent)
    : QLineEdit(pParent), m_bDigitsOnly(bDigitsOnly) {}

void LineEdit::keyPressEvent(QKeyEvent* pEvent) {
    const bool bShortcut = pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const QString typed = pEvent->text();
    // Backspace and Enter carry control characters and arrow keys carry no text, so none of them
    // is printable and all reach the base class.
    const bool bPrintable = !typed.isEmpty() && typed.at(0).isPrint();
    if (m_bDigitsOnly && !bShortcut && bPrintable && !IsDigitsOnly(typed)) {
        pEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

void LineEdit::inputMethodEvent(QInputMethodEvent* pEvent) {
    if (m_bDigitsOnly && !IsDigitsOnly(pEvent->commitString())) {
        // Only the committed text is dropped; the event still goes to the base class, which has to
        // update the composition on display.
        pEvent->setCommitString(QString());
    }
    QLineEdit::inputMethodEvent(pEvent);
}

LogEdit::LogEdit(QWidget* pParent) : QPlainTextEdit(pParent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    // Should the user edit it, the stored text follows what is shown.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Skipped during the program's own writes, where rebuilding from the display would turn a
        // stored lone LF into CR LF.
        if (!m_bSetting)
            m_strText = toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString();
    });
}

void LogEdit::SetText(const std::string& text) {
    // Raised before setPlainText, which emits textChanged while it runs.
    m_bSetting = true;
    m_strText = text;
    setPlainText(ForDisplay(text));
    m_bSetting = false;
}

void LogEdit::AppendText(const std::string& text) {
    m_bSetting = true;
    // A CR LF split across two appends still makes one line break.
    const bool bJoinsLineEnd =
        !m_strText.empty() && m_strText.back() == '\r' && !text.empty() && text.front() == '\n';
    m_strText += text;
    // A separate cursor puts the text at the end wherever the user's caret stands.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (bJoinsLineEnd) {
        // Takes the lone CR back out of the display; it is put in front of the new text below so
        // that ForDisplay sees the pair. "a\r" followed by "\nb" thus shows two lines, a and b.
        cursor.deletePreviousChar();
    }
    cursor.insertText(ForDisplay(bJoinsLineEnd ? "\r" + text : text));
    m_bSetting = false;
}

void LogEdit::ShowLog(const std::string& log) {
    // Lengths alone decide: with 10 bytes stored, a log of 14 has its last 4 appended. Equal
    // lengths change nothing, so the caller must keep the earlier text as it was.
    if (log.size() > m_strText.size())
        AppendText(log.substr(m_strText.size()));
    else if (log.size() < m_strText.size())
        SetText(log);
}

int LogEdit::LineCount() const {
    return document()->lineCount();
}

void LogEdit::ScrollLines(int nLines) {
    QScrollBar* pBar = verticalScrollBar();
    // The vertical bar of a QPlainTextEdit counts in lines, so nLines is added unscaled; a
    // negative number scrolls up.
    pBar->setValue(std::clamp(pBar->value() + nLines, pBar->minimum(), pBar->maximum()));
}

void SetEditReadOnly(QWidget* pEdit, bool bReadOnly) {
    // Whatever is not a QPlainTextEdit must be a QLineEdit, as the cast below does not check.
    if (auto* pLog = dynamic_cast<QPlainTextEdit*>(pEdit))
        pLog->setReadOnly(bReadOnly);
    else
        static_cast<QLineEdit*>(pEdit)->setReadOnly(bReadOnly);
    // Works on a copy of the edit's palette, so every role but Base keeps its brush.
    QPalette palette = pEdit->palette();
    palette.setBrush(QPalette::Base,
                     bReadOnly ? QBrush(Qt::transparent) : QApplication::palette().base());
    pEdit->setPalette(palette);
}

Trackbar::Trackbar(QWidget* pParent) : QSlider(Qt::Horizontal, pParent) {
    // Qt holds the value within the range, so SetRangeMax has to come before a SetPos above 0 can
    // take effect.
    setRange(0, 0);
    setTickPosition(QSlider::NoTicks);
}

void Trackbar::SetPos(int nPos) {
    // setValue emits valueChanged before it returns, so a handler that asks CurrentMover() sees
    // Program.
    m_mover = Mover::Program;
    setValue(nPos);
    m_mover = Mover::User;
}

void Trackbar::SetRangeMax(int nMax) {
    // Lowering the maximum from 10 to 4 with the thumb at 7 moves it to 4, and that change is
    // reported under Range.
    m_mover = Mover::Range;
    setMaximum(nMax);
    m_mover = Mover::User;
}

TabStrip::TabStrip(QWidget* pParent) : QWidget(pParent), m_pBar(new QTabBar(this)) {
    // The base line is left out because paintEvent draws the frame that meets the tabs.
    m_pBar->setDrawBase(false);
    m_pBar->setExpanding(false);
    m_pBar->setFocusPolicy(Qt::NoFocus);
}

void TabStrip::resizeEvent(QResizeEvent* pEvent) {
    m_pBar->setGeometry(0, 0, width(), m_pBar->sizeHint().height());
    QWidget::resizeEvent(pEvent);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts one pixel above the bar's lower edge so that they overlap: a bar 24 high
    // puts it at y = 23.
    frame.rect = rect().adjusted(0, m_pBar->height() - 1, 0, 0);
    frame.tabBarSize = m_pBar->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

std::string ControlText(const QWidget* pWnd, ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            // The log comes first, since its stored text keeps line ends that the display has
            // lost.
            if (auto* pLog = dynamic_cast<const LogEdit*>(pWnd)) return pLog->Text();
            return static_cast<const QLineEdit*>(pWnd)->text().toStdString();
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
            return static_cast<const QAbstractButton*>(pWnd)->text().toStdString();
        case ControlKind::ComboBox:
            return static_cast<const QComboBox*>(pWnd)->currentText().toStdString();
        case ControlKind::Label:
            // A label control need not be a QLabel; one that is not has no text.
            if (auto* pLabel = dynamic_cast<const QLabel*>(pWnd))
                return pLabel->text().toStdString();
            return {};
        case ControlKind::GroupBox:
            return static_cast<const QGroupBox*>(pWnd)->title().toStdString();
        default:
            return {};
    }
}

void SetControlText(QWidget* pWnd, ControlKind kind, const std::string& text) {
    const QString qtext = QString::fromStdString(text);
    switch (kind) {
        case ControlKind::Edit:
            if (auto* pLog = dynamic_cast<LogEdit*>(pWnd)) {
                pLog->SetText(text);
            } else {
                auto* pLine = static_cast<QLineEdit*>(pWnd);
                pLine->setText(qtext);
                pLine->setCursorPosition(0);
            }
            break;
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
            static_cast<QAbstractButton*>(pWnd)->setText(qtext);
            break;
        case ControlKind::ComboBox:
            // Sets the edit field only and selects no item.
            static_cast<QComboBox*>(pWnd)->setEditText(qtext);
            break;
        case ControlKind::Label:
            if (auto* pLabel = dynamic_cast<QLabel*>(pWnd)) pLabel->setText(qtext);
            break;
        case ControlKind::GroupBox:
            static_cast<QGroupBox*>(pWnd)->setTitle(qtext);
            break;
        default:
            break;
    }
}
