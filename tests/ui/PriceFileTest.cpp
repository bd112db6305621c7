#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <csignal>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FileWindow.h"
#include "WaitGuard.h"
#include "cli/OddsOptions.h"
#include "dialog/DialogHost.h"
#include "input/PriceFile.h"
#include "reinforce/odds/RangeOdds.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/PriceFileCommands.h"
#include "ui/ReinforcePageTemplate.h"
#include "ui/ShellTemplates.h"

namespace QTest {
// Lets QCOMPARE print both strings when they differ. Qt Test releases the result with delete[], so
// it has to be allocated the way qstrdup does it.
template <>
char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}
}  // namespace QTest

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The price fields, in the order of kPriceKeys.
constexpr int kFields[] = {
    IDC_PRICE_GUARDIAN_CRYSTAL,
    IDC_PRICE_DESTRUCTION_CRYSTAL,
    IDC_PRICE_GRACE,
    IDC_PRICE_BLESSING,
    IDC_PRICE_PROTECTION,
    IDC_PRICE_METALLURGY,
    IDC_PRICE_TAILORING,
    IDC_PRICE_BREAK_STONE,
    IDC_PRICE_GREAT_BREAK_STONE,
    IDC_PRICE_OREHA,
    IDC_PRICE_SHARD_POUCH,
};
// Catches a price added to one list only. It compares the counts, not the order, so a swap has to
// be caught by the tests.
static_assert(std::size(kFields) == kPriceKeys.size());

// A typical market: every price different, so that two fields swapped show.
const PriceValues kTypical = {1'450, 1'980, 20, 50, 150, 1'200, 1'150, 90, 200, 30, 12};

PriceValues Same(int64_t price) {
    PriceValues prices{};
    prices.fill(price);
    return prices;
}

// Each price is one less than the one before, from 9223372036854775807 down to 9223372036854775797
// for the eleventh. A double cannot tell these values apart, so a detour through floating point
// anywhere would show.
PriceValues NearLimit() {
    PriceValues prices{};
    for (std::size_t i = 0; i < prices.size(); ++i) prices[i] = kMax - static_cast<int64_t>(i);
    return prices;
}

// An unreadable file gives a marker text instead of an empty array, so it cannot be mistaken for
// an empty file.
QByteArray Bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces earlier content and writes the bytes without translating line ends. A failing QVERIFY
// leaves only this helper: the failure is recorded, but the calling test runs on.
void WriteBytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Everything the page shows in its fields and keeps as prices.
struct PageState {
    // The text of each edit control in the order of Controls(), which takes in the level, the
    // counts and other figures besides the prices.
    std::vector<std::string> texts;
    reinforce::Prices prices;
    // Kept apart from the other prices because the model holds it outside reinforce::Prices.
    int64_t breakStone = 0;
    int64_t attemptCost = 0;
    // Compares member by member, so a member added to the struct is included without further work.
    bool operator==(const PageState&) const = default;
};

#ifndef _WIN32
// A limit on the size of the files this process writes, as a full disk has
// one, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond
        // the limit fails with an error that the code under test can report.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. A process without privileges may raise it again up to
        // the hard limit, and the destructor relies on that.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler comes back, so there is no moment in which
        // an oversized write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limits a second time, possibly while the original is still meant to
    // be in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};
#endif

}  // namespace

class PriceFileTest : public FileWindowTest {
    Q_OBJECT

private:
    // Reads the controls as they stand and the model as last updated, so typed prices that are not
    // yet applied show up in the texts but not in the prices.
    PageState State() {
        PageState state;
        for (const ControlInfo& info : Page().Controls())
            if (info.kind == ControlKind::Edit)
                state.texts.push_back(Page().GetDlgItemText(info.nId));
        const ReinforceModel& model = Page().Model();
        state.prices = model.CurrentPrices();
        state.breakStone = model.m_llPriceBreakStone;
        state.attemptCost = model.m_llAttemptCost;
        return state;
    }

    // Typed as a player would; the honor break stone's field takes no typing.
    void TypePrices(const PriceValues& prices) {
        // The price at an index goes to the field at the same index. If a field refuses the
        // typing, QVERIFY leaves this helper and the fields after it stay untyped.
        for (std::size_t i = 0; i < prices.size(); ++i) {
            if (kFields[i] == IDC_PRICE_BREAK_STONE)
                Page().SetDlgItemText(kFields[i], std::to_string(prices[i]));
            else
                QVERIFY(Bound<EditCtrl>(Page(), kFields[i]).UserType(std::to_string(prices[i])));
        }
    }
    void Apply() { QVERIFY(Bound<ButtonCtrl>(Page(), IDC_APPLY_PRICES).UserClick()); }

