#pragma once

#include <QWidget>

class CVelmoraSimulatorDlg;
class QStackedWidget;
class ReinforceAnalysisPanel;
class StoneAnalysisPanel;

// The modeless window "확률 분석": the analysis of the page in view, the
// reinforcement page's or the stone page's, refreshed after every handler of
// either page and on every switch of tab. It only reads the pages. Closing it
// hides it; the main window keeps it for the next opening.
class AnalysisWindow : public QWidget {
public:
    explicit AnalysisWindow(CVelmoraSimulatorDlg& mainDlg);

    ReinforceAnalysisPanel* ReinforcePanel() const { return m_pReinforcePanel; }
    StoneAnalysisPanel* StonePanel() const { return m_pStonePanel; }
    QWidget* CurrentPanel() const;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    // Shows the panel of the page in view and, while the window is open,
    // brings it up to date.
    void FollowVisiblePage();

    CVelmoraSimulatorDlg& m_mainDlg;
    QStackedWidget* m_pStack;
    ReinforceAnalysisPanel* m_pReinforcePanel;
    StoneAnalysisPanel* m_pStonePanel;
};
