#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <vector>

#include "ui/SetPanel.h"

// The set tab driven as a player drives it, and read as a player reads it.
namespace settab {

// A set as the tab's fields take it.
struct Fields {
    std::vector<const char*> rows;  // included, each from `from` to `to`
    int from;
    int to;
    std::map<QString, QString> texts;  // owned counts, gold, plan counts
    int plan;                          // the plan combo's index
};

inline QString Shown(const QWidget& panel, const QString& name) {
    const QLabel* pLabel = panel.findChild<QLabel*>(name);
    return pLabel ? pLabel->text() : QString("(no label %1)").arg(name);
}

inline void Type(QWidget& panel, const QString& name, const QString& text) {
    auto* pField = panel.findChild<QLineEdit*>(name);
    QVERIFY2(pField, qPrintable(name));
    pField->clear();
    QTest::keyClicks(pField, text);
    QTest::keyClick(pField, Qt::Key_Return);
}

inline void Include(QWidget& panel, const char* szRow) {
    auto* pBox = panel.findChild<QCheckBox*>(QString(szRow) + ".include");
    if (!pBox->isChecked()) pBox->click();
}

inline void Ask(QWidget& panel, const Fields& fields) {
    panel.findChild<QComboBox*>("plan")->setCurrentIndex(fields.plan);
    for (const char* szRow : fields.rows) {
        Type(panel, QString(szRow) + ".from", QString::number(fields.from));
        Type(panel, QString(szRow) + ".to", QString::number(fields.to));
        Include(panel, szRow);
    }
    for (const auto& [name, text] : fields.texts) Type(panel, name, text);
}

// Every named label's text and every field's, the message aside.
inline std::map<QString, QString> Everything(const QWidget& panel) {
    std::map<QString, QString> texts;
    for (const QLabel* pLabel : panel.findChildren<QLabel*>())
        if (!pLabel->objectName().isEmpty() && pLabel->objectName() != "setMessage")
            texts[pLabel->objectName()] = pLabel->text();
    for (const QLineEdit* pEdit : panel.findChildren<QLineEdit*>())
        if (!pEdit->objectName().isEmpty()) texts[pEdit->objectName()] = pEdit->text();
    for (const QCheckBox* pBox : panel.findChildren<QCheckBox*>())
        texts[pBox->objectName()] = pBox->isChecked() ? "checked" : "";
    texts["plan"] = panel.findChild<QComboBox*>("plan")->currentText();
    return texts;
}

}  // namespace settab
