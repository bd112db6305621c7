#include "ui/AnalysisWindow.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/BudgetPanel.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/SetPanel.h"
#include "ui/StoneAnalysisPanel.h"

namespace {

const QSize kInitialSize(460, 640);

}  // namespace

AnalysisWindow::AnalysisWindow(Dialog& shell, CReinforceSimulator& reinforcePage,
                               CStoneSimulator& stonePage)
    : QWidget(&shell, Qt::Window), m_stonePage(stonePage) {
    setWindowTitle(QString::fromUtf8("확률 분석"));
    resize(kInitialSize);

    m_pReinforcePanel = new ReinforceAnalysisPanel(reinforcePage.Model());
    m_pStonePanel = new StoneAnalysisPanel(stonePage.Model());
    m_pStack = new QStackedWidget;
    m_pStack->addWidget(m_pReinforcePanel);
    m_pStack->addWidget(m_pStonePanel);
    (new QVBoxLayout(this))->addWidget(m_pStack);

    // A page brought into view brings its own figures up to date after the
    // switch, as a handler of its own; the panel follows it then too.
    for (Dialog* pDialog :
         {&shell, static_cast<Dialog*>(&reinforcePage), static_cast<Dialog*>(&stonePage)})
        pDialog->AddHandledObserver(this, [this] { FollowVisiblePage(); });
    FollowVisiblePage();
}

QWidget* AnalysisWindow::CurrentPanel() const {
    return m_pStack->currentWidget();
}

void AnalysisWindow::showEvent(QShowEvent* pEvent) {
    QWidget::showEvent(pEvent);
    FollowVisiblePage();
}

void AnalysisWindow::closeEvent(QCloseEvent* pEvent) {
    m_pReinforcePanel->Budget()->DropSolve();
    m_pReinforcePanel->Set()->DropSolve();
    QWidget::closeEvent(pEvent);
}

// "각인" has no page: the page shown before it stays in view, and so does its panel.
void AnalysisWindow::FollowVisiblePage() {
    const bool bStone = !m_stonePage.isHidden();
    m_pStack->setCurrentWidget(bStone ? static_cast<QWidget*>(m_pStonePanel)
                                      : static_cast<QWidget*>(m_pReinforcePanel));
    if (!isVisible()) return;
    if (bStone)
        m_pStonePanel->Refresh();
    else
        m_pReinforcePanel->Refresh();
}
