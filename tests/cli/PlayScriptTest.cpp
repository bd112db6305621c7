// Scripts with queued draws replay the worked examples through the tool.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <utility>

#include "ToolRun.h"
#include "WorkedExamples.h"

namespace {

QString Text(const QJsonObject& dump, int id) {
    return Field(dump, id, "text").toString();
}

}  // namespace

TEST(PlayScript, ReinforcementWorkedExample) {
    // Gear is selected first, since a click without it only brings up a message box. All draws are
    // queued before the first click, and each click takes the next one.
    std::string script = "select 1030 0\ndraws";
    for (const worked::ReinforceStep& step : worked::kReinforceSteps)
        script.append(" ").append(std::to_string(step.draw));
    script += "\n";
    for (std::size_t i = 0; i < std::size(worked::kReinforceSteps); ++i)
        script += "click 1011\ndump\n";
    const ToolRun run = RunPlay(script.c_str());
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    // One dump for each step, checked before the dumps are paired with the steps by index.
    ASSERT_EQ(std::size_t(run.dumps.size()), std::size(worked::kReinforceSteps));
    for (qsizetype i = 0; i < run.dumps.size(); ++i) {
        const worked::ReinforceStep& step = worked::kReinforceSteps[std::size_t(i)];
        const QJsonObject& d = run.dumps[i];
        SCOPED_TRACE(step.draw);
        EXPECT_EQ(Text(d, 1020), step.energy);
        EXPECT_EQ(Text(d, 1019), step.chance);
        EXPECT_EQ(Text(d, 1023), QString::number(step.gold));
        EXPECT_EQ(Text(d, 1024), QString::number(step.tries));
        EXPECT_EQ(Text(d, 1026), QString::number(step.levelTries));
        EXPECT_EQ(Text(d, 1027), QString::number(step.fills));
        EXPECT_EQ(Text(d, 1022), QString::number(step.level));
    }
    // The log keeps growing, so the last dump holds the lines of all steps.
    EXPECT_EQ(Text(run.dumps.back(), 1031), worked::kReinforceLog);
}

TEST(PlayScript, StoneWorkedExample) {
    // Indexed by the step's line, which counts from 1.
    const char* const buttons[] = {"1015", "1016", "1017"};
    // The slot count must be typed before 1035 is clicked, or the click is answered with a message
    // box instead of a new stone.
    std::string script =
        "tab 1\ntype 1000 " + std::to_string(worked::kStoneSlots) + "\nclick 1035\ndraws";
    for (const worked::StoneStep& step : worked::kStoneSteps)
        script.append(" ").append(std::to_string(step.roll));
    script += "\n";
    for (const worked::StoneStep& step : worked::kStoneSteps)
        script += std::string("click ") + buttons[step.line - 1] + "\ndump\n";
    const ToolRun run = RunPlay(script.c_str());
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    ASSERT_EQ(std::size_t(run.dumps.size()), std::size(worked::kStoneSteps));
    // The order follows step.counts, not the ids: first the three odd ids, then the three that
    // show the remaining attempts.
    const int countIds[] = {1037, 1039, 1041, 1038, 1040, 1042};
    QString log;
    for (qsizetype i = 0; i < run.dumps.size(); ++i) {
        const worked::StoneStep& step = worked::kStoneSteps[std::size_t(i)];
        const QJsonObject& d = run.dumps[i];
        SCOPED_TRACE(step.log);
        // The expected log is built up step by step, so each dump is compared with everything
        // logged so far and not just with its last line.
        log += QString::fromUtf8(step.log);
        EXPECT_EQ(d["page"].toString(), "stone");
        EXPECT_EQ(Text(d, 1001), step.rate);
        for (std::size_t k = 0; k < step.counts.size(); ++k)
            EXPECT_EQ(Text(d, countIds[k]), QString::number(step.counts[k])) << countIds[k];
        EXPECT_EQ(Text(d, 1043), log);
    }
    // The button goes off when its line has no attempts left.
    EXPECT_FALSE(Field(run.dumps.back(), 1017, "enabled").toBool());
}

