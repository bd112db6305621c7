#pragma once

#include <QCoreApplication>
#include <QObject>
#include <memory>

#include "ScriptedSession.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"

// A widget test of the main window, opened afresh over a scripted session
// for each test function: its init opens it, its cleanup closes it.
class ScriptedWindowTest : public QObject {
protected:
    void OpenMainWindow() {
        m_pSession = std::make_unique<ScriptedSession>();
        m_pDlg = std::make_unique<CVelmoraSimulatorDlg>();
        m_pDlg->Create(nullptr);
        QCoreApplication::processEvents();
    }
    // The window goes before the session it stands on.
    void CloseMainWindow() {
        m_pDlg.reset();
        m_pSession.reset();
    }
    CReinforceSimulator& Page() const { return *m_pDlg->ReinforcePage(); }

    std::unique_ptr<ScriptedSession> m_pSession;
    std::unique_ptr<CVelmoraSimulatorDlg> m_pDlg;
};
