// Threads lent to another's batches of pieces: every piece runs once, the
// lent threads take some, a piece that throws is thrown once all have run,
// and closing the hands ends every lending.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LentThread.h"
#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/kernels/SpareHands.h"

using reinforce::analysis::SolveThreads;
using reinforce::analysis::SpareHands;

namespace {

// Each piece of `count` run once; how many the lent hands ran.
int ShareCounted(SpareHands& hands, std::size_t count, bool waitForLent) {
    std::vector<std::atomic<int>> runs(count);
    std::atomic<int> byLent = 0;
    hands.Share(count, [&](std::size_t i, int hand) {
        ++runs[i];
        if (hand != 0) ++byLent;
        // The owner's first piece waits for a lent hand to take one of the others.
        if (waitForLent && hand == 0 && i == 0)
            while (byLent == 0) std::this_thread::yield();
    });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << "piece " << i;
    return byLent;
}

TEST(SpareHands, EveryPieceRunsOnceAloneAndWithALentThread) {
    SpareHands hands;
    EXPECT_EQ(ShareCounted(hands, 7, false), 0);

    int byLent = 0;
    {
        const LentThreads lent(hands, 1);
        for (const std::size_t count : {2, 3, 11, 64, 1})
            for (int batch = 0; batch < 20; ++batch)
                byLent += ShareCounted(hands, count, count > 1);
    }
    EXPECT_GE(byLent, 4 * 20);
    EXPECT_EQ(hands.HandsLent(), 0);
    EXPECT_EQ(ShareCounted(hands, 5, false), 0);
}

// Threads lent at once each take pieces with a hand of their own; one past
// the most lends nothing.
TEST(SpareHands, SeveralLentThreadsEachHaveAHandOfTheirOwn) {
    SpareHands hands;
    const LentThreads lent(hands, SpareHands::kMostHands - 1);
    hands.Lend();  // returns at once: no hand is left
    std::vector<std::atomic<int>> byHand(SpareHands::kMostHands);
    for (int batch = 0; batch < 50; ++batch) {
        std::vector<std::atomic<int>> runs(40);
        hands.Share(runs.size(), [&](std::size_t i, int hand) {
            ++runs[i];
            ++byHand.at(static_cast<std::size_t>(hand));
            std::this_thread::yield();
        });
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "piece " << i;
    }
    int handsUsed = 0;
    for (const std::atomic<int>& count : byHand) handsUsed += count > 0 ? 1 : 0;
    EXPECT_GE(handsUsed, 2);
}

// Whichever hand runs the piece that throws, the owner gets its exception
// once every other piece has run, and the next batch runs as usual.
TEST(SpareHands, APieceThatThrowsIsThrownByTheOwnerOnceAllHaveRun) {
    SpareHands hands;
    const LentThreads lent(hands, 1);
    for (const int thrower : {0, 1})
        for (int batch = 0; batch < 20; ++batch) {
            std::vector<std::atomic<int>> runs(6);
            std::atomic<int> began[2] = {0, 0};
            std::atomic<bool> threw = false;
            // Each piece waits until both hands have taken one, so both run some.
            EXPECT_THROW(hands.Share(runs.size(),
                                     [&](std::size_t i, int hand) {
                                         ++runs[i];
                                         ++began[hand];
                                         while (began[0] == 0 || began[1] == 0)
                                             std::this_thread::yield();
                                         if (hand == thrower && !threw.exchange(true))
                                             throw std::runtime_error("piece");
                                     }),
                         std::runtime_error);
            for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "piece " << i;
            ShareCounted(hands, 4, false);
        }
}

// With no thread lent the owner runs them alone, and still runs every piece
// before it throws the first failure.
TEST(SpareHands, APieceThatThrowsAloneIsThrownOnceAllHaveRun) {
    SpareHands hands;
    std::vector<int> runs(6, 0);
    try {
        hands.Share(runs.size(), [&](std::size_t i, int) {
            ++runs[i];
            if (i == 1 || i == 4) throw std::runtime_error("piece " + std::to_string(i));
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 1");
    }
    EXPECT_EQ(runs, std::vector<int>(6, 1));
}

TEST(SpareHands, ATickThatThrowsEndsTheLending) {
    SpareHands hands;
    EXPECT_THROW(hands.Lend([] { throw std::runtime_error("cancelled"); }), std::runtime_error);
    EXPECT_EQ(hands.HandsLent(), 0);
    EXPECT_EQ(ShareCounted(hands, 9, false), 0);
}

// Lent threads asleep for want of pieces wake for each batch, and for the
// close, which also turns away those that come after it.
TEST(SpareHands, SleepingLentThreadsWakeForABatchAndForTheClose) {
    SpareHands hands;
    {
        const LentThreads lent(hands, 3);
        int byLent = 0;
        for (int batch = 0; batch < 5; ++batch) {
            // Between batches, more than a lent thread watches for the next.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            byLent += ShareCounted(hands, 8, true);
        }
        EXPECT_GE(byLent, 5);
        hands.Close();
        while (hands.HandsLent() > 0) std::this_thread::yield();
    }
    hands.Lend();  // returns at once: closed
    EXPECT_EQ(ShareCounted(hands, 4, false), 0);
}

TEST(SpareHandsDeathTest, OnlyItsOwnerShares) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SpareHands hands;
            hands.Share(1, [](std::size_t, int) {});
            std::thread([&hands] { hands.Share(1, [](std::size_t, int) {}); }).join();
        },
        "other than its owner");
}

}  // namespace
