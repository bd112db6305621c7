// The set tab kept in files: "가격 저장…" writes its stock, pieces and plan
// beside the prices in the tool's formats, "가격 불러오기…" takes both back
// or neither, and `velmora set` asks the saved files what the tab showed.
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "EverydayPrices.h"
#include "FileWindow.h"
#include "SetTabDriver.h"
#include "WaitGuard.h"
#include "cli/SetOptions.h"
#include "dialog/DialogHost.h"
#include "reinforce/set/SetOdds.h"
#include "ui/AnalysisFormat.h"
#include "ui/AnalysisWindow.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/PriceFileCommands.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/ReinforcePageTemplate.h"
#include "ui/SetForm.h"
#include "ui/SetPanel.h"
#include "ui/ShellTemplates.h"

using namespace reinforce::set;
using settab::Everything;
using settab::Shown;

namespace {

const settab::Fields kKept[] = {
    {{"weapon", "helmet", "shoulder", "chest", "pants", "gloves"},
     15,
     20,
     {{"owned.destruction-crystal", "20000"},
      {"owned.guardian-crystal", "60000"},
      {"owned.great-break-stone", "3000"},
      {"owned.oreha", "2500"},
      {"owned.gold", "1500000"}},
     0},
    {{"shoulder", "gloves"},
     12,
     15,
     {{"owned.grace", "100"},
      {"owned.gold", "60000"},
      {"plan.grace", "4"},
      {"plan.blessing", "2"},
      {"plan.protection", "0"}},
     3},
    {{"weapon"}, 16, 18, {{"owned.oreha", "0"}}, 2},
};

void WriteText(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class SetFileTest : public FileWindowTest {
    Q_OBJECT

private:
    SetPanel& Panel() {
        m_pDlg->SetTabForm();
        return *m_pDlg->GetAnalysisWindow()->ReinforcePanel()->Set();
    }

private slots:
    void initTestCase() { KeepSettingsInFolder(); }

    void init() {
        OpenMainWindow();
        TypeEverydayPrices(Page());
    }

    void cleanup() { CloseMainWindow(); }

    // Saved, the tab comes back whole in a fresh program, and the tool reads
    // from the two files the question whose figures the tab shows.
    void savedTabLoadsBackAndTheToolAgrees_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("full set, four materials, best") << 0;
        QTest::newRow("two armour slots, fixed counts") << 1;
        QTest::newRow("one weapon, max") << 2;
    }
    void savedTabLoadsBackAndTheToolAgrees() {
        QFETCH(int, index);
        settab::Ask(Panel(), kKept[index]);
        QTRY_VERIFY_WITH_TIMEOUT(!Panel().IsSolving(), kWaitGuardMs);
        const std::map<QString, QString> shown = Everything(Panel());
        const std::string path = Path(QString("kept%1.txt").arg(index));
        Command(kIdmSavePrices, path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        QVERIFY(QFile::exists(QString::fromStdString(StockFilePath(path))));

        FreshWindow();
        Command(kIdmLoadPrices, path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        QTRY_VERIFY_WITH_TIMEOUT(!Panel().IsSolving(), kWaitGuardMs);
        QVERIFY(Everything(Panel()) == shown);

        SetOptions options;
        const std::vector<std::string> args = {"--prices", path, "--stock", StockFilePath(path)};
        QCOMPARE(QString::fromStdString(ParseSetOptions(args, options)), QString());
        QVERIFY(SameRequest(options.request, *Panel().ShownRequest()));
        const SetAnswer answer = AnalyseSet(options.request);
        QCOMPARE(Shown(Panel(), "gold.90").section(' ', 0, 0), GroupedText(answer.goldFor[1].low));
        QCOMPARE(Shown(Panel(), "finish.chance") ==
                     Utf8("보유 골드를 입력하면 완성할 확률을 계산합니다."),
                 !answer.probability);
        if (answer.probability)
            QVERIFY(Shown(Panel(), "finish.chance")
                        .startsWith(ProbabilityText(answer.probability->low)));
    }

    // A stock file that cannot be taken leaves the page's prices and the tab
    // as they were, and says which file and why.
    void badStockFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown key")
            << QByteArray("grace=3\nwhat=3\n") << "stock.txt:2: unknown key";
        QTest::newRow("bad piece") << QByteArray("piece=shield:1..2\n") << "stock.txt:1: piece";
        QTest::newRow("bad level") << QByteArray("piece=weapon:15..30\n") << "the target";
        QTest::newRow("bad plan") << QByteArray("solar=most\n") << "stock.txt:1: solar";
        QTest::newRow("negative count") << QByteArray("oreha=-1\n") << "the count of oreha";
        QTest::newRow("not UTF-8") << QByteArray("grace=5 # caf\xE9\n") << "not UTF-8";
        QTest::newRow("two weapons")
            << QByteArray("piece=weapon:15..20\npiece=무기:16..18\n") << Utf8("무기 하나와");
        QTest::newRow("a slot twice")
            << QByteArray("piece=gloves:15..20\npiece=장갑:16..18\n") << Utf8("장갑:16..18");
        QTest::newRow("six armour pieces")
            << QByteArray(
                   "piece=armour:1..2\npiece=armour:1..2\npiece=armour:1..2\n"
                   "piece=armour:1..2\npiece=armour:1..2\npiece=armour:1..2\n")
            << Utf8("방어구 부위마다");
    }
    void badStockFileChangesNothing() {
        QFETCH(QByteArray, stock);
        QFETCH(QString, says);
        const std::string path = Path("bad.txt");
        WriteText(path, "grace=999\n");
        WriteText(Path("bad.stock.txt"), stock);
        settab::Ask(Panel(), kKept[2]);
        QTRY_VERIFY_WITH_TIMEOUT(!Panel().IsSolving(), kWaitGuardMs);
        const std::map<QString, QString> before = Everything(Panel());
        const int64_t grace = Page().Model().CurrentPrices().grace;

        Command(kIdmLoadPrices, path);
        const std::vector<std::string> messages = MessageTexts();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(messages[0]).contains(says), messages[0].c_str());
        QCOMPARE(Page().Model().CurrentPrices().grace, grace);
        QVERIFY(!Panel().IsSolving());
        QVERIFY(Everything(Panel()) == before);
    }

    // A price file with no stock file beside it, as earlier versions saved
    // them, loads its prices and leaves the tab's fields as they were.
    void priceFileAloneLeavesTheTab() {
        const std::string path = Path("alone.txt");
        WriteText(path, "grace=33\n");
        QFile::remove(QString::fromStdString(StockFilePath(path)));
        settab::Ask(Panel(), kKept[2]);
        std::map<QString, QString> before = Everything(Panel());
        Command(kIdmLoadPrices, path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        QCOMPARE(Page().Model().CurrentPrices().grace, 33);
        QTRY_VERIFY_WITH_TIMEOUT(!Panel().IsSolving(), kWaitGuardMs);
        std::map<QString, QString> after = Everything(Panel());
        for (auto* pTexts : {&before, &after})
            std::erase_if(*pTexts, [](const auto& item) {
                return !item.first.contains(".") && item.first != "plan";
            });
        for (const auto& [name, text] : before)
            if (name.startsWith("owned.") || name.startsWith("weapon.") || name == "plan")
                QCOMPARE(after[name], text);
    }
};

QTEST_MAIN(SetFileTest)
#include "SetFileTest.moc"