TEST(PlayScript, MessageBoxesAreAnsweredAndListedOnce) {
    // Both clicks come too early: no gear is selected, and no slot count is typed. The script runs
    // on past each message box without a command to close it. The first dump takes the waiting
    // messages, so the second, with nothing between, lists none.
    const ToolRun run = RunPlay("click 1011\ntab 1\nclick 1035\ndump\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    ASSERT_EQ(run.dumps.size(), 2);
    const QJsonArray messages = run.dumps[0]["messages"].toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject()["caption"].toString(), "Velmora_Simulator");
    EXPECT_EQ(messages[0].toObject()["text"].toString(), "강화할 장비를 선택해주세요.");
    EXPECT_EQ(messages[1].toObject()["text"].toString(), "활성도를 0 이하로 설정할 수 없습니다.");
    EXPECT_TRUE(run.dumps[1]["messages"].toArray().isEmpty());
}

TEST(PlayScript, BadLinesEndTheRunWithStatus2NamingTheLine) {
    struct Case {
        const char* script;
        const char* where;
    };
    const Case cases[] = {
        {"dump\njump 3\n", "-:2:"},
        {"dump\ndump extra\n", "-:2: dump takes nothing or the word analysis: 'dump extra'"},
        // Refused as it is read, before the draw that would use it.
        {"draws 5 -1\nselect 1030 0\n", "-:1: '-1' is too small (at least 0)"},
        {"# stone page ids are not on the first tab\nclick 1035\n", "-:2:"},
        {"click 1000\n", "-:1:"},
        {"slide 1007 x\n", "-:1:"},
        {"tab 3\n", "-:1:"},
        {"select 1030 2\n", "-:1:"},
        {"select 1030 0\ndraws 10000\nclick 1011\n", "-:3:"},
        {"select 1030 0\nclick 1011\nseed 1\n", "-:3:"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunPlay(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_TRUE(run.err.contains(c.where)) << c.script << "\n" << run.err.data();
    }
}

// No draws are queued, so the three clicks take their luck from the seeded generator. The dumps
// are compared whole.
TEST(PlayScript, SameSeedSameRun) {
    const QByteArray script = "seed 42\nselect 1030 1\nclick 1011\nclick 1011\nclick 1011\ndump\n";
    const ToolRun a = RunPlay(script);
    const ToolRun b = RunPlay(script);
    ASSERT_EQ(a.dumps.size(), 1);
    ASSERT_EQ(b.dumps.size(), 1);
    EXPECT_EQ(a.dumps[0], b.dumps[0]);
}

namespace {

// Width and height from a PNG file's header, or 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {0, 0};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height of 4 bytes each.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n")) return {0, 0};
    auto word = [&head](int at) {
        // PNG stores numbers with the high byte first, so 00 00 03 20 is 800. Each byte goes
        // through uint8_t because char may be signed, and a byte above 0x7F would then spread ones
        // over the higher bits.
        return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
               (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
    };
    return {word(16), word(20)};
}

}  // namespace

TEST(Shot, RendersTheMainWindowOrTheAnalysisWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString main = dir.filePath("main.png");
    const QString analysis = dir.filePath("analysis.png");
    EXPECT_EQ(QProcess::execute(g_tool, {"shot", main}), 0);
    EXPECT_EQ(QProcess::execute(g_tool, {"shot", "--analysis", analysis}), 0);
    // A file that is missing or no PNG gives 0 x 0, which fails the strict comparisons below.
    const auto [mainWidth, mainHeight] = PngSize(main);
    const auto [analysisWidth, analysisHeight] = PngSize(analysis);
    // The main window is 570 x 312 dialog units, much wider than it is tall;
    // the analysis window is a narrow column.
    EXPECT_GT(mainWidth, mainHeight);
    EXPECT_GT(mainWidth, 0u);
    EXPECT_GT(analysisHeight, analysisWidth);
    // Without a file to write to, the command is refused with status 2, as a bad script is.
    EXPECT_EQ(QProcess::execute(g_tool, {"shot"}), 2);
}