    void Save(const std::string& path) { Command(kIdmSavePrices, path); }
    void Load(const std::string& path) { Command(kIdmLoadPrices, path); }

    // Checks each price twice, as shown and as held by the model: a load that filled the fields
    // without applying them would pass on the texts alone.
    void ComparePrices(const PriceValues& expected) {
        const reinforce::Prices& prices = Page().Model().CurrentPrices();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(Page().GetDlgItemText(kFields[i]), std::to_string(expected[i]));
            // A null member pointer marks the one price that is not part of reinforce::Prices. It
            // is read from the model directly.
            const int64_t held = kPriceKeys[i].member ? prices.*kPriceKeys[i].member
                                                      : Page().Model().m_llPriceBreakStone;
            QCOMPARE(held, expected[i]);
        }
    }

private slots:
    void initTestCase() { KeepSettingsInFolder(); }

    void init() {
        QDir(ConfigDir()).removeRecursively();
        OpenMainWindow();
    }

    void cleanup() { CloseMainWindow(); }

    void savedPricesLoadBackIntoEveryField_data() {
        QTest::addColumn<PriceValues>("prices");
        // Zero is a price and has to be saved and loaded like one, unlike an empty field, which
        // stops the save.
        QTest::newRow("zero") << Same(0);
        QTest::newRow("typical") << kTypical;
        QTest::newRow("64-bit limit") << NearLimit();
        // The attempt cost is part of the compared state, so whatever the model computes from
        // prices this large must come out the same after the load.
        QTest::newRow("all at the limit") << Same(kMax);
    }

    void savedPricesLoadBackIntoEveryField() {
        QFETCH(PriceValues, prices);
        TypePrices(prices);
        Apply();
        const PageState typed = State();
        const std::string path = Path("round.txt");
        Save(path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});

        FreshWindow();
        ComparePrices(Same(0));
        Load(path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        ComparePrices(prices);
        QVERIFY(State() == typed);
    }

    // Saving takes the fields as they stand, typed but not yet applied.
    void saveTakesTheFieldsAsTyped() {
        TypePrices(kTypical);
        const std::string path = Path("typed.txt");
        Save(path);
        // The expected text comes from WritePrices, so this pins that the file holds exactly its
        // output and does not pin the format itself. Decoding to QString keeps a mismatch
        // readable.
        QCOMPARE(QString::fromUtf8(Bytes(path)), QString::fromStdString(WritePrices(kTypical)));
        QVERIFY(Page().Model().CurrentPrices() == reinforce::Prices{});  // saving applies nothing
    }

    // A field that holds no price stops the save before any file is asked for.
    void saveNeedsAPriceInEveryField() {
        TypePrices(kTypical);
        QVERIFY(Bound<EditCtrl>(Page(), IDC_PRICE_OREHA).UserType(""));
        const std::string path = Path("empty.txt");
        Save(path);
        QCOMPARE(MessageTexts(),
                 std::vector<std::string>{
                     "가격을 저장하지 못했습니다.\n\"중급 오레하 결정\" 칸에 가격이 없습니다."});
        // Save has queued a path, but no question was recorded, so the check of the fields comes
        // before the question.
        QVERIFY(m_pHost->FileQuestions().empty());
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
    }

    // What the tool reads from the same file costs an attempt what the page shows.
    void toolReadsTheSameAttemptCost_data() {
        QTest::addColumn<int>("gear");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("special");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("weapon +6, nothing") << 0 << 6 << false << QList<int>{0, 0, 0};
        // The special material appears only in this row. At +16 the page disables its box, so the
        // two higher rows could not click it.
        QTest::newRow("armour +14, special and solar") << 1 << 14 << true << QList<int>{12, 6, 2};
        QTest::newRow("weapon +18, solar") << 0 << 18 << false << QList<int>{20, 10, 4};
        QTest::newRow("armour +24, some solar") << 1 << 24 << false << QList<int>{5, 0, 1};
    }

    void toolReadsTheSameAttemptCost() {
        QFETCH(int, gear);
        QFETCH(int, level);
        QFETCH(bool, special);
        QFETCH(QList<int>, counts);
        CReinforceSimulator& page = Page();
        QVERIFY(page.m_comboGear.UserSelect(gear));
        // The first press unlocks the level field and the second one takes the typed level.
        QVERIFY(Bound<ButtonCtrl>(page, IDC_CHANGE_LEVEL).UserClick());
        QVERIFY(Bound<EditCtrl>(page, IDC_LEVEL).UserType(std::to_string(level)));
        QVERIFY(Bound<ButtonCtrl>(page, IDC_CHANGE_LEVEL).UserClick());
        // Checked here so that a refused level is reported as such and not as a difference in cost
        // further down.
        QCOMPARE(page.Model().Level(), level);
        if (special) QVERIFY(Bound<ButtonCtrl>(page, IDC_SPECIAL).UserClick());
        // Typed after the special box is clicked, because a click on it writes the page from the
        // model and would replace prices that are not yet applied.
        TypePrices(kTypical);
        Apply();
        SliderCtrl* sliders[] = {&page.m_sliderGrace, &page.m_sliderBlessing,
                                 &page.m_sliderProtection};
        // The slider ranges follow the level, which is why the level is changed first: the 20
        // graces of the +18 row lie beyond the 12 that the slider allows at +6.
        for (int i = 0; i < 3; ++i) QVERIFY(sliders[i]->UserDragTo(counts[i]));
        // Moved thumbs are recomputed through the event loop, and this lets that finish before the
        // model is read.
        QCoreApplication::processEvents();
        const reinforce::SolarCounts held = page.Model().CurrentCounts();
        // Confirms that the thumb positions reached the model, since the command line below is
        // built from the table and not from the page.
        QCOMPARE((QList<int>{held.grace, held.blessing, held.protection}), counts);
        const std::string path = Path("tool.txt");
        Save(path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});

        // Builds the command line for the same situation. The armour row gives --level 14 --gear
        // armour --solar 12,6,2 with --special added at the end.
        std::vector<std::string> args = {"--level",
                                         std::to_string(level),
                                         "--gear",
                                         gear == 0 ? "weapon" : "armour",
                                         "--solar",
                                         std::to_string(counts[0]) + "," +
                                             std::to_string(counts[1]) + "," +
                                             std::to_string(counts[2]),
                                         "--prices",
                                         path};
        if (special) args.push_back("--special");
        OddsOptions options;
        // The parser returns its error text, so an empty string means that the arguments and the
        // price file were accepted.
        QCOMPARE(ParseOddsOptions(args, options), std::string());
        const reinforce::analysis::RangeOdds odds =
            reinforce::analysis::AnalyseRange(options.request);
        // The operands are evaluated from left to right, so the first level is looked at only when
        // there is one.
        QVERIFY(!odds.levels.empty() && !odds.levels[0].attempts.empty());
        // Without this, two costs of zero would agree and prove nothing.
        QVERIFY(page.Model().m_llAttemptCost > 0);
        // Compares the first attempt at the level, the one the page is about to make with no
        // failures behind it.
        QCOMPARE(odds.levels[0].attempts[0].cost, page.Model().m_llAttemptCost);
    }

    // A good file sets the prices it names as typing and "적용" would, from
    // any tab; the others keep what their fields hold, typed and not yet
    // applied included.
    void loadSetsOnlyTheKeysGiven() {
        TypePrices(kTypical);
        Apply();
        QVERIFY(Bound<EditCtrl>(Page(), IDC_PRICE_OREHA).UserType("31"));
        int observed = 0;
        QObject context;
        // Registered after Apply, so the notice for that click is not counted.
        Page().AddHandledObserver(&context, [&observed] { ++observed; });
        const std::string path = Path("some.txt");
        // One line uses the Korean name with spaces around the sign, the other the English key
        // without spaces, and the comment line must be skipped.
        WriteBytes(path, "# 오늘\n태양의 은총 = 25\nbreak-stone=7\n");
        QVERIFY(m_pDlg->Tabs().UserSelect(1));  // the menu serves every tab
        Load(path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        PriceValues expected = kTypical;
        // The indexes follow kPriceKeys: 2 and 7 come from the file and 9 is the 31 typed above.
        // The other eight keep their typical values.
        expected[2] = 25;
        expected[7] = 7;
        expected[9] = 31;
        ComparePrices(expected);
        QCOMPARE(observed, 1);  // what follows the page, the analysis, heard of it once
    }

    // A bad file changes nothing, not even the lines before its fault, and
    // says once, in Korean, which file and line are at fault and why.
    void badFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QString kSaveAsUtf8 = " UTF-8로 저장한 파일을 불러오세요.";
        QTest::newRow("unknown key") << QByteArray("grace=7\nblessing=8\nruby=3\n")
                                     << " 3번째 줄: 알 수 없는 가격 이름입니다: 'ruby'";
        QTest::newRow("negative")
            << QByteArray("grace=7\n\nprotection=-1\n")
            << " 3번째 줄: \"태양의 가호\" 가격이 너무 작습니다: '-1' (최소 0)";
        QTest::newRow("too large")
            << QByteArray("grace=7\noreha=9223372036854775808\n")
            << " 2번째 줄: \"중급 오레하 결정\" 가격이 너무 큽니다: '9223372036854775808' (최대 "
               "9223372036854775807)";
        QTest::newRow("not a number") << QByteArray("태양의 축복=12g\n")
                                      << " 1번째 줄: \"태양의 축복\" 가격이 정수가 아닙니다: '12g'";
        QTest::newRow("not a number, key in English")
            << QByteArray("grace=7\nprotection=abc\n")
            << " 2번째 줄: \"태양의 가호\" 가격이 정수가 아닙니다: 'abc'";
        QTest::newRow("no key") << QByteArray("grace=7\n1200\n")
                                << " 2번째 줄: '이름=가격' 형식이 아닙니다: '1200'";
        QTest::newRow("not UTF-8")
            << QByteArray("grace=7 # \xB0\xA1\xB0\xDD\n")
            << " 1번째 줄: UTF-8 텍스트가 아닙니다: 'grace=7 # \\xB0\\xA1\\xB0\\xDD'." +
                   kSaveAsUtf8;
        const QString utf16 = ": UTF-8이 아니라 UTF-16으로 저장된 파일입니다." + kSaveAsUtf8;
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEg\0r\0", 6) << utf16;
        QTest::newRow("UTF-16, big-endian") << QByteArray("\xFE\xFF\0g\0r", 6) << utf16;
        QTest::newRow("UTF-16 without its mark") << QByteArray("g\0r\0a\0c\0e\0=\0\x37\0\n\0", 16)
                                                 << " 1번째 줄: UTF-8 텍스트가 아닙니다: NUL "
                                                    "바이트가 있습니다 (UTF-16으로 저장된 파일일 "
                                                    "수 있습니다)." +
                                                        kSaveAsUtf8;
        QTest::newRow("a folder") << QByteArray() << ": 파일이 아니라 폴더입니다.";
        QTest::newRow("missing") << QByteArray() << ": 파일이 없습니다.";
#ifndef _WIN32
        // Opens, and every read of it fails: no memory at its start.
        QTest::newRow("read fails") << QByteArray() << ": 파일을 읽다가 실패했습니다.";
        if (geteuid() != 0)  // the superuser reads whatever the modes say
            QTest::newRow("unreadable")
                << QByteArray("grace=7\n")
                << ": 파일을 열 수 없습니다: 권한이 없습니다 (Permission denied).";
#endif
    }

    void badFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        TypePrices(kTypical);
        Apply();
        QVERIFY(Bound<EditCtrl>(Page(), IDC_PRICE_GRACE).UserType("21"));  // typed, not applied
        const PageState before = State();

        const QString row = QTest::currentDataTag();
        std::string path = Path("bad " + row + ".txt");
        if (row == "a folder") {
            path = Path("folder");
            QVERIFY(QDir().mkpath(QString::fromStdString(path)));
        } else if (row == "read fails") {
            path = "/proc/self/mem";
        } else if (row != "missing") {
            WriteBytes(path, bytes);
        }
        if (row == "unreadable") QFile::setPermissions(QString::fromStdString(path), {});
        Load(path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{"가격을 불러오지 못했습니다.\n" + path +
                                                          says.toStdString()});
        QVERIFY(State() == before);
        QCOMPARE(Page().GetDlgItemText(IDC_PRICE_GRACE), "21");
        if (row == "unreadable")
            QFile::setPermissions(QString::fromStdString(path),
                                  QFile::ReadOwner | QFile::WriteOwner);
    }

    // Labels as some editors save Hangul, decomposed into its letters, are
    // the same labels.
    void loadTakesDecomposedLabels() {
        TypePrices(kTypical);
        Apply();
        QString text;
        for (std::size_t i = 0; i < kPriceKeys.size(); ++i)
            text += QString::fromUtf8(kPriceKeys[i].label) + "=" + QString::number(i + 1) + "\n";
        const QString decomposed = text.normalized(QString::NormalizationForm_D);
        QVERIFY(decomposed != text);
        const std::string path = Path("decomposed.txt");
        WriteBytes(path, decomposed.toUtf8());
        Load(path);
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        PriceValues expected{};
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int64_t>(i + 1);
        ComparePrices(expected);
    }

    void cancelledQuestionsDoNothing() {
        TypePrices(kTypical);
        const PageState before = State();
        Command(kIdmLoadPrices, std::nullopt);
        Command(kIdmSavePrices, std::nullopt);
        // Both questions were really asked, so the unchanged state is due to the cancelled answers
        // and not to commands that never got that far.
        QCOMPARE(m_pHost->FileQuestions().size(), std::size_t{2});
        QCOMPARE(MessageTexts(), std::vector<std::string>{});
        QVERIFY(State() == before);
        // A cancelled question remembers no file, so the settings directory is not even created.
        QVERIFY(!QDir(ConfigDir()).exists());
    }

    // A write that cannot finish leaves the earlier file as it was and says,
    // in Korean, which file and why (FOLDER the one the file is in).
    void failedSaveKeepsTheEarlierFile_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("says");
        QTest::newRow("target is a folder") << "folder"
                                            << "파일이 아니라 폴더입니다.";
        QTest::newRow("folder missing")
            << "missing"
            << "FOLDER 폴더에 파일을 만들 수 없습니다: 그런 파일이나 폴더가 없습니다 (No such "
               "file or directory).";
