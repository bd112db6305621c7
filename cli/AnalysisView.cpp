#include "cli/AnalysisView.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "cli/Json.h"
#include "input/Echo.h"
#include "input/WholeNumber.h"
#include "ui/AnalysisWindow.h"
#include "ui/BudgetPanel.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/SetPanel.h"

namespace {

QTabWidget* TabsOf(const AnalysisWindow& window) {
    return window.CurrentPanel()->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// What a script reaches: the current tab of the panel in view, or the whole
// panel where it has no tabs.
QWidget* CurrentPage(const AnalysisWindow& window) {
    QTabWidget* pTabs = TabsOf(window);
    return pTabs ? pTabs->currentWidget() : window.CurrentPanel();
}

bool IsField(const QObject* pObject) {
    return qobject_cast<const QLineEdit*>(pObject) ||
           qobject_cast<const QAbstractSpinBox*>(pObject) ||
           qobject_cast<const QComboBox*>(pObject) || qobject_cast<const QAbstractButton*>(pObject);
}

// A field's own parts (a spin box's line edit) are not fields of their own.
bool InsideField(const QWidget* pWidget, const QWidget* pPage) {
    for (const QWidget* pUp = pWidget->parentWidget(); pUp && pUp != pPage;
         pUp = pUp->parentWidget())
        if (IsField(pUp)) return true;
    return false;
}

std::vector<QWidget*> FieldsOf(const QWidget* pPage) {
    std::vector<QWidget*> fields;
    for (QWidget* pWidget : pPage->findChildren<QWidget*>())
        if (!pWidget->objectName().isEmpty() && IsField(pWidget) && !InsideField(pWidget, pPage))
            fields.push_back(pWidget);
    return fields;
}

QWidget* FieldNamed(const QWidget* pPage, const std::string& name) {
    for (QWidget* pField : FieldsOf(pPage))
        if (pField->objectName().toStdString() == name) return pField;
    return nullptr;
}

std::string TabList(const QTabWidget& tabs) {
    std::string list;
    for (int i = 0; i < tabs.count(); ++i)
        list += (i ? ", " : "") + std::to_string(i) + " " + Echo(tabs.tabText(i).toStdString());
    return list;
}

// Why the current tab has no field of that name, pointing to the tab that has one.
std::string NoField(const AnalysisWindow& window, const std::string& name) {
    std::string problem = "the analysis window's current tab has no field " + Echo(name);
    if (const QTabWidget* pTabs = TabsOf(window)) {
        for (int i = 0; i < pTabs->count(); ++i)
            if (FieldNamed(pTabs->widget(i), name))
                problem += "; tab " + std::to_string(i) + " " +
                           Echo(pTabs->tabText(i).toStdString()) + " has one";
    }
    return problem;
}

QString TextOf(const QWidget* pField) {
    if (auto* pLine = qobject_cast<const QLineEdit*>(pField)) return pLine->text();
    if (auto* pSpin = qobject_cast<const QAbstractSpinBox*>(pField)) return pSpin->text();
    if (auto* pCombo = qobject_cast<const QComboBox*>(pField)) return pCombo->currentText();
    return qobject_cast<const QAbstractButton*>(pField)->text();
}

bool IsReadOnly(const QWidget* pField) {
    if (auto* pLine = qobject_cast<const QLineEdit*>(pField)) return pLine->isReadOnly();
    if (auto* pSpin = qobject_cast<const QAbstractSpinBox*>(pField)) return pSpin->isReadOnly();
    return false;
}

void SendKey(QWidget* pTarget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(pTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(pTarget, &release);
}

// The key that types a character, where a key of its own has it.
int KeyOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a' + U'A');
    if (c >= U' ' && c <= U'~') return static_cast<int>(c);
    return Qt::Key_unknown;
}

// Selects what the field holds, types the text over it a character at a
// time and presses Enter, so that its handlers run as they do for a user.
void TypeOver(QWidget* pTarget, const QString& text) {
    pTarget->setFocus(Qt::OtherFocusReason);
    SendKey(pTarget, Qt::Key_A, Qt::ControlModifier, {});
    SendKey(pTarget, Qt::Key_Delete, Qt::NoModifier, {});
    for (const char32_t c : text.toUcs4())
        SendKey(pTarget, KeyOf(c), Qt::NoModifier, QString::fromUcs4(&c, 1));
    SendKey(pTarget, Qt::Key_Return, Qt::NoModifier, {});
}

// Top to bottom, then left to right, as the window lays them out.
std::vector<const QLabel*> LabelsInReadingOrder(const QWidget& window) {
    std::vector<const QLabel*> labels;
    for (const QLabel* pLabel : window.findChildren<QLabel*>())
        if (pLabel->isVisible() && !pLabel->text().isEmpty()) labels.push_back(pLabel);
    const auto place = [&window](const QLabel* pLabel) {
        const QPoint at = pLabel->mapTo(&window, QPoint());
        return std::pair(at.y(), at.x());
    };
    std::stable_sort(labels.begin(), labels.end(),
                     [&](const QLabel* a, const QLabel* b) { return place(a) < place(b); });
    return labels;
}

void DescribeField(JsonWriter& json, const QWidget& field) {
    json.Key("text").String(TextOf(&field).toStdString()).Key("enabled").Bool(field.isEnabled());
    if (auto* pButton = qobject_cast<const QAbstractButton*>(&field);
        pButton && pButton->isCheckable())
        json.Key("checked").Bool(pButton->isChecked());
}

// Handles what is pending and what that sets off (a layout, the window's
// resize to it) until nothing is left, or the guard has passed.
void Settle(const QTimer& guard) {
    do QCoreApplication::sendPostedEvents();
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents) &&
           guard.isActive());
}

}  // namespace

