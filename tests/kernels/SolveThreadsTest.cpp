// The threads of a solve: their results and failures come back, they stop
// and are joined when their owner goes, and only the owner may start, lend
// or stop them.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/kernels/SpareHands.h"

using reinforce::analysis::SolveThreads;
using reinforce::analysis::SpareHands;

namespace {

TEST(SolveThreads, ResultsAndFailuresComeBackThroughTheirFutures) {
    SolveThreads threads;
    std::future<int> answer = threads.Start([] { return 42; });
    std::future<void> failure = threads.Start([] { throw std::runtime_error("failed"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failure.get(), std::runtime_error);
}

// However the owner's work ends, its threads are told to stop and joined
// before what they read goes.
TEST(SolveThreads, GoingStopsAndJoinsEveryThread) {
    std::atomic<int> ended = 0;
    SpareHands hands;
    std::atomic<bool> waiting = false;
    {
        SolveThreads threads;
        for (int i = 0; i < 3; ++i)
            threads.Start([&] {
                waiting = true;
                while (!threads.Stopping()) std::this_thread::yield();
                ++ended;
            });
        threads.Lend(hands, 2);
        while (!waiting || hands.HandsLent() < 2) std::this_thread::yield();
        EXPECT_FALSE(threads.Stopping());
    }
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(hands.HandsLent(), 0);
}

TEST(SolveThreads, StopClosesTheHandsLent) {
    SpareHands hands;
    SolveThreads threads;
    threads.Lend(hands, 2);
    while (hands.HandsLent() < 2) std::this_thread::yield();
    threads.Stop();
    while (hands.HandsLent() > 0) std::this_thread::yield();
    EXPECT_TRUE(threads.Stopping());
}

TEST(SolveThreadsDeathTest, OnlyItsOwnerStartsLendsOrStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto fromAnother = [](auto use) {
        SolveThreads threads;
        std::thread([&] { use(threads); }).join();
    };
    EXPECT_DEATH(fromAnother([](SolveThreads& threads) { threads.Start([] {}); }),
                 "other than its owner");
    EXPECT_DEATH(fromAnother([](SolveThreads& threads) { threads.Stop(); }),
                 "other than its owner");
    SpareHands hands;
    EXPECT_DEATH(fromAnother([&hands](SolveThreads& threads) { threads.Lend(hands, 1); }),
                 "other than its owner");
}

}  // namespace
