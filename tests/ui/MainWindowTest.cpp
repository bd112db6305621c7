#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "WaitGuard.h"
#include "dialog/DialogHost.h"
#include "ui/AppIcon.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ShellTemplates.h"
#include "ui/StonePageTemplate.h"

namespace {

const std::string kAboutCaption = "Velmora_Simulator 정보";

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before m_pDlg because members are destroyed in reverse order: the window then goes
    // first, the same order that cleanup keeps.
    std::unique_ptr<ScopedAutoAnswer> m_pHost;
    std::unique_ptr<CVelmoraSimulatorDlg> m_pDlg;

    // isVisible also needs every ancestor to be shown, so this is false for both pages once the
    // main window is closed or hidden.
    bool ReinforceShown() const { return m_pDlg->ReinforcePage()->isVisible(); }
    bool StoneShown() const { return m_pDlg->StonePage()->isVisible(); }
    QWidget* TabControl() const { return m_pDlg->GetDlgItem(IDC_TAB_PAGES); }

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row of the
    // system command table starts with an empty list of captions.
    void init() {
        m_pHost = std::make_unique<ScopedAutoAnswer>();
        m_pDlg = std::make_unique<CVelmoraSimulatorDlg>();
        m_pDlg->Create(nullptr);
    }

    void cleanup() {
        m_pDlg.reset();
        m_pHost.reset();
    }

    void startsOnTheFirstTab() {
        QVERIFY(m_pDlg->isVisible());
        QCOMPARE(m_pDlg->windowTitle(), "Velmora Simulator - v2.00");
        QCOMPARE(m_pDlg->size(), m_pDlg->MapDialogRect(QRect(0, 0, 570, 312)).size());
        // The program's own icon, given once the window has painted.
        QTRY_COMPARE_WITH_TIMEOUT(m_pDlg->windowIcon().cacheKey(), AppIcon().cacheKey(),
                                  kWaitGuardMs);
        QCOMPARE(QApplication::windowIcon().cacheKey(), AppIcon().cacheKey());
        TabCtrl& tabs = m_pDlg->Tabs();
        QCOMPARE(tabs.GetItemCount(), 3);
        QCOMPARE(tabs.GetItemText(0), "강화");
        QCOMPARE(tabs.GetItemText(1), "어빌리티 스톤");
        QCOMPARE(tabs.GetItemText(2), "각인");
        QCOMPARE(tabs.GetCurSel(), 0);
        QVERIFY(ReinforceShown());
        QVERIFY(!StoneShown());
    }

    void pagesSitInTheTabControl() {
        const QSize outer = TabControl()->frameGeometry().size();
        // The height is not reduced by the top offset: a control of 800 by 400 gives a page of 795
        // by 395 placed at y 20.
        const QRect expected(0, 20, outer.width() - 5, outer.height() - 5);
        // The casts give the braced list a single element type, without which the loop would not
        // compile. Both pages must have the same rectangle, so that a switch of tabs swaps them in
        // place.
        for (QWidget* pPage : {static_cast<QWidget*>(m_pDlg->ReinforcePage()),
                               static_cast<QWidget*>(m_pDlg->StonePage())}) {
            QCOMPARE(pPage->parentWidget(), TabControl());
            QCOMPARE(pPage->geometry(), expected);
        }
    }

    void tabSwitching() {
        TabCtrl& tabs = m_pDlg->Tabs();
        QVERIFY(tabs.UserSelect(1));
        QVERIFY(!ReinforceShown() && StoneShown());
        QVERIFY(tabs.UserSelect(2));  // "각인" has no page: the stone page stays
        QVERIFY(!ReinforceShown() && StoneShown());
        QVERIFY(tabs.UserSelect(0));
        QVERIFY(ReinforceShown() && !StoneShown());
        // The tab without a page is now reached from the first tab. Together with the case above
        // this shows that it keeps whichever page was shown before, not a fixed one.
        QVERIFY(tabs.UserSelect(2));
        QVERIFY(ReinforceShown() && !StoneShown());

        // A page hidden by other means comes back when its tab is chosen; a
        // click on the tab already selected changes nothing.
        m_pDlg->ReinforcePage()->hide();
        // The selection moves from 2 to 0 here, a real change, so the page is shown again.
        QVERIFY(tabs.UserSelect(0));
        QVERIFY(ReinforceShown());
        m_pDlg->ReinforcePage()->hide();
        // The selection is already 0. The click still counts as accepted, but the hidden page
        // stays hidden and no page is visible.
        QVERIFY(tabs.UserSelect(0));
        QVERIFY(!ReinforceShown() && !StoneShown());
    }

    void pagesKeepTheirStateWhileHidden() {
        TabCtrl& tabs = m_pDlg->Tabs();
        tabs.UserSelect(1);
        CStoneSimulator& stone = *m_pDlg->StonePage();
        EditCtrl slotField;
        slotField.Attach(stone, IDC_STONE_SLOTS);
        // Two slots are applied and one attempt is spent on the second facet, so the remaining
        // count compared at the end is 2 - 1 = 1.
        QVERIFY(slotField.UserType("2"));
        ButtonCtrl apply, facet;
        apply.Attach(stone, IDC_STONE_APPLY);
        facet.Attach(stone, IDC_FACET2);
        QVERIFY(apply.UserClick());
        QVERIFY(facet.UserClick());
        // Taken before the switch and checked not to be empty, as two empty logs would make the
        // later comparison pass for nothing.
        const std::string log = stone.GetDlgItemText(IDC_STONE_LOG);
        QVERIFY(!log.empty());

        tabs.UserSelect(0);
        QVERIFY(!facet.UserClick());  // hidden: a user cannot reach it
        tabs.UserSelect(1);
        QCOMPARE(stone.GetDlgItemText(IDC_STONE_LOG), log);
        QCOMPARE(stone.GetDlgItemText(IDC_REMAINING2), "1");
        // Whether a control is enabled has to survive the switch as well as its text.
        QVERIFY(!apply.IsWindowEnabled());
    }

