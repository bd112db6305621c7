// The set tab driven through `velmora play`: once the dump has waited for its
// solve, it shows the figures `velmora set` prints for the same set and stock.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <string>
#include <utility>
#include <vector>

#include "ToolRun.h"

namespace {

// The page's price fields and the tool's keys, at a full market's prices.
struct Price {
    int id;
    const char* key;
    int value;
};
constexpr Price kPrices[] = {
    {1000, "guardian-crystal", 8}, {1001, "destruction-crystal", 30}, {1002, "grace", 20},
    {1003, "blessing", 50},        {1004, "protection", 150},         {1005, "metallurgy", 1200},
    {1006, "tailoring", 600},      {1018, "great-break-stone", 40},   {1021, "oreha", 15},
};

struct SetCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;  // row, and the tool's kind
    int from;
    int to;
    std::vector<std::pair<const char*, const char*>> owned;  // key, count
    const char* gold;
    const char* plan;   // as the tab's combo box reads
    const char* solar;  // as the tool's --solar reads
};

const SetCase kCases[] = {
    {"full set, four materials, best",
     {{"weapon", "weapon"},
      {"helmet", "armour"},
      {"shoulder", "armour"},
      {"chest", "armour"},
      {"pants", "armour"},
      {"gloves", "armour"}},
     15,
     20,
     {{"destruction-crystal", "20000"},
      {"guardian-crystal", "60000"},
      {"great-break-stone", "3000"},
      {"oreha", "2500"}},
     "600000",
     "최적 (보유 재료 반영)",
     "best"},
    {"weapon and gloves, grace owned, max",
     {{"weapon", "weapon"}, {"gloves", "gloves"}},
     13,
     16,
     {{"grace", "300"}},
     "90000",
     "최댓값",
     "max"},
};

QByteArray ScriptOf(const SetCase& c) {
    std::string script;
    for (const Price& price : kPrices)
        script += "type " + std::to_string(price.id) + " " + std::to_string(price.value) + "\n";
    script += "select 1030 0\nclick 1037\nanalysis\nanalysis-tab 세트\n";
    script += std::string("field plan ") + c.plan + "\n";
    for (const auto& [row, kind] : c.rows) {
        script += std::string("field ") + row + ".from " + std::to_string(c.from) + "\n";
        script += std::string("field ") + row + ".to " + std::to_string(c.to) + "\n";
        script += std::string("press ") + row + ".include\n";
    }
    for (const auto& [key, count] : c.owned)
        script += std::string("field owned.") + key + " " + count + "\n";
    script += std::string("field owned.gold ") + c.gold + "\ndump analysis\n";
    return QByteArray::fromStdString(script);
}

QStringList ToolArgsOf(const SetCase& c) {
    QStringList args{"set"};
    for (const auto& [row, kind] : c.rows)
        args << "--piece" << QString("%1:%2..%3").arg(kind).arg(c.from).arg(c.to);
    for (const Price& price : kPrices)
        args << "--price" << QString("%1=%2").arg(price.key).arg(price.value);
    for (const auto& [key, count] : c.owned) args << "--owned" << QString("%1=%2").arg(key, count);
    args << "--gold" << c.gold << "--solar" << c.solar << "--json";
    return args;
}

QString Grouped(qint64 n) {
    QLocale english(QLocale::English);
    return english.toString(n);
}

QString Percent(double p) {
    return QString::number(p * 100.0, 'f', 2) + "%";
}

QString Interval(const QString& low, const QString& high) {
    return low == high ? low : low + " ~ " + high;
}

TEST(PlaySet, TheTabShowsWhatTheToolPrints) {
    for (const SetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ToolRun play = RunPlay(ScriptOf(c));
        ASSERT_EQ(play.exitCode, 0) << play.err.toStdString();
        ASSERT_EQ(play.dumps.size(), 1);
        const QJsonArray texts = play.dumps[0]["texts"].toArray();
        const ToolRun tool = RunTool(ToolArgsOf(c));
        ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
        ASSERT_EQ(tool.dumps.size(), 1);
        const QJsonObject answer = tool.dumps[0];

        const QJsonObject chance = answer["probability"].toObject();
        QStringList expected{
            Interval(Percent(chance["low"].toDouble()), Percent(chance["high"].toDouble()))};
        for (const QJsonValue certainty : answer["certainties"].toArray()) {
            const QJsonObject gold = certainty["gold"].toObject();
            expected << Interval(Grouped(gold["low"].toInteger()),
                                 Grouped(gold["high"].toInteger()));
        }
        expected << Grouped(std::llround(answer["expectedGold"].toDouble()));
        if (answer["plan"].isObject())
            expected << Grouped(std::llround(answer["plan"]["leastAnyPlan"].toDouble()));
        for (const QString& figure : expected)
            EXPECT_TRUE(texts.contains(figure)) << figure.toStdString() << " not in "
                                                << QJsonDocument(texts).toJson().toStdString();
    }
}

}  // namespace
