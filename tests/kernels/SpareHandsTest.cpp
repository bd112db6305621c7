// A thread lent to another's batches of pieces: every piece runs once, the
// lent thread takes some, and a lending that ends leaves the owner alone.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LentThread.h"
#include "reinforce/kernels/SpareHands.h"

using reinforce::analysis::SpareHands;

namespace {

// Each piece of `count` run once; how many the lent hand ran.
int ShareCounted(SpareHands& hands, std::size_t count, bool waitForLent) {
    std::vector<std::atomic<int>> runs(count);
    std::atomic<int> byLent = 0;
    hands.Share(count, [&](std::size_t i, int hand) {
        ++runs[i];
        if (hand == 1) ++byLent;
        // The owner's first piece waits for the lent hand to take one of the others.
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
        const LentThread lent(hands);
        for (const std::size_t count : {2, 3, 11, 64, 1})
            for (int batch = 0; batch < 20; ++batch)
                byLent += ShareCounted(hands, count, count > 1);
    }
    EXPECT_GE(byLent, 4 * 20);
    EXPECT_EQ(ShareCounted(hands, 5, false), 0);
}

// Threads lent at once each take pieces with a hand of their own; one past
// the most lends nothing.
TEST(SpareHands, SeveralLentThreadsEachHaveAHandOfTheirOwn) {
    SpareHands hands;
    std::vector<std::unique_ptr<LentThread>> lent;
    for (int i = 1; i < SpareHands::kMostHands; ++i)
        lent.push_back(std::make_unique<LentThread>(hands));
    hands.Lend([] { return false; }, [] {});  // returns at once: no hand is left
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
    const LentThread lent(hands);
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

TEST(SpareHands, ATickThatThrowsEndsTheLending) {
    SpareHands hands;
    EXPECT_THROW(hands.Lend([] { return false; }, [] { throw std::runtime_error("cancelled"); }),
                 std::runtime_error);
    EXPECT_EQ(ShareCounted(hands, 9, false), 0);
}

}  // namespace