    void sysCommandsOpenTheAboutBox_data() {
        QTest::addColumn<unsigned>("nID");
        QTest::addColumn<bool>("about");
        // The sixteen values differ only in their low four bits, which Windows reserves in system
        // command ids. 0x0017 with those bits masked off is 0x0010, so it opens the box as well.
        for (unsigned nID = 0x0010; nID <= 0x001F; ++nID)
            QTest::addRow("0x%04X", nID) << nID << true;
        // 0x000F and 0x0020 are the neighbours just outside the range. 0x0110 and 0xF010 have the
        // same low byte as 0x0010 and show that the higher bits are compared too.
        for (unsigned nID : {0x0000u, 0x000Fu, 0x0020u, 0x0110u, 0xF010u, 0xF020u})
            QTest::addRow("0x%04X", nID) << nID << false;
    }

    void sysCommandsOpenTheAboutBox() {
        QFETCH(unsigned, nID);
        QFETCH(bool, about);
        m_pDlg->OnSysCommand(nID, 0);
        // The whole list is compared, so a box that opened twice or a second dialog would fail the
        // test as well.
        const std::vector<std::string> expected =
            about ? std::vector<std::string>{kAboutCaption} : std::vector<std::string>{};
        QCOMPARE(m_pHost->ModalCaptions(), expected);
        QVERIFY(m_pDlg->isVisible());
    }

    void closeCommandEndsTheWindow() {
        m_pDlg->OnSysCommand(kScClose, 0);
        // The window is still asked after it has closed: m_pDlg owns it, so closing must not
        // delete it.
        QVERIFY(!m_pDlg->isVisible());
        QVERIFY(m_pHost->ModalCaptions().empty());
    }

    void aboutBoxTexts() {
        std::vector<std::string> texts;
        bool bIcon = false;
        // The callback receives the box while it is open and copies its texts, so that nothing of
        // the dialog is needed after the command returns. The text of the OK button is added last,
        // which fixes the order compared below.
        m_pHost->m_onModal = [&](Dialog& dlg) {
            for (QLabel* pLabel : dlg.findChildren<QLabel*>()) {
                if (!pLabel->text().isEmpty()) texts.push_back(pLabel->text().toStdString());
                // Labels without text are left out of the list but still count here, as one label
                // with a picture is enough.
                bIcon = bIcon || !pLabel->pixmap().isNull();
            }
            texts.push_back(dlg.GetDlgItemText(kIdOk));
        };
        m_pDlg->OnSysCommand(kIdmAboutBox, 0);
        QCOMPARE(m_pHost->ModalCaptions(), std::vector<std::string>{kAboutCaption});
        QCOMPARE(texts, (std::vector<std::string>{"Velmora_Simulator, 버전 1.0", "확인"}));
        QVERIFY(bIcon);
    }

    void systemMenuCarriesCloseAndAbout() {
        QMenu* pMenu = m_pDlg->SystemMenu();
        const QList<QAction*> actions = pMenu->actions();
        QCOMPARE(actions.size(), 8);
        QCOMPARE(actions[0]->text(), "닫기(&C)");
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[2]->text(), "Velmora_Simulator 정보(&A)...");
        QVERIFY(actions[3]->isSeparator());
        QCOMPARE(actions[4]->text(), "가격 불러오기…");
        QCOMPARE(actions[5]->text(), "가격 저장…");
        QVERIFY(actions[6]->isSeparator());
        QCOMPARE(actions[7]->text(), "확률 분석(&P)");
        actions[2]->trigger();
        QCOMPARE(m_pHost->ModalCaptions(), std::vector<std::string>{kAboutCaption});

        m_pDlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get(), kWaitGuardMs));
        QTest::keyClick(m_pDlg.get(), Qt::Key_Space, Qt::AltModifier);
        QVERIFY(pMenu->isVisible());
        pMenu->hide();

        // A right click on the strip of items opens it; one inside a page does not.
        auto rightClick = [](QWidget* pWidget) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    pWidget->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(pWidget, &event);
        };
        rightClick(m_pDlg->StonePage()->findChild<QLabel*>());
        QVERIFY(!pMenu->isVisible());
        rightClick(TabControl()->findChild<QTabBar*>());
        QVERIFY(pMenu->isVisible());
        pMenu->hide();
    }

    void resizingMovesNothing() {
        const QRect tabs = TabControl()->geometry();
        const QRect page = m_pDlg->ReinforcePage()->geometry();
        m_pDlg->resize(m_pDlg->size() + QSize(200, 150));
        // Lets pending layout and resize events run first, as otherwise a late move would go
        // unseen.
        QCoreApplication::processEvents();
        QCOMPARE(TabControl()->geometry(), tabs);
        QCOMPARE(m_pDlg->ReinforcePage()->geometry(), page);
        // Starts from the enlarged window and asks for 200 by 150 less than the original size, so
        // shrinking is covered as well as growing.
        m_pDlg->resize(m_pDlg->size() - QSize(400, 300));
        QCoreApplication::processEvents();
        QCOMPARE(TabControl()->geometry(), tabs);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
