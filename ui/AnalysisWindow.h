#pragma once

#include <QWidget>

class CReinforceSimulator;
class CStoneSimulator;
class Dialog;
class QStackedWidget;
class ReinforceAnalysisPanel;
class StoneAnalysisPanel;

// The modeless window "확률 분석": the analysis of the page in view, the
// reinforcement page's or the stone page's, refreshed after every handler of
// either page and of the shell that switches between them (its tab change).
// It only reads the pages. Closing it hides it and drops a budget solve
// under way; the shell keeps it for the next opening, which asks again.
class AnalysisWindow : public QWidget {
public:
    AnalysisWindow(Dialog& shell, CReinforceSimulator& reinforcePage, CStoneSimulator& stonePage);

    ReinforceAnalysisPanel* ReinforcePanel() const { return m_pReinforcePanel; }
    StoneAnalysisPanel* StonePanel() const { return m_pStonePanel; }
    QWidget* CurrentPanel() const;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    // Shows the panel of the page in view and, while the window is open,
    // brings it up to date.
    void FollowVisiblePage();

    const CStoneSimulator& m_stonePage;
    QStackedWidget* m_pStack;
    ReinforceAnalysisPanel* m_pReinforcePanel;
    StoneAnalysisPanel* m_pStonePanel;
};
