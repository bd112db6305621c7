#include "ui/AnalysisWindow.h"

#include <QMetaObject>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/StoneAnalysisPanel.h"

namespace {

const QSize kInitialSize(460, 640);

}  // namespace

AnalysisWindow::AnalysisWindow(CVelmoraSimulatorDlg& mainDlg)
    : QWidget(&mainDlg, Qt::Window), m_mainDlg(mainDlg) {
    setWindowTitle(QString::fromUtf8("확률 분석"));
    resize(kInitialSize);

    const CReinforceSimulator& reinforcePage = *mainDlg.ReinforcePage();
    m_pReinforcePanel = new ReinforceAnalysisPanel(
        reinforcePage, [&reinforcePage] { return reinforcePage.m_comboGear.GetCurSel(); });
    m_pStonePanel = new StoneAnalysisPanel(std::as_const(*mainDlg.StonePage()).Model());
    m_pStack = new QStackedWidget;
    m_pStack->addWidget(m_pReinforcePanel);
    m_pStack->addWidget(m_pStonePanel);
    (new QVBoxLayout(this))->addWidget(m_pStack);

    for (Dialog* pPage :
         {static_cast<Dialog*>(mainDlg.ReinforcePage()), static_cast<Dialog*>(mainDlg.StonePage())})
        pPage->AddHandledObserver(this, [this] { FollowVisiblePage(); });
    mainDlg.AddHandledObserver(this, [this] {
        FollowVisiblePage();
        // A page brought into view brings its figures up to date once the
        // switch has been handled; the panel follows after that.
        QMetaObject::invokeMethod(
            this, [this] { FollowVisiblePage(); }, Qt::QueuedConnection);
    });
    FollowVisiblePage();
}

QWidget* AnalysisWindow::CurrentPanel() const {
    return m_pStack->currentWidget();
}

void AnalysisWindow::showEvent(QShowEvent* pEvent) {
    QWidget::showEvent(pEvent);
    FollowVisiblePage();
}

// "각인" has no page: the page shown before it stays in view, and so does its panel.
void AnalysisWindow::FollowVisiblePage() {
    const bool bStone = !m_mainDlg.StonePage()->isHidden();
    m_pStack->setCurrentWidget(bStone ? static_cast<QWidget*>(m_pStonePanel)
                                      : static_cast<QWidget*>(m_pReinforcePanel));
    if (!isVisible()) return;
    if (bStone)
        m_pStonePanel->Refresh();
    else
        m_pReinforcePanel->Refresh();
}
