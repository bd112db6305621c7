// Random scripts through the real tool: every command, both pages, tab
// switches, readable and unreadable text in every edit, extreme numbers.
// After each command a dump must come back and show the simulators' invariants.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <random>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

// The control ids a script may use on one page. An id listed more than once is picked more often,
// and a list may be empty when the page has no such control.
struct PageIds {
    std::vector<int> edits, buttons, trackbars, combos;
};

// 1011 fills four of the eleven button places, so that about a third of the clicks go to it.
const PageIds kReinforce = {
    {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1012, 1013, 1014, 1017, 1018, 1019, 1020,
     1021, 1022, 1023, 1024, 1026, 1027, 1028, 1031, 1033, 1034, 1035, 1036, 1039},
    {1010, 1011, 1011, 1011, 1011, 1015, 1016, 1025, 1029, 1032, 1037},
    {1007, 1008, 1009},
    {1030},
};
// The two pages reuse numbers for different controls: 1017 is a button here but an edit on the
// other page. An id therefore means something only together with the visible page.
const PageIds kStone = {
    {1000, 1001, 1037, 1038, 1039, 1040, 1041, 1042, 1043},
    {1015, 1015, 1016, 1016, 1017, 1017, 1035, 1035, 1036},
    {},
    {},
};

// Small plausible numbers stand beside text that is no number and values at and just past the
// 32-bit and 64-bit limits. 4611686018427387904 is 2^62, which fits in 64 bits but overflows when
// doubled.
const char* const kTexts[] = {
    "0",
    "1",
    "3",
    "7",
    "10",
    "13",
    "25",
    "45",
    "100",
    "167",
    "600",
    "15",
    "16",
    "24",
    "",
    " 12",
    "+5",
    "-3",
    "-1",
    "abc",
    "12abc",
    "1e5",
    "0x10",
    "2147483647",
    "2147483648",
    "-2147483648",
    "9223372036854775807",
    "-9223372036854775808",
    "99999999999999999999",
    "4611686018427387904",
};

// Writes a script of `count` commands, each followed by a dump.
std::string MakeScript(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    // The list must not be empty, or the remainder divides by zero; the branches below check
    // combos and trackbars first.
    auto pick = [&rng](auto& list) { return list[rng() % std::size(list)]; };
    auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
    std::string script = "seed " + std::to_string(seed) + "\n";
    // Follows the tab the tool should be showing, so that commands name controls of that page. The
    // tool starts on the reinforcement page.
    bool stoneVisible = false;
    for (int i = 0; i < count; ++i) {
        const PageIds& ids = stoneVisible ? kStone : kReinforce;
        std::string line;
        // On the reinforcement page this gives 4% tabs, 20% typing, 6% selections, 10% slides, 10%
        // draws, 2% sys and 48% clicks. The stone page has no combo or trackbar, so the values 24
        // to 39 fall through and draws rise to 26%.
        const int what = static_cast<int>(rng() % 100);
        if (what < 4) {
            const int tab = static_cast<int>(rng() % 3);
            // Tab 2 is accepted but must leave the page as it was, so the flag stays too.
            if (tab < 2) stoneVisible = tab == 1;
            line = "tab " + std::to_string(tab);
        } else if (what < 24) {
            const int id = pick(ids.edits);
            line = "type " + std::to_string(id) + " " +
                   (chance(30) ? std::to_string(rng() % 30) : std::string(pick(kTexts)));
        } else if (what < 30 && !ids.combos.empty()) {
            // Gives -1, 0 or 1. The cast comes before the subtraction because the generator's type
            // is unsigned and 0 - 1 would wrap.
            line = "select 1030 " + std::to_string(static_cast<int>(rng() % 3) - 1);
        } else if (what < 40 && !ids.trackbars.empty()) {
            // Positions run from -5 to 64, so some lie below the slider's start.
            line = "slide " + std::to_string(pick(ids.trackbars)) + " " +
                   std::to_string(static_cast<int>(rng() % 70) - 5);
        } else if (what < 50) {
            line = "draws";
            // One to six draws, about one in five of them an extreme, 0 or 9999. They stay below
            // 10000, because a click that uses 10000 ends the run.
            for (int n = 1 + static_cast<int>(rng() % 6); n > 0; --n)
                line += " " + std::to_string(chance(20) ? 9999 * (rng() % 2) : rng() % 10000);
        } else if (what < 52) {
            line = "sys " +
                   std::to_string(chance(50) ? 0x10 + rng() % 16 : 0xF000 + 0x10 * (rng() % 2));
        } else {
            line = "click " + std::to_string(pick(ids.buttons));
        }
        // One dump for each command keeps dump i in step with command i, which RunAndCheck relies
        // on.
        script += line + "\ndump\n";
    }
    return script;
}

