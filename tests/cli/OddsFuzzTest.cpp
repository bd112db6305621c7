// Random budget questions through the real tool: valid and invalid levels,
// budgets from 0 to the 64-bit limit and past it, with and without a curve.
// The tool answers (status 0) or refuses (status 2), a bad budget by the
// option's name, and never crashes.
#include <gtest/gtest.h>

#include <QStringList>
#include <random>
#include <string>

#include "ToolRun.h"

namespace {

const char* const kLevels[] = {"6", "7", "15", "20", "24", "6..8", "15..17", "22..25"};
const char* const kBadLevels[] = {"25", "7..7", "x", "-1"};
const char* const kBadBudgets[] = {"-1", "", "abc", "1.5", "9223372036854775808", "1e5", "+-3"};
const char* const kGear[] = {"weapon", "armour"};
const char* const kSolar[] = {"best", "none", "max", "1,0,0", "24,12,4", "0,0,0"};

struct Args {
    QStringList list;
    bool valid = true;  // every value among those the tool accepts
    QString badOption;  // what the refusal names: the first value that is not
};

Args RandomArgs(std::mt19937_64& rng) {
    auto pick = [&rng](const auto& list) { return list[rng() % std::size(list)]; };
    Args args;
    const bool badLevel = rng() % 6 == 0;
    args.list << "odds"
              << "--level" << (badLevel ? pick(kBadLevels) : pick(kLevels));
    if (badLevel) {
        args.valid = false;
        args.badOption = "level";
    }
    if (rng() % 2) args.list << "--gear" << pick(kGear);
    if (rng() % 2) args.list << "--solar" << pick(kSolar);
    if (rng() % 4 == 0)
        args.list << "--price"
                  << "grace=20"
                  << "--price"
                  << "blessing=50";
    QString budget;
    switch (rng() % 6) {
        case 0:
            budget = QString::number(rng() % 20'000);
            break;
        case 1:
            budget = QString::number(rng() % 400'000);
            break;
        case 2:
            budget = QString::number(static_cast<qint64>(rng() >> 1));  // anywhere up to the limit
            break;
        case 3:
            budget = "9223372036854775807";
            break;
        case 4:
            budget = QString::number(rng() % 3'000'000);
            break;
        default:
            budget = pick(kBadBudgets);
            if (args.valid) args.badOption = "--budget";  // a bad level is told first
            args.valid = false;
            break;
    }
    args.list << "--budget" << budget;
    if (rng() % 3 == 0) args.list << "--budget-curve";
    // Chances as basis points or percentages, some of them out of range.
    const char* const kChances[] = {"50", "0.50%", "9000", "90%", "100%", "1"};
    const char* const kBadChances[] = {"0", "-5", "10001", "101%", "x", ""};
    for (const char* option : {"--precision", "--sure"}) {
        if (rng() % 4 != 0) continue;
        const bool bad = rng() % 3 == 0;
        args.list << option << (bad ? pick(kBadChances) : pick(kChances));
        if (bad && args.valid) args.badOption = option;
        if (bad) args.valid = false;
    }
    if (rng() % 2) args.list << "--json";
    return args;
}

TEST(OddsFuzz, RandomBudgetQuestionsAreAnsweredOrRefusedByName) {
    constexpr int kRuns = 60;
    std::mt19937_64 rng(21);
    for (int i = 0; i < kRuns; ++i) {
        const Args args = RandomArgs(rng);
        SCOPED_TRACE(args.list.join(' ').toStdString());
        const ToolRun run = RunTool(args.list);
        ASSERT_FALSE(run.crashed) << (run.timedOut ? "timed out\n" : "") << run.err.data();
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 2) << run.exitCode;
        if (run.exitCode == 0) {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.data();
            EXPECT_FALSE(run.out.isEmpty());
            EXPECT_TRUE(args.valid) << "a bad " << args.badOption.toStdString() << " was answered";
        } else {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.data();
            EXPECT_TRUE(run.err.startsWith("velmora odds: ")) << run.err.data();
            if (!args.valid) {
                EXPECT_TRUE(run.err.contains(args.badOption.toUtf8())) << run.err.data();
            }
        }
    }
}

}  // namespace