#ifndef _WIN32  // a size limit stands in for a full disk; Windows has neither it nor modes
        QTest::newRow("disk full")
            << "disk full"
            << "파일을 끝까지 쓰지 못해 이전 파일을 그대로 두었습니다: 파일이 너무 큽니다 (File "
               "too large).";
        if (geteuid() != 0)
            QTest::newRow("folder not writable")
                << "read-only"
                << "FOLDER 폴더에 파일을 만들 수 없습니다: 권한이 없습니다 (Permission denied).";
#endif
    }

    void failedSaveKeepsTheEarlierFile() {
        QFETCH(QString, fault);
        QFETCH(QString, says);
        const QString dir = m_dir.filePath("save-" + fault);
        QVERIFY(QDir().mkpath(dir));
        std::string path = QDir(dir).filePath("prices.txt").toStdString();
        const QByteArray earlier = QByteArray::fromStdString(WritePrices(kTypical));
        WriteBytes(path, earlier);
        if (fault == "folder") {
            path = dir.toStdString();
            QVERIFY(QDir(dir).mkpath("inside"));
        }
        if (fault == "missing") path = QDir(dir).filePath("gone/prices.txt").toStdString();
        const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden);

        TypePrices(NearLimit());
        {
#ifndef _WIN32
            std::unique_ptr<FileSizeLimit> limit;
            if (fault == "disk full") limit = std::make_unique<FileSizeLimit>(16);
#endif
            if (fault == "read-only")
                QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
            Save(path);
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QString folder = QFileInfo(QString::fromStdString(path)).path();
        QCOMPARE(MessageTexts(),
                 std::vector<std::string>{"가격을 저장하지 못했습니다.\n" + path + ": " +
                                          says.replace("FOLDER", folder).toStdString()});
        QCOMPARE(Bytes(QDir(dir).filePath("prices.txt").toStdString()), earlier);
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden), entries);
        // A failed file is not the one to offer next time.
        m_pHost->AnswerNextFileQuestion(std::nullopt);
        m_pDlg->OnSysCommand(kIdmLoadPrices, 0);
        QCOMPARE(m_pHost->FileQuestions().back().proposed, std::string());
    }

