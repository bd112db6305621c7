#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedSession.h"
#include "core/Draw.h"
#include "dialog/DataExchange.h"
#include "dialog/DialogHost.h"
#include "ui/CStoneSimulator.h"
#include "ui/StonePageTemplate.h"

namespace {

const std::string kSlotsBelowOne = "활성도를 0 이하로 설정할 수 없습니다.";

}  // namespace

class StonePageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedSession> m_pSession;
    std::unique_ptr<CStoneSimulator> m_pPage;

    std::string Text(int nId) const { return m_pPage->GetDlgItemText(nId); }
    QLineEdit* Field(int nId) const { return static_cast<QLineEdit*>(m_pPage->GetDlgItem(nId)); }
    QPushButton* Button(int nId) const {
        return static_cast<QPushButton*>(m_pPage->GetDlgItem(nId));
    }
    bool Enabled(int nId) const { return m_pPage->GetDlgItem(nId)->isEnabled(); }
    void Click(int nId) { QTest::mouseClick(Button(nId), Qt::LeftButton); }
    void Type(const char* text) {
        Field(StoneId::kSlots)->clear();
        QTest::keyClicks(Field(StoneId::kSlots), text);
    }
    // Puts text into the slot field as pasting would: unfiltered.
    void Paste(const char* text) { Field(StoneId::kSlots)->setText(QString::fromUtf8(text)); }
    std::vector<std::string> Counts() const {
        std::vector<std::string> counts;
        for (int nId : {StoneId::kSuccess1, StoneId::kSuccess2, StoneId::kSuccess3,
                        StoneId::kRemaining1, StoneId::kRemaining2, StoneId::kRemaining3})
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
        QVERIFY(!m_pPage->isVisible());
        m_pPage->show();
    }

    void cleanup() {
        m_pPage.reset();
        m_pSession.reset();
    }

    void startsSettingUp() {
        QCOMPARE(Text(StoneId::kSlots), "0");
        QCOMPARE(Counts(), Strings(6, "0"));
        QCOMPARE(Text(StoneId::kStoneRate), "");
        QVERIFY(!Field(StoneId::kSlots)->isReadOnly());
        QVERIFY(Enabled(StoneId::kApply) && Enabled(StoneId::kReset));
        for (int nId : {StoneId::kFacet1, StoneId::kFacet2, StoneId::kFacet3}) {
            QVERIFY(!Enabled(nId));
            Click(nId);
        }
        QCOMPARE(Text(StoneId::kStoneLog), "");
        QCOMPARE(m_pPage->Model().m_nRemaining1, 0);
        QCOMPARE(m_pPage->size(), m_pPage->MapDialogRect(QRect(0, 0, 417, 286)).size());
    }

    void workedExampleThroughTheButtons() {
        Type("3");
        Click(StoneId::kApply);
        QVERIFY(Field(StoneId::kSlots)->isReadOnly());
        QVERIFY(!Enabled(StoneId::kApply));
        QCOMPARE(Text(StoneId::kStoneRate), "75%");
        QCOMPARE(Counts(), (Strings{"0", "0", "0", "3", "3", "3"}));

        struct Step {
            int nButton;
            int64_t llRoll;
            const char* rate;
            Strings counts;
        };
        const Step steps[] = {
            {StoneId::kFacet1, 1234, "65%", {"1", "0", "0", "2", "3", "3"}},
            {StoneId::kFacet2, 6500, "75%", {"1", "0", "0", "2", "2", "3"}},
            {StoneId::kFacet2, 9999, "75%", {"1", "0", "0", "2", "1", "3"}},
            {StoneId::kFacet3, 0, "65%", {"1", "0", "1", "2", "1", "2"}},
            {StoneId::kFacet3, 42, "55%", {"1", "0", "2", "2", "1", "1"}},
            {StoneId::kFacet3, 5499, "45%", {"1", "0", "3", "2", "1", "0"}},
            {StoneId::kFacet1, 10000, "55%", {"1", "0", "3", "1", "1", "0"}},
        };
        for (const Step& step : steps) {
            m_pSession->draws.Push(step.llRoll);
            Click(step.nButton);
            QCOMPARE(Text(StoneId::kStoneRate), step.rate);
            QCOMPARE(Counts(), step.counts);
        }
        QCOMPARE(Text(StoneId::kStoneLog),
                 "옵션1 성공(확률 75%)\r\n"
                 "옵션2 실패(확률 65%)\r\n"
                 "옵션2 실패(확률 75%)\r\n"
                 "옵션3 성공(확률 75%)\r\n"
                 "옵션3 성공(확률 65%)\r\n"
                 "옵션3 성공(확률 55%)\r\n"
                 "옵션1 실패(확률 45%)\r\n");
        // Line 3 is spent: its button alone is disabled, and clicking it draws nothing.
        QVERIFY(Enabled(StoneId::kFacet1) && Enabled(StoneId::kFacet2));
        QVERIFY(!Enabled(StoneId::kFacet3));
        const uint64_t draws = DrawCount();
        Click(StoneId::kFacet3);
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
        QTest::newRow("empty") << "" << false << QStringList{prompt, below};
        QTest::newRow("letters pasted") << "abc" << false << QStringList{prompt, below};
        QTest::newRow("too big for 32 bits")
            << "99999999999" << false << QStringList{prompt, below};
    }

    void applyRefusals() {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QFETCH(QStringList, messages);
        const QByteArray utf8 = text.toUtf8();
        typed ? Type(utf8.constData()) : Paste(utf8.constData());
        Click(StoneId::kApply);

        QStringList shown;
        for (const std::string& message : MessageTexts()) shown << QString::fromStdString(message);
        QCOMPARE(shown, messages);
        // Nothing changes and the page is not written: the typed text stays.
        QCOMPARE(Field(StoneId::kSlots)->text(), text);
        QVERIFY(!Field(StoneId::kSlots)->isReadOnly());
        QVERIFY(Enabled(StoneId::kApply) && !Enabled(StoneId::kFacet1));
        QCOMPARE(Counts(), Strings(6, "0"));
        QCOMPARE(Text(StoneId::kStoneRate), "");
    }

    void unreadableSlotsAfterAnApplyKeepThePreviousCount() {
        Type("2");
        Click(StoneId::kApply);
        Click(StoneId::kReset);
        Paste("x9");
        Click(StoneId::kApply);
        QCOMPARE(MessageTexts(), Strings{DataExchange::kIntegerPrompt});
        QCOMPARE(Text(StoneId::kSlots), "2");
        QCOMPARE(Counts(), (Strings{"0", "0", "0", "2", "2", "2"}));
    }

    void spentLinesLeaveOnlyReset() {
        Type("1");
        Click(StoneId::kApply);
        for (int nId : {StoneId::kFacet2, StoneId::kFacet1, StoneId::kFacet3}) {
            m_pSession->draws.Push(0);
            QVERIFY(Enabled(nId));
            Click(nId);
            QVERIFY(!Enabled(nId));
        }
        QVERIFY(!Enabled(StoneId::kApply));
        QVERIFY(Enabled(StoneId::kReset));
        QCOMPARE(Text(StoneId::kStoneRate), "45%");
    }

    void resetDoesNotReadThePage() {
        Type("7");
        Click(StoneId::kReset);
        QCOMPARE(Text(StoneId::kSlots), "0");
        QCOMPARE(Text(StoneId::kStoneRate), "75%");
        QCOMPARE(Counts(), Strings(6, "0"));

        Type("4");
        Click(StoneId::kApply);
        m_pSession->draws.Push(0);
        Click(StoneId::kFacet1);
        Click(StoneId::kReset);
        QCOMPARE(Text(StoneId::kSlots), "4");
        QVERIFY(!Field(StoneId::kSlots)->isReadOnly());
        QVERIFY(Enabled(StoneId::kApply));
        for (int nId : {StoneId::kFacet1, StoneId::kFacet2, StoneId::kFacet3})
            QVERIFY(!Enabled(nId));
        QCOMPARE(Text(StoneId::kStoneRate), "75%");
        QCOMPARE(Text(StoneId::kStoneLog), "");
        QCOMPARE(Counts(), Strings(6, "0"));
    }

    void logFollowsTheNewestLine() {
        Type("100");
        Click(StoneId::kApply);
        EditCtrl log;
        log.Attach(*m_pPage, StoneId::kStoneLog);
        for (int i = 0; i < 300; ++i) {
            Click(StoneId::kFacet1 + i % 3);
            QVERIFY2(log.IsLastLineVisible(), qPrintable(QString("after attempt %1").arg(i + 1)));
        }
        QVERIFY(log.GetFirstVisibleLine() > 250);
        QVERIFY(!Enabled(StoneId::kFacet1) && !Enabled(StoneId::kFacet2) &&
                !Enabled(StoneId::kFacet3));
    }
};

QTEST_MAIN(StonePageTest)
#include "StonePageTest.moc"
