// Scripts with queued draws replay the worked examples through the tool.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <utility>

#include "ToolRun.h"

namespace {

QString Text(const QJsonObject& dump, int id) {
    return Field(dump, id, "text").toString();
}

}  // namespace

TEST(PlayScript, ReinforcementWorkedExample) {
    const ToolRun run = RunPlay(
        "select 1030 0\n"
        "draws 7321 6600 8000 9000 9999\n"
        "click 1011\ndump\nclick 1011\ndump\nclick 1011\ndump\nclick 1011\ndump\n"
        "click 1011\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    ASSERT_EQ(run.dumps.size(), 5);
    struct Row {
        const char* energy;
        const char* chance;
        const char* gold;
        const char* tries;
        const char* levelTries;
        const char* fillings;
    };
    const Row rows[] = {
        {"27.90%", "66.00%", "640", "1", "1", "0"},  {"58.59%", "72.00%", "1280", "2", "2", "0"},
        {"92.07%", "78.00%", "1920", "3", "3", "0"}, {"100.00%", "84.00%", "2560", "4", "4", "1"},
        {"0.00%", "45.00%", "3200", "5", "0", "1"},
    };
    for (int i = 0; i < 5; ++i) {
        const QJsonObject& d = run.dumps[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Text(d, 1020), rows[i].energy);
        EXPECT_EQ(Text(d, 1019), rows[i].chance);
        EXPECT_EQ(Text(d, 1023), rows[i].gold);
        EXPECT_EQ(Text(d, 1024), rows[i].tries);
        EXPECT_EQ(Text(d, 1026), rows[i].levelTries);
        EXPECT_EQ(Text(d, 1027), rows[i].fillings);
    }
    EXPECT_EQ(Text(run.dumps[4], 1022), "7");
    EXPECT_EQ(Text(run.dumps[4], 1031),
              "(1회) 무기 +7강화 실패\r\n(2회) 무기 +7강화 실패\r\n(3회) 무기 +7강화 실패\r\n"
              "(4회) 무기 +7강화 실패\r\n(5회) 무기 +7강화 성공(5회)\r\n");
}

TEST(PlayScript, StoneWorkedExample) {
    const ToolRun run = RunPlay(
        "tab 1\ntype 1000 3\nclick 1035\n"
        "draws 1234 6500 9999 0 42 5499 10000\n"
        "click 1015\nclick 1016\nclick 1016\nclick 1017\nclick 1017\nclick 1017\n"
        "dump\nclick 1015\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    ASSERT_EQ(run.dumps.size(), 2);
    const QJsonObject& six = run.dumps[0];
    EXPECT_EQ(Text(six, 1001), "45%");
    EXPECT_FALSE(Field(six, 1017, "enabled").toBool());
    const QJsonObject& d = run.dumps[1];
    EXPECT_EQ(d["page"].toString(), "stone");
    EXPECT_EQ(Text(d, 1001), "55%");
    const int expected[][2] = {{1037, 1}, {1038, 1}, {1039, 0}, {1040, 1}, {1041, 3}, {1042, 0}};
    for (const auto& [id, value] : expected) EXPECT_EQ(Text(d, id), QString::number(value)) << id;
    EXPECT_EQ(Text(d, 1043),
              "옵션1 성공(확률 75%)\r\n옵션2 실패(확률 65%)\r\n옵션2 실패(확률 75%)\r\n"
              "옵션3 성공(확률 75%)\r\n옵션3 성공(확률 65%)\r\n옵션3 성공(확률 55%)\r\n"
              "옵션1 실패(확률 45%)\r\n");
}

TEST(PlayScript, MessageBoxesAreAnsweredAndListedOnce) {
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
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n")) return {0, 0};
    auto word = [&head](int at) {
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
    const auto [mainWidth, mainHeight] = PngSize(main);
    const auto [analysisWidth, analysisHeight] = PngSize(analysis);
    // The main window is 570 x 312 dialog units, much wider than it is tall;
    // the analysis window is a narrow column.
    EXPECT_GT(mainWidth, mainHeight);
    EXPECT_GT(mainWidth, 0u);
    EXPECT_GT(analysisHeight, analysisWidth);
    EXPECT_EQ(QProcess::execute(g_tool, {"shot"}), 2);
}
