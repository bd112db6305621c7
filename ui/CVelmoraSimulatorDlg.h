#pragma once

#include <cstdint>

#include "dialog/Controls.h"
#include "dialog/Dialog.h"

class AnalysisWindow;
class SetForm;
class CReinforceSimulator;
class CStoneSimulator;
class QMenu;

// The main window: a tab strip hosting the reinforcement page behind "강화"
// and the stone page behind "어빌리티 스톤"; "각인" has no page. Its system
// menu (Alt+Space, or a right click on the tab strip) offers the About box,
// the analysis window, which F2 opens too, and loading (Ctrl+O) and saving
// (Ctrl+S) the reinforcement page's prices.
class CVelmoraSimulatorDlg : public Dialog {
public:
    CVelmoraSimulatorDlg();

    void OnSysCommand(unsigned nID, intptr_t lParam);
    void OnTabSelChange();
    // Opens the analysis window, or raises it if it is open already.
    void OnAnalysisWindow();

    TabCtrl& Tabs() { return m_tabPages; }
    QMenu* SystemMenu() const { return m_pSystemMenu; }
    CReinforceSimulator* ReinforcePage() const { return m_pReinforcePage; }
    CStoneSimulator* StonePage() const { return m_pStonePage; }
    // Nothing until the window is first opened.
    AnalysisWindow* GetAnalysisWindow() const { return m_pAnalysisWindow; }
    // The analysis window's set tab, whose stock and pieces the price files keep.
    SetForm& SetTabForm();

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    bool event(QEvent* pEvent) override;

private:
    void BuildSystemMenu();
    void CreatePages();

    bool m_bIconQueued = false;
    TabCtrl m_tabPages;
    CReinforceSimulator* m_pReinforcePage = nullptr;
    CStoneSimulator* m_pStonePage = nullptr;
    QMenu* m_pSystemMenu = nullptr;
    AnalysisWindow* m_pAnalysisWindow = nullptr;
};