#ifdef __linux__
    // /proc takes no new file and answers that there is no such file, as if
    // the folder were missing: the message says the folder is there.
    void saveWhereNoFileCanBeMadeSaysSo() {
        TypePrices(kTypical);
        Save("/proc/velmora.txt");
        QCOMPARE(MessageTexts(),
                 std::vector<std::string>{
                     "가격을 저장하지 못했습니다.\n/proc/velmora.txt: /proc 폴더에는 "
                     "새 파일을 만들 수 없습니다 (No such file or directory)."});
        QVERIFY(!QFile::exists("/proc/velmora.txt"));
        m_pHost->AnswerNextFileQuestion(std::nullopt);
        m_pDlg->OnSysCommand(kIdmLoadPrices, 0);
        QCOMPARE(m_pHost->FileQuestions().back().proposed, std::string());
    }
#endif

    // Only the last file used is remembered, and only once one is used.
    void remembersTheLastFileOnly() {
        QVERIFY(!QDir(ConfigDir()).exists());
        Command(kIdmLoadPrices, std::nullopt);
        Command(kIdmSavePrices, std::nullopt);
        const std::vector<FileQuestion> first = m_pHost->FileQuestions();
        QCOMPARE(first.size(), std::size_t{2});
        QCOMPARE(first[0].purpose, FileQuestion::Purpose::Open);
        QCOMPARE(first[0].caption, std::string("가격 불러오기"));
        QCOMPARE(first[0].proposed, std::string());
        QCOMPARE(first[1].purpose, FileQuestion::Purpose::Save);
        QCOMPARE(first[1].caption, std::string("가격 저장"));
        // With no file remembered, loading proposes nothing while saving proposes a name in the
        // home folder.
        QCOMPARE(first[1].proposed, QDir::home().filePath("가격.txt").toStdString());
        for (const FileQuestion& question : first)
            QVERIFY(question.filter.starts_with("텍스트 파일 (*.txt)"));
        QVERIFY(!QDir(ConfigDir()).exists());  // asking wrote nothing

        const std::string a = Path("a.txt"), b = Path("b.txt");
        // Nothing has been typed, so the fields hold their initial zeros, which are prices and can
        // be saved.
        Save(a);
        WriteBytes(b, "grace=3\n");
        Load(b);
        Load(Path("none.txt"));  // fails: b stays the last
        // Exactly one message belongs to the missing file, so the save and the load before it were
        // silent.
        QCOMPARE(MessageTexts().size(), std::size_t{1});
        Command(kIdmSavePrices, std::nullopt);
        // Both commands share one remembered path: the file proposed for saving is the one last
        // loaded.
        QCOMPARE(m_pHost->FileQuestions().back().proposed, b);

        // Opens the stored settings independently of the window, with the path set in
        // initTestCase.
        const QSettings settings(kSettingsFormat, QSettings::UserScope, kSettingsOrganisation,
                                 kSettingsApplication);
        // The extension follows the format: ini files end in .ini, while the native format of Unix
        // uses .conf.
        const QString file = kSettingsFormat == QSettings::IniFormat ? "velmora/simulator.ini"
                                                                     : "velmora/simulator.conf";
        QCOMPARE(settings.fileName(), QDir(ConfigDir()).filePath(file));
        // The whole list of keys is compared, so an extra key such as a history of files would
        // fail.
        QCOMPARE(settings.allKeys(), QStringList{kLastPriceFileKey});
        QCOMPARE(settings.value(kLastPriceFileKey).toString().toStdString(), b);
    }

    void menuItemsAreReachableByKeyboard() {
        QMenu* pMenu = m_pDlg->SystemMenu();
        QAction* pLoad = nullptr;
        QAction* pSave = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->text() == "가격 불러오기…") pLoad = pAction;
            if (pAction->text() == "가격 저장…") pSave = pAction;
        }
        QVERIFY(pLoad && pSave);
        QCOMPARE(pLoad->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(pSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

        m_pDlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get(), kWaitGuardMs));
        QTest::keyClick(m_pDlg.get(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(m_pDlg.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_pHost->FileQuestions().size(), std::size_t{2});
        QCOMPARE(m_pHost->FileQuestions()[0].purpose, FileQuestion::Purpose::Open);
        QCOMPARE(m_pHost->FileQuestions()[1].purpose, FileQuestion::Purpose::Save);

        // Through the menu itself: Alt+Space, the arrow keys and Enter.
        for (QAction* pWanted : {pLoad, pSave}) {
            QTest::keyClick(m_pDlg.get(), Qt::Key_Space, Qt::AltModifier);
            QVERIFY(pMenu->isVisible());
            for (int presses = 0; pMenu->activeAction() != pWanted && presses < 10; ++presses)
                QTest::keyClick(pMenu, Qt::Key_Down);
            QCOMPARE(pMenu->activeAction(), pWanted);
            QTest::keyClick(pMenu, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!pMenu->isVisible(), kWaitGuardMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_pHost->FileQuestions().size(), std::size_t{4}, kWaitGuardMs);
        QCOMPARE(m_pHost->FileQuestions()[2].purpose, FileQuestion::Purpose::Open);
        QCOMPARE(m_pHost->FileQuestions()[3].purpose, FileQuestion::Purpose::Save);
    }
};

QTEST_MAIN(PriceFileTest)
#include "PriceFileTest.moc"
