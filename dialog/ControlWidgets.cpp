#include "dialog/ControlWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTextCursor>
#include <algorithm>

namespace {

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
    const bool bPrintable = !typed.isEmpty() && typed.at(0).isPrint();
    if (m_bDigitsOnly && !bShortcut && bPrintable && !IsDigitsOnly(typed)) {
        pEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

void LineEdit::inputMethodEvent(QInputMethodEvent* pEvent) {
    if (m_bDigitsOnly && !IsDigitsOnly(pEvent->commitString())) {
        pEvent->setCommitString(QString());
    }
    QLineEdit::inputMethodEvent(pEvent);
}

LogEdit::LogEdit(QWidget* pParent) : QPlainTextEdit(pParent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    // Should the user edit it, the stored text follows what is shown.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bSetting)
            m_strText = toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString();
    });
}

void LogEdit::SetText(const std::string& text) {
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
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (bJoinsLineEnd) {
        cursor.deletePreviousChar();
    }
    cursor.insertText(ForDisplay(bJoinsLineEnd ? "\r" + text : text));
    m_bSetting = false;
}

void LogEdit::ShowLog(const std::string& log) {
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
    pBar->setValue(std::clamp(pBar->value() + nLines, pBar->minimum(), pBar->maximum()));
}

void SetEditReadOnly(QWidget* pEdit, bool bReadOnly) {
    if (auto* pLog = dynamic_cast<QPlainTextEdit*>(pEdit))
        pLog->setReadOnly(bReadOnly);
    else
        static_cast<QLineEdit*>(pEdit)->setReadOnly(bReadOnly);
    QPalette palette = pEdit->palette();
    palette.setBrush(QPalette::Base,
                     bReadOnly ? QBrush(Qt::transparent) : QApplication::palette().base());
    pEdit->setPalette(palette);
}

Trackbar::Trackbar(QWidget* pParent) : QSlider(Qt::Horizontal, pParent) {
    setRange(0, 0);
    setTickPosition(QSlider::NoTicks);
}

void Trackbar::SetPos(int nPos) {
    m_mover = Mover::Program;
    setValue(nPos);
    m_mover = Mover::User;
}

void Trackbar::SetRangeMax(int nMax) {
    m_mover = Mover::Range;
    setMaximum(nMax);
    m_mover = Mover::User;
}

TabStrip::TabStrip(QWidget* pParent) : QWidget(pParent), m_pBar(new QTabBar(this)) {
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
    frame.rect = rect().adjusted(0, m_pBar->height() - 1, 0, 0);
    frame.tabBarSize = m_pBar->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