std::string AnalysisView::SelectTab(const std::string& tab) {
    QTabWidget* pTabs = TabsOf(m_window);
    if (!pTabs) return "the analysis window has no tabs for the page in view";
    int index = -1;
    if (!ReadWholeNumber(tab, 0, pTabs->count() - 1, index).empty()) {
        for (int i = 0; i < pTabs->count(); ++i)
            if (pTabs->tabText(i).toStdString() == tab) index = i;
    }
    if (index < 0)
        return "the analysis window has no tab " + Echo(tab) + " (its tabs: " + TabList(*pTabs) +
               ")";
    if (pTabs->isTabEnabled(index)) pTabs->setCurrentIndex(index);
    return {};
}

std::string AnalysisView::Type(const std::string& name, const std::string& text) {
    QWidget* pField = FieldNamed(CurrentPage(m_window), name);
    if (!pField) return NoField(m_window, name);
    if (qobject_cast<QAbstractButton*>(pField))
        return Echo(name) + " is a button: press presses it";
    if (!pField->isEnabled() || !pField->isVisible() || IsReadOnly(pField)) return {};
    const QString typed = QString::fromStdString(text);
    auto* pCombo = qobject_cast<QComboBox*>(pField);
    if (!pCombo || pCombo->isEditable()) {
        TypeOver(pCombo ? pCombo->lineEdit() : pField, typed);
        return {};
    }
    const int item = pCombo->findText(typed, Qt::MatchExactly);
    if (item < 0) return "combo box " + Echo(name) + " has no item " + Echo(text);
    pCombo->setCurrentIndex(item);
    return {};
}

std::string AnalysisView::Press(const std::string& name) {
    QWidget* pField = FieldNamed(CurrentPage(m_window), name);
    if (!pField) return NoField(m_window, name);
    auto* pButton = qobject_cast<QAbstractButton*>(pField);
    if (!pButton) return Echo(name) + " is not a button: field types into it";
    if (pButton->isEnabled() && pButton->isVisible()) pButton->click();
    return {};
}

void AnalysisView::Describe(JsonWriter& json) const {
    json.Key("tab");
    if (const QTabWidget* pTabs = TabsOf(m_window))
        json.Int(pTabs->currentIndex());
    else
        json.Null();
    json.Key("fields").Open();
    for (const QWidget* pField : FieldsOf(CurrentPage(m_window))) {
        if (!pField->isVisible()) continue;
        json.Key(pField->objectName().toStdString()).Open();
        DescribeField(json, *pField);
        json.Close();
    }
    json.Close().Key("texts").OpenArray();
    for (const QLabel* pLabel : LabelsInReadingOrder(m_window))
        json.String(pLabel->text().toStdString());
    json.Close();
}

bool WaitForSolves(const AnalysisWindow& window) {
    const BudgetPanel& budget = *window.ReinforcePanel()->Budget();
    const SetPanel& set = *window.ReinforcePanel()->Set();
    const auto solving = [&] { return budget.IsSolving() || set.IsSolving(); };
    // The guard's own event wakes the wait should a solve never end.
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(kSolveGuard);
    while (guard.isActive()) {
        // An answer arrives as an event, and its handler may ask a newer question.
        Settle(guard);
        if (!solving()) return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return !solving();
}