// A basis-point text such as 58.59% as its value, or -1.
int BasisPoints(const QString& text) {
    // Exactly two decimals are required: 58.59% gives 58 x 100 + 59 = 5859. Anything else gives
    // -1, which fails the callers' lower bound.
    static const QRegularExpression pattern("^(\\d+)\\.(\\d\\d)%$");
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 100 + m.captured(2).toInt() : -1;
}

// A control's text as a number. A missing control reads as empty text, so it is reported as a
// failure just as unreadable text is, and 0 is returned.
long long Number(const QJsonObject& controls, int id) {
    bool ok = false;
    const long long value =
        controls[QString::number(id)].toObject()["text"].toString().toLongLong(&ok);
    EXPECT_TRUE(ok) << "control " << id << " shows no number";
    return value;
}

void CheckReinforce(const QJsonObject& c) {
    const int energy = BasisPoints(c["1020"].toObject()["text"].toString());
    EXPECT_GE(energy, 0);
    EXPECT_LE(energy, 10000);
    const int shown = BasisPoints(c["1019"].toObject()["text"].toString());
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 10000);
    // The attempts at this level and the full-energy ones are both part of all attempts, so
    // neither may exceed the total, even after extreme numbers were typed.
    const long long total = Number(c, 1024), level = Number(c, 1026), full = Number(c, 1027);
    EXPECT_GE(level, 0);
    EXPECT_LE(level, total);
    EXPECT_GE(full, 0);
    EXPECT_LE(full, total);
    for (const char* id : {"1007", "1008", "1009"}) {
        const QJsonObject slider = c[id].toObject();
        EXPECT_GE(slider["pos"].toInt(), 0);
        EXPECT_LE(slider["pos"].toInt(), slider["max"].toInt());
    }
    // Scripts do click 1016 and type into 1017, and both must still be disabled afterwards.
    EXPECT_FALSE(c["1016"].toObject()["enabled"].toBool());
    EXPECT_FALSE(c["1017"].toObject()["enabled"].toBool());
    // The log holds whole lines only, so it never stops in the middle of one.
    const QString log = c["1031"].toObject()["text"].toString();
    EXPECT_TRUE(log.isEmpty() || log.endsWith("\r\n"));
}

void CheckStone(const QJsonObject& c) {
    static const QStringList kRates = {"", "25%", "35%", "45%", "55%", "65%", "75%"};
    EXPECT_TRUE(kRates.contains(c["1001"].toObject()["text"].toString()));
    // Each line's count of remaining attempts with the button that spends one.
    const int lines[3][2] = {{1038, 1015}, {1040, 1016}, {1042, 1017}};
    for (const auto& [remainingId, buttonId] : lines) {
        const long long remaining = Number(c, remainingId);
        EXPECT_GE(remaining, 0);
        EXPECT_EQ(c[QString::number(buttonId)].toObject()["enabled"].toBool(), remaining > 0);
    }
}

void RunAndCheck(uint32_t seed, int count) {
    const ToolRun run = RunPlay(QByteArray::fromStdString(MakeScript(seed, count)));
    ASSERT_FALSE(run.crashed) << "seed " << seed << (run.timedOut ? " timed out" : "") << "\n"
                              << run.err.data();
    ASSERT_EQ(run.exitCode, 0) << "seed " << seed << "\n" << run.err.data();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.data();
    ASSERT_TRUE(run.parsed) << "seed " << seed;
    ASSERT_EQ(run.dumps.size(), count) << "seed " << seed;

    for (int i = 0; i < count; ++i) {
        const QJsonObject& dump = run.dumps[i];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", command " + std::to_string(i + 1));
        const QJsonObject controls = dump["controls"].toObject();
        const QString page = dump["page"].toString();
        if (page == "reinforce")
            CheckReinforce(controls);
        else if (page == "stone")
            CheckStone(controls);
        else
            ADD_FAILURE() << "no page visible";
        for (const QJsonValue& message : dump["messages"].toArray())
            EXPECT_EQ(message.toObject()["caption"].toString(), "Velmora_Simulator");
        // Stop at the first bad dump, as the later ones would mostly repeat it. The flag covers
        // the whole test, so once one seed has failed, a later seed stops after its first dump.
        if (testing::Test::HasFailure()) return;
    }
}

}  // namespace

TEST(PlayFuzz, RandomScriptsKeepTheProgramAliveAndItsInvariants) {
    constexpr int kRuns = 10;
    constexpr int kCommandsPerRun = 2000;
    // Seeds are fixed, so a failure can be run again from the seed it reports.
    for (uint32_t seed = 1; seed <= kRuns; ++seed) RunAndCheck(seed, kCommandsPerRun);
}
