/*
 * Works the stone page through its own controls, typing or pasting a slot count and clicking
 * Apply, the line buttons and Reset, then reads back the fields, enabled states, message boxes and
 * log. The page alternates between setting up, when the line buttons are disabled, and making
 * attempts, when the slot field and Apply are locked; Reset leads back to setting up. Each test
 * starts with a new page inside a new scripted session, so messages and draws counted in a test
 * are its own.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedSession.h"
#include "WorkedExamples.h"
#include "core/Draw.h"
#include "dialog/DataExchange.h"
#include "dialog/DialogHost.h"
#include "ui/CStoneSimulator.h"
#include "ui/StonePageTemplate.h"

namespace {

// Expected alone for a readable number below 1, and after the integer prompt when the text is
// unreadable and the count is still 0.
const std::string kSlotsBelowOne = "활성도를 0 이하로 설정할 수 없습니다.";

}  // namespace

class StonePageTest : public QObject {
    Q_OBJECT

private:
    // Declared before the page so that it is destroyed after it.
    std::unique_ptr<ScriptedSession> m_pSession;
    std::unique_ptr<CStoneSimulator> m_pPage;

    std::string Text(int nId) const { return m_pPage->GetDlgItemText(nId); }
    QLineEdit* Field(int nId) const { return static_cast<QLineEdit*>(m_pPage->GetDlgItem(nId)); }
    QPushButton* Button(int nId) const {
        return static_cast<QPushButton*>(m_pPage->GetDlgItem(nId));
    }
    bool Enabled(int nId) const { return m_pPage->GetDlgItem(nId)->isEnabled(); }
    // A real mouse event, not a direct call, so a disabled button ignores it. Several tests depend
    // on that.
    void Click(int nId) { QTest::mouseClick(Button(nId), Qt::LeftButton); }
    // Sends keys one at a time, so the field's own input filter applies. Clearing first keeps the
    // digits from joining the number already there.
    void Type(const char* text) {
        Field(IDC_STONE_SLOTS)->clear();
        QTest::keyClicks(Field(IDC_STONE_SLOTS), text);
    }
    // Puts text into the slot field as pasting would: unfiltered.
    void Paste(const char* text) { Field(IDC_STONE_SLOTS)->setText(QString::fromUtf8(text)); }
    // Three successes, then three remaining counts, each in line order: applying 3 gives 0, 0, 0,
    // 3, 3, 3.
    std::vector<std::string> Counts() const {
        std::vector<std::string> counts;
        for (int nId : {IDC_SUCCESS1, IDC_SUCCESS2, IDC_SUCCESS3, IDC_REMAINING1, IDC_REMAINING2,
                        IDC_REMAINING3})
            counts.push_back(Text(nId));
        return counts;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& message : m_pSession->host.Messages())
            texts.push_back(message.text);
        return texts;
    }
    using Strings = std::vector<std::string>;

private slots:
    void init() {
        m_pSession = std::make_unique<ScriptedSession>();
        m_pPage = std::make_unique<CStoneSimulator>();
        m_pPage->Create(nullptr);
        // Create() must leave the page hidden; showing it is the caller's step.
        QVERIFY(!m_pPage->isVisible());
        m_pPage->show();
    }

    void cleanup() {
        m_pPage.reset();
        m_pSession.reset();
    }

    void startsSettingUp() {
        QCOMPARE(Text(IDC_STONE_SLOTS), "0");
        QCOMPARE(Counts(), Strings(6, "0"));
        // Blank only until the first apply or reset, which both write the rate.
        QCOMPARE(Text(IDC_STONE_RATE), "");
        QVERIFY(!Field(IDC_STONE_SLOTS)->isReadOnly());
        QVERIFY(Enabled(IDC_STONE_APPLY) && Enabled(IDC_STONE_RESET));
        // The clicks must have no effect; the empty log and the zero count below confirm it.
        for (int nId : {IDC_FACET1, IDC_FACET2, IDC_FACET3}) {
            QVERIFY(!Enabled(nId));
            Click(nId);
        }
        QCOMPARE(Text(IDC_STONE_LOG), "");
        QCOMPARE(m_pPage->Model().m_nRemaining1, 0);
        // The template's size is in dialog units, so it is mapped to pixels by the page instead of
        // being compared with fixed numbers.
        QCOMPARE(m_pPage->size(), m_pPage->MapDialogRect(QRect(0, 0, 417, 286)).size());
    }

    void workedExampleThroughTheButtons() {
        Type(std::to_string(worked::kStoneSlots).c_str());
        Click(IDC_STONE_APPLY);
        QVERIFY(Field(IDC_STONE_SLOTS)->isReadOnly());
        QVERIFY(!Enabled(IDC_STONE_APPLY));
        QCOMPARE(Text(IDC_STONE_RATE), "75%");
        QCOMPARE(Counts(), (Strings{"0", "0", "0", "3", "3", "3"}));

        const int buttons[] = {IDC_FACET1, IDC_FACET2, IDC_FACET3};
        std::string log;
        for (const worked::StoneStep& step : worked::kStoneSteps) {
            // Queued just before its click, so each step gets exactly its own roll.
            m_pSession->draws.Push(step.roll);
            Click(buttons[step.line - 1]);
            // Rate and counts are compared after every step, the log once at the end against all
            // the step texts joined.
            log += step.log;
            QCOMPARE(Text(IDC_STONE_RATE), step.rate);
            Strings counts;
            for (const int n : step.counts) counts.push_back(std::to_string(n));
            QCOMPARE(Counts(), counts);
        }
        QCOMPARE(Text(IDC_STONE_LOG), log);
        // Line 3 is spent: its button alone is disabled, and clicking it draws nothing.
        QVERIFY(Enabled(IDC_FACET1) && Enabled(IDC_FACET2));
        QVERIFY(!Enabled(IDC_FACET3));
        const uint64_t draws = DrawCount();
        Click(IDC_FACET3);
        QCOMPARE(DrawCount(), draws);
        QVERIFY(m_pSession->host.Messages().empty());
    }

    void applyRefusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("messages");
        const QString prompt = QString::fromUtf8(DataExchange::kIntegerPrompt);
        const QString below = QString::fromStdString(kSlotsBelowOne);
        QTest::newRow("zero typed") << "0" << true << QStringList{below};
        QTest::newRow("negative pasted") << "-5" << false << QStringList{below};
        // Unreadable text leaves the count at 0, so the prompt is followed by the range message.
        // "0" and "-5" can be read and give the range message alone.
        QTest::newRow("empty") << "" << false << QStringList{prompt, below};
        QTest::newRow("letters pasted") << "abc" << false << QStringList{prompt, below};
        // 99999999999 is above 2147483647, so it counts as unreadable and is not cut down to fit.
        QTest::newRow("too big for 32 bits")
            << "99999999999" << false << QStringList{prompt, below};
    }

    void applyRefusals() {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QFETCH(QStringList, messages);
        const QByteArray utf8 = text.toUtf8();
        typed ? Type(utf8.constData()) : Paste(utf8.constData());
        Click(IDC_STONE_APPLY);

        QStringList shown;
        for (const std::string& message : MessageTexts()) shown << QString::fromStdString(message);
        // Compares the whole list, so an extra, missing or reordered message box fails too.
        QCOMPARE(shown, messages);
        // Nothing changes and the page is not written: the typed text stays.
        QCOMPARE(Field(IDC_STONE_SLOTS)->text(), text);
        QVERIFY(!Field(IDC_STONE_SLOTS)->isReadOnly());
        QVERIFY(Enabled(IDC_STONE_APPLY) && !Enabled(IDC_FACET1));
        QCOMPARE(Counts(), Strings(6, "0"));
        QCOMPARE(Text(IDC_STONE_RATE), "");
    }

    void unreadableSlotsAfterAnApplyKeepThePreviousCount() {
        Type("2");
        Click(IDC_STONE_APPLY);
        Click(IDC_STONE_RESET);
        Paste("x9");
        // The reset kept the count of 2. "x9" cannot be read, so the prompt appears, but 2 passes
        // the range check; the apply goes through and writes 2 over the pasted text.
        Click(IDC_STONE_APPLY);
        QCOMPARE(MessageTexts(), Strings{DataExchange::kIntegerPrompt});
        QCOMPARE(Text(IDC_STONE_SLOTS), "2");
        QCOMPARE(Counts(), (Strings{"0", "0", "0", "2", "2", "2"}));
    }

    void spentLinesLeaveOnlyReset() {
        Type("1");
        Click(IDC_STONE_APPLY);
        // Out of line order on purpose of the check before each click: using up one line must not
        // disable the others.
        for (int nId : {IDC_FACET2, IDC_FACET1, IDC_FACET3}) {
            m_pSession->draws.Push(0);
            QVERIFY(Enabled(nId));
            Click(nId);
            QVERIFY(!Enabled(nId));
        }
        QVERIFY(!Enabled(IDC_STONE_APPLY));
        QVERIFY(Enabled(IDC_STONE_RESET));
        // Three successes, each lowering the rate by 10 points from 75%.
        QCOMPARE(Text(IDC_STONE_RATE), "45%");
    }

    void resetDoesNotReadThePage() {
        Type("7");
        // Writes the stored count, still 0, over the typed 7, which was never applied.
        Click(IDC_STONE_RESET);
        QCOMPARE(Text(IDC_STONE_SLOTS), "0");
        QCOMPARE(Text(IDC_STONE_RATE), "75%");
        QCOMPARE(Counts(), Strings(6, "0"));

        Type("4");
        Click(IDC_STONE_APPLY);
        m_pSession->draws.Push(0);
        Click(IDC_FACET1);
        // The applied count of 4 survives, while the successes, remaining attempts, log and
        // lowered rate all go back to their starting values.
        Click(IDC_STONE_RESET);
        QCOMPARE(Text(IDC_STONE_SLOTS), "4");
        QVERIFY(!Field(IDC_STONE_SLOTS)->isReadOnly());
        QVERIFY(Enabled(IDC_STONE_APPLY));
        for (int nId : {IDC_FACET1, IDC_FACET2, IDC_FACET3}) QVERIFY(!Enabled(nId));
        QCOMPARE(Text(IDC_STONE_RATE), "75%");
        QCOMPARE(Text(IDC_STONE_LOG), "");
        QCOMPARE(Counts(), Strings(6, "0"));
    }

    void logFollowsTheNewestLine() {
        // 100 attempts on each of three lines match the 300 clicks below, so every button ends up
        // disabled.
        Type("100");
        Click(IDC_STONE_APPLY);
        EditCtrl log;
        log.Attach(*m_pPage, IDC_STONE_LOG);
        for (int i = 0; i < 300; ++i) {
            // Takes the lines in turn, relying on consecutive button ids. The view is checked
            // after each click because it has to follow the log all the way, not just end up at
            // the bottom.
            Click(IDC_FACET1 + i % 3);
            QVERIFY2(log.IsLastLineVisible(), qPrintable(QString("after attempt %1").arg(i + 1)));
        }
        // Shows that the view really scrolled: one that could hold the whole log would also pass
        // the check in the loop.
        QVERIFY(log.GetFirstVisibleLine() > 250);
        QVERIFY(!Enabled(IDC_FACET1) && !Enabled(IDC_FACET2) && !Enabled(IDC_FACET3));
    }
};

QTEST_MAIN(StonePageTest)
#include "StonePageTest.moc"
