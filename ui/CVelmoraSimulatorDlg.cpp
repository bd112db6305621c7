#include "ui/CVelmoraSimulatorDlg.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>

#include "dialog/DataExchange.h"
#include "ui/AnalysisWindow.h"
#include "ui/AppIcon.h"
#include "ui/CAboutDlg.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/PriceFileCommands.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/SetPanel.h"
#include "ui/ShellTemplates.h"

namespace {

constexpr MessageEntry<CVelmoraSimulatorDlg> kMessageMap[] = {
    {Notification::SelChange, IDC_TAB_PAGES, &CVelmoraSimulatorDlg::OnTabSelChange},
};

// The pages sit below the tab strip's items, 5 pixels smaller than the tab control.
constexpr int kPageTop = 20;
constexpr int kPageShrink = 5;

}  // namespace

CVelmoraSimulatorDlg::CVelmoraSimulatorDlg() : Dialog(kMainTemplate) {
    MapMessages(kMessageMap);
}

void CVelmoraSimulatorDlg::DoDataExchange(DataExchange& dx) {
    dx.Control(IDC_TAB_PAGES, m_tabPages);
}

bool CVelmoraSimulatorDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    BuildSystemMenu();
    // The indices given here are the ones OnTabSelChange switches on, so a tab that moves has to
    // move there too.
    m_tabPages.InsertItem(0, "강화");
    m_tabPages.InsertItem(1, "어빌리티 스톤");
    m_tabPages.InsertItem(2, "각인");
    CreatePages();
    return true;
}

bool CVelmoraSimulatorDlg::event(QEvent* pEvent) {
    // Decoding the icon's five sizes takes a tenth of the start: the program
    // and this window receive it once the window has first painted, so that
    // the page shows no later for it.
    if (pEvent->type() == QEvent::Paint && !m_bIconQueued) {
        // Set before the timer fires, so that further paints in the meantime queue nothing. The
        // zero delay runs the lambda from the event loop, after this paint has been handled, and
        // having this window as its context drops it if the window goes first.
        m_bIconQueued = true;
        QTimer::singleShot(0, this, [this] {
            // The window's own icon first: the program's then passes it by.
            setWindowIcon(AppIcon());
            QApplication::setWindowIcon(AppIcon());
        });
    }
    return Dialog::event(pEvent);
}

// The menu and its items belong to the window through Qt's parenting. Each item sends its id to
// OnSysCommand rather than acting itself.
void CVelmoraSimulatorDlg::BuildSystemMenu() {
    m_pSystemMenu = new QMenu(this);
    QAction* pClose = m_pSystemMenu->addAction(QString::fromUtf8(kCloseMenuText));
    pClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(pClose, &QAction::triggered, this, [this] { OnSysCommand(kScClose, 0); });
    const QString about = QString::fromUtf8(kAboutMenuText);
    // The separator goes with the item, so a menu without an About text gets neither.
    if (!about.isEmpty()) {
        m_pSystemMenu->addSeparator();
        connect(m_pSystemMenu->addAction(about), &QAction::triggered, this,
                [this] { OnSysCommand(kIdmAboutBox, 0); });
    }
    m_pSystemMenu->addSeparator();
    QAction* pLoad = m_pSystemMenu->addAction(QString::fromUtf8(kLoadPricesMenuText));
    pLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(pLoad, &QAction::triggered, this, [this] { OnSysCommand(kIdmLoadPrices, 0); });
    QAction* pSave = m_pSystemMenu->addAction(QString::fromUtf8(kSavePricesMenuText));
    pSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(pSave, &QAction::triggered, this, [this] { OnSysCommand(kIdmSavePrices, 0); });
    m_pSystemMenu->addSeparator();
    QAction* pAnalysis = m_pSystemMenu->addAction(QString::fromUtf8(kAnalysisMenuText));
    pAnalysis->setShortcut(QKeySequence(Qt::Key_F2));
    connect(pAnalysis, &QAction::triggered, this, [this] { OnSysCommand(kIdmAnalysis, 0); });
    // The window carries the items too, so that their keys work while the menu is closed.
    addActions({pAnalysis, pLoad, pSave});

    auto* pShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    // Opens at the top left corner of the window's client area, wherever the mouse is.
    connect(pShortcut, &QShortcut::activated, this,
            [this] { m_pSystemMenu->popup(mapToGlobal(QPoint(0, 0))); });
    QWidget* pStrip = m_tabPages.Widget();
    // Without this policy the strip would not emit customContextMenuRequested. The position it
    // gives and the geometry of a direct child are both in the strip's coordinates, so the two
    // compare without mapping.
    pStrip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pStrip, &QWidget::customContextMenuRequested, this, [this, pStrip](const QPoint& pos) {
        // Right clicks inside a page reach the strip too; only the strip of items counts.
        if (pStrip->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)
                ->geometry()
                .contains(pos))
            m_pSystemMenu->popup(pStrip->mapToGlobal(pos));
    });
}

// Both pages get the same rectangle. An area of 600 by 400 places them at (0, 20) with a size of
// 595 by 395: kPageTop moves a page down but does not shorten it.
void CVelmoraSimulatorDlg::CreatePages() {
    QWidget* pTabArea = m_tabPages.ClientArea();
    const int w = pTabArea->frameGeometry().width();
    const int h = pTabArea->frameGeometry().height();
    const QRect placement(0, kPageTop, w - kPageShrink, h - kPageShrink);

    m_pReinforcePage = new CReinforceSimulator();
    m_pReinforcePage->Create(pTabArea);
    m_pReinforcePage->setGeometry(placement);
    m_pReinforcePage->show();

    m_pStonePage = new CStoneSimulator();
    m_pStonePage->Create(pTabArea);
    m_pStonePage->setGeometry(placement);
    // Hidden rather than created on demand, so that the page keeps its state across tab changes
    // and the analysis window can be handed both pages at any time.
    m_pStonePage->hide();
}

void CVelmoraSimulatorDlg::OnTabSelChange() {
    switch (m_tabPages.GetCurSel()) {
        case 0:
            m_pReinforcePage->show();
            m_pStonePage->hide();
            break;
        case 1:
            m_pReinforcePage->hide();
            m_pStonePage->show();
            break;
        // A tab without a page changes nothing, so the page shown last stays in view.
        default:
            break;
    }
}

void CVelmoraSimulatorDlg::OnSysCommand(unsigned nID, intptr_t) {
    if ((nID & 0xFFF0) == kIdmAboutBox) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    if ((nID & 0xFFF0) == kIdmAnalysis) {
        OnAnalysisWindow();
        return;
    }
    if ((nID & 0xFFF0) == kIdmLoadPrices) {
        LoadPricesFromFile(this, *m_pReinforcePage, SetTabForm());
        return;
    }
    if ((nID & 0xFFF0) == kIdmSavePrices) {
        SavePricesToFile(this, *m_pReinforcePage, SetTabForm());
        return;
    }
    if ((nID & 0xFFF0) == kScClose) close();
}

// The window is made, hidden, for the price files when it was never opened.
SetForm& CVelmoraSimulatorDlg::SetTabForm() {
    if (!m_pAnalysisWindow)
        m_pAnalysisWindow = new AnalysisWindow(*this, *m_pReinforcePage, *m_pStonePage);
    return *m_pAnalysisWindow->ReinforcePanel()->Set()->Form();
}

void CVelmoraSimulatorDlg::OnAnalysisWindow() {
    SetTabForm();
    m_pAnalysisWindow->show();
    m_pAnalysisWindow->raise();
    m_pAnalysisWindow->activateWindow();
}
