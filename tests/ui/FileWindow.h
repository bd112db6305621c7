#pragma once

#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog/DialogHost.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/PriceFileCommands.h"

// A widget test of the main window's files: each file question answered as
// the test says, its files and the program's settings in a folder of its
// own. Its initTestCase keeps the settings there, its init opens the window,
// its cleanup closes it.
class FileWindowTest : public QObject {
protected:
    // The user's own settings stay out of reach.
    void KeepSettingsInFolder() {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(kSettingsFormat, QSettings::UserScope, ConfigDir());
    }
    void OpenMainWindow() {
        m_pHost = std::make_unique<ScopedAutoAnswer>();
        FreshWindow();
    }
    // A window as after the program starts again, its weapon gear chosen.
    void FreshWindow() {
        m_pDlg = std::make_unique<CVelmoraSimulatorDlg>();
        m_pDlg->Create(nullptr);
        QVERIFY(Page().m_comboGear.UserSelect(0));
    }
    void CloseMainWindow() {
        m_pDlg.reset();
        m_pHost.reset();
    }

    CReinforceSimulator& Page() { return *m_pDlg->ReinforcePage(); }
    std::string Path(const QString& name) const { return m_dir.filePath(name).toStdString(); }
    QString ConfigDir() const { return m_dir.filePath("config"); }

    // The menu's command nID, its file question answered with answer, or
    // cancelled without one.
    void Command(unsigned nID, const std::optional<std::string>& answer) {
        m_pHost->AnswerNextFileQuestion(answer);
        m_pDlg->OnSysCommand(nID, 0);
    }
    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const ShownMessage& message : m_pHost->TakeMessages()) texts.push_back(message.text);
        return texts;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScopedAutoAnswer> m_pHost;
    std::unique_ptr<CVelmoraSimulatorDlg> m_pDlg;
};
