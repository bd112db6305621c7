// Threads lent to another's lanes of stages: every piece runs once, each
// lane's stages in order and each after what it waits for, the lent threads
// take some, a piece that throws is thrown once all have run, and closing the
// hands ends every lending, even in the middle of a run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LentThread.h"
#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/kernels/SpareHands.h"

using reinforce::analysis::SolveThreads;
using reinforce::analysis::SpareHands;
using After = SpareHands::After;

namespace {

// Lanes waiting for one another as `after` says, of equal weight.
SpareHands::Lanes LanesOf(std::vector<std::vector<After>> after) {
    SpareHands::Lanes lanes;
    lanes.weights.assign(after.size(), 1.0);
    lanes.after = std::move(after);
    return lanes;
}

// Sweeps one after another, each following the one before at a pace of its
// own: a group of two lanes, the second reading the first in the same stage,
// then one whose lanes read the first group's second lane three stages ahead
// and two stages behind.
SpareHands::Lanes Following() {
    SpareHands::Lanes lanes = LanesOf({{},
                                       {{0, 1}},
                                       {{1, std::vector<std::size_t>{3, 4, 5, 5, 9}}},
                                       {{1, std::vector<std::size_t>{0, 0, 1}}, {2, 1}}});
    lanes.groups = {0, 0, 1, 1};
    return lanes;
}

// The kinds of lanes a sweep waits by: independent ones; a chain, each
// reading the one before it and read by the one after it no more than two
// stages behind; one lane that the others read in the same stage; and
// sweeps that follow one another.
const struct {
    const char* name;
    SpareHands::Lanes lanes;
} kRules[] = {
    {"independent", LanesOf({{}, {}, {}, {}, {}})},
    {"chain", LanesOf({{{1, -2}}, {{0, 0}, {2, -2}}, {{1, 0}, {3, -2}}, {{2, 0}}})},
    {"same stage", LanesOf({{{1, -1}, {2, -1}}, {{0, 1}}, {{0, 1}, {1, 0}}})},
    {"following", Following()},
};

struct Counted {
    int byLent = 0;
    std::vector<int> byHand;
};

// Runs every piece of `lanes`, checking that each runs once, in its lane's
// order and after what it waits for; `wait(lane, stage, hand)` runs first in
// each piece.
template <class Wait>
Counted RunChecked(SpareHands& hands, const SpareHands::Lanes& lanes, std::size_t stages,
                   const Wait& wait) {
    std::vector<std::atomic<std::size_t>> done(lanes.after.size());
    std::vector<std::atomic<int>> byHand(SpareHands::kMostHands);
    std::atomic<int> runs = 0;
    hands.Run(lanes, stages, [&](std::size_t lane, std::size_t stage, int hand) {
        EXPECT_EQ(done[lane].load(), stage) << "lane " << lane;
        for (const After& after : lanes.after[lane]) {
            const auto need = after.needs.empty()
                                  ? static_cast<std::ptrdiff_t>(stage) + after.stages
                                  : static_cast<std::ptrdiff_t>(
                                        after.needs[std::min(stage, after.needs.size() - 1)]);
            EXPECT_GE(static_cast<std::ptrdiff_t>(done[after.lane].load()),
                      std::min(need, static_cast<std::ptrdiff_t>(stages)))
                << "lane " << lane << " stage " << stage << " before lane " << after.lane;
        }
        wait(lane, stage, hand);
        ++byHand.at(static_cast<std::size_t>(hand));
        ++runs;
        ++done[lane];
    });
    EXPECT_EQ(runs.load(), static_cast<int>(lanes.after.size() * stages));
    Counted counted;
    for (const std::atomic<int>& count : byHand) counted.byHand.push_back(count.load());
    for (std::size_t hand = 1; hand < byHand.size(); ++hand) counted.byLent += byHand[hand];
    return counted;
}

Counted RunChecked(SpareHands& hands, const SpareHands::Lanes& lanes, std::size_t stages) {
    return RunChecked(hands, lanes, stages, [](std::size_t, std::size_t, int) {});
}

TEST(SpareHands, EveryPieceRunsOnceInOrderAloneAndWithLentThreads) {
    for (const auto& rule : kRules) {
        SCOPED_TRACE(rule.name);
        SpareHands hands;
        EXPECT_EQ(RunChecked(hands, rule.lanes, 30).byLent, 0);
        int byLent = 0;
        {
            const LentThreads lent(hands, 2);
            // Each piece yields, so that the hands take turns.
            const auto yield = [](std::size_t, std::size_t, int) { std::this_thread::yield(); };
            for (const std::size_t stages : {1, 2, 7, 200})
                byLent += RunChecked(hands, rule.lanes, stages, yield).byLent;
            // A lent thread asleep may wake after the owner has run them all,
            // on a loaded machine again and again: until one takes a piece.
            for (int run = 0; byLent == 0 && run < 10'000; ++run)
                byLent += RunChecked(hands, rule.lanes, 200, yield).byLent;
        }
        EXPECT_GT(byLent, 0);
        EXPECT_EQ(hands.HandsLent(), 0);
        EXPECT_EQ(RunChecked(hands, rule.lanes, 5).byLent, 0);
    }
}

// Each hand lent when the work is cut has lanes of its own; one past the
// most lends nothing.
TEST(SpareHands, EachLentThreadTakesLanesOfItsOwn) {
    SpareHands hands;
    const LentThreads lent(hands, SpareHands::kMostHands - 1);
    hands.Lend();  // returns at once: no hand is left
    const SpareHands::Lanes lanes =
        LanesOf(std::vector<std::vector<After>>(SpareHands::kMostHands));
    // Each lane's first stage waits for all the others' to begin: a hand
    // runs one at a time, so each runs one.
    std::atomic<int> began = 0;
    const Counted counted = RunChecked(hands, lanes, 20, [&](std::size_t, std::size_t stage, int) {
        if (stage > 0) return;
        ++began;
        while (began < SpareHands::kMostHands) std::this_thread::yield();
    });
    for (int hand = 0; hand < SpareHands::kMostHands; ++hand)
        EXPECT_GT(counted.byHand[static_cast<std::size_t>(hand)], 0) << "hand " << hand;
}

// Work worth fewer hands than are lent is shared among that many: the
// others take none of it.
TEST(SpareHands, WorkIsSharedAmongNoMoreHandsThanItIsWorth) {
    SpareHands hands;
    const LentThreads lent(hands, 3);
    SpareHands::Lanes lanes = LanesOf({{}, {}, {}, {}});
    lanes.mostHands = 2;
    const Counted counted = RunChecked(
        hands, lanes, 300, [](std::size_t, std::size_t, int) { std::this_thread::yield(); });
    int handsUsed = 0;
    for (const int count : counted.byHand) handsUsed += count > 0 ? 1 : 0;
    EXPECT_LE(handsUsed, 2);
}

// A thread lent while work runs is given a share of it: work begun alone,
// and work cut for the hands lent before.
TEST(SpareHands, AThreadLentDuringTheWorkTakesAShareOfIt) {
    for (const int before : {0, 1}) {
        SCOPED_TRACE(std::to_string(before) + " lent before");
        SpareHands hands;
        const LentThreads lent(hands, before);
        SolveThreads threads;
        const Counted counted =
            RunChecked(hands, kRules[0].lanes, 2000, [&](std::size_t, std::size_t stage, int hand) {
                if (hand == 0 && stage >= 1 && hands.HandsLent() == before) {
                    threads.Lend(hands, 1);
                    while (hands.HandsLent() == before) std::this_thread::yield();
                }
                std::this_thread::yield();
            });
        // The hand taken last, the thread lent last.
        EXPECT_GT(counted.byHand[static_cast<std::size_t>(before + 1)], 0);
    }
}

// Whichever hand runs the piece that throws, the owner gets its exception
// once every other piece has run, and the next work runs as usual.
TEST(SpareHands, APieceThatThrowsIsThrownByTheOwnerOnceAllHaveRun) {
    SpareHands hands;
    const LentThreads lent(hands, 1);
    const SpareHands::Lanes lanes = LanesOf({{}, {}});
    for (const int thrower : {0, 1}) {
        std::atomic<int> runs = 0;
        std::atomic<bool> began[2] = {false, false};
        std::atomic<bool> threw = false;
        // Each hand's first piece waits for the other to begin one, so both run some.
        EXPECT_THROW(hands.Run(lanes, 10,
                               [&](std::size_t, std::size_t, int hand) {
                                   ++runs;
                                   began[hand != 0] = true;
                                   while (!began[0] || !began[1]) std::this_thread::yield();
                                   if (hand == thrower && !threw.exchange(true))
                                       throw std::runtime_error("piece");
                               }),
                     std::runtime_error)
            << "thrown by hand " << thrower;
        EXPECT_EQ(runs.load(), 20);
        RunChecked(hands, lanes, 4);
    }
}

// Work worth one hand the owner runs alone, stage by stage, and still runs
// every piece before it throws the first failure.
TEST(SpareHands, APieceThatThrowsAloneIsThrownOnceAllHaveRun) {
    SpareHands hands;
    std::vector<std::string> runs;
    SpareHands::Lanes lanes = LanesOf({{}, {}});
    lanes.mostHands = 1;
    try {
        hands.Run(lanes, 3, [&](std::size_t lane, std::size_t stage, int) {
            runs.push_back(std::to_string(lane) + ":" + std::to_string(stage));
            if (stage == 1) throw std::runtime_error("lane " + std::to_string(lane));
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "lane 0");
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"0:0", "1:0", "0:1", "1:1", "0:2", "1:2"}));
}

// Lanes grouped as given.
SpareHands::Lanes Grouped(std::vector<std::vector<After>> after, std::vector<std::size_t> groups) {
    SpareHands::Lanes lanes = LanesOf(std::move(after));
    lanes.groups = std::move(groups);
    return lanes;
}

// A lane may wait for a stage no later than one that waits for it, so that
// some piece can always run: else the work is refused before any runs. By
// stages of its own, it waits only for an earlier group, whose lanes wait
// only within it.
TEST(SpareHands, RefusesLanesThatCouldWaitForEachOther) {
    SpareHands hands;
    int runs = 0;
    for (const SpareHands::Lanes& lanes :
         {LanesOf({{{1, 1}}, {}}), LanesOf({{}, {{0, 2}}}), LanesOf({{{0, 0}}}),
          LanesOf({{{5, 0}}}), LanesOf({{}, {{0, std::vector<std::size_t>{1}}}}),
          Grouped({{{1, std::vector<std::size_t>{1}}}, {}}, {0, 1}),
          Grouped({{}, {{0, 0}}}, {0, 1}), Grouped({{}, {}}, {1, 0}), Grouped({{}, {}}, {0})})
        EXPECT_THROW(hands.Run(lanes, 3, [&](std::size_t, std::size_t, int) { ++runs; }),
                     std::invalid_argument);
    EXPECT_EQ(runs, 0);
}

TEST(SpareHands, ATickThatThrowsEndsTheLending) {
    SpareHands hands;
    EXPECT_THROW(hands.Lend([] { throw std::runtime_error("cancelled"); }), std::runtime_error);
    EXPECT_EQ(hands.HandsLent(), 0);
    EXPECT_EQ(RunChecked(hands, kRules[1].lanes, 9).byLent, 0);
}

// Lent threads asleep for want of work wake for the next, and for the
// close, which also turns away those that come after it.
TEST(SpareHands, SleepingLentThreadsWakeForWorkAndForTheClose) {
    SpareHands hands;
    {
        const LentThreads lent(hands, 3);
        int byLent = 0;
        for (int work = 0; work < 5; ++work) {
            // Between works, past their watch: the lent threads sleep.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::atomic<bool> lentRan = false;
            byLent +=
                RunChecked(hands, kRules[0].lanes, 4, [&](std::size_t, std::size_t, int hand) {
                    if (hand != 0) lentRan = true;
                    if (hand == 0)
                        while (!lentRan) std::this_thread::yield();
                }).byLent;
        }
        EXPECT_GE(byLent, 5);
        hands.Close();
        while (hands.HandsLent() > 0) std::this_thread::yield();
    }
    hands.Lend();  // returns at once: closed
    EXPECT_EQ(RunChecked(hands, kRules[0].lanes, 4).byLent, 0);
}

// Closed in the middle of a run, the lent hands leave their lanes to the
// owner, which runs every piece left. A lent hand closes them; the owner,
// should it have taken a first stage meanwhile, waits in it for the close.
TEST(SpareHands, TheOwnerRunsWhatTheHandsLeaveWhenTheyClose) {
    SpareHands hands;
    const LentThreads lent(hands, 2);
    std::atomic<bool> closed = false;
    std::atomic<int> ownerAfterClose = 0;
    RunChecked(hands, kRules[0].lanes, 100, [&](std::size_t, std::size_t stage, int hand) {
        if (hand != 0 && stage >= 10 && !closed.exchange(true)) hands.Close();
        if (hand == 0 && stage == 0)
            while (!closed) std::this_thread::yield();
        if (hand == 0 && closed) ++ownerAfterClose;
    });
    EXPECT_TRUE(closed);
    EXPECT_GT(ownerAfterClose.load(), 0);
}

TEST(SpareHandsDeathTest, OnlyItsOwnerRunsWork) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SpareHands hands;
            const SpareHands::Lanes lanes = LanesOf({{}});
            hands.Run(lanes, 1, [](std::size_t, std::size_t, int) {});
            std::thread([&] { hands.Run(lanes, 1, [](std::size_t, std::size_t, int) {}); }).join();
        },
        "other than its owner");
}

}  // namespace
