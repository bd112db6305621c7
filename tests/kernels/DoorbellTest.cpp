// Threads asleep at a doorbell: each wakes for the ring that follows the
// making true of what it waits for, every sleeper for one ring, none for a
// ring while its condition is false, and a timed wait at its time. A lost
// wake shows as a test that never ends (its timeout).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "reinforce/kernels/Doorbell.h"

using reinforce::analysis::Doorbell;

namespace {

void AwaitAtLeast(const std::atomic<int>& count, int least) {
    while (count.load() < least) std::this_thread::yield();
}

// The waiter looks again at each ring and returns only at the one that
// finds its condition true.
TEST(Doorbell, ASleeperReturnsOnlyOnceItsConditionHolds) {
    Doorbell bell;
    std::atomic<int> value = 0;
    std::atomic<int> looks = 0;
    int seen = 0;
    std::thread waiter([&] {
        // Counted once the value is read, so that the value set once a look
        // is counted is one that look did not see.
        bell.Wait([&] {
            const int read = value.load();
            ++looks;
            return read >= 3;
        });
        seen = value.load();
    });
    for (int next = 1; next <= 3; ++next) {
        AwaitAtLeast(looks, next);  // it has looked, and sleeps or is on its way
        value = next;
        bell.Ring();
    }
    waiter.join();
    EXPECT_EQ(seen, 3);
    EXPECT_GE(looks, 4);
}

TEST(Doorbell, OneRingWakesEverySleeper) {
    Doorbell bell;
    std::atomic<bool> open = false;
    std::atomic<int> looks = 0;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            bell.Wait([&] {
                ++looks;
                return open.load();
            });
        });
    AwaitAtLeast(looks, 4);
    open = true;
    bell.Ring();
    for (std::thread& waiter : waiters) waiter.join();
}

// Two threads that only sleep and ring, turn after turn: every wake that
// could be lost between a sleeper's last look and its sleep is tried.
TEST(Doorbell, NoWakeIsLostBetweenTwoThreadsTakingTurns) {
    constexpr int kTurns = 10000;
    Doorbell bells[2];
    std::atomic<int> turn = 0;
    const auto play = [&](int side) {
        for (int t = side; t < kTurns; t += 2) {
            bells[side].Wait([&] { return turn.load() == t; });
            turn = t + 1;
            bells[1 - side].Ring();
        }
    };
    std::thread other(play, 1);
    play(0);
    other.join();
    EXPECT_EQ(turn, kTurns);
}

TEST(Doorbell, ATimedWaitEndsAtItsTimeOrOnceItsConditionHolds) {
    using Clock = Doorbell::Clock;
    Doorbell bell;
    const auto never = [] { return false; };
    const auto always = [] { return true; };
    EXPECT_TRUE(bell.WaitUntil(always, Clock::now() - std::chrono::seconds(1)));
    EXPECT_FALSE(bell.WaitUntil(never, Clock::now() - std::chrono::seconds(1)));
    for (const auto window : {std::chrono::microseconds(300), std::chrono::microseconds(20000)}) {
        const Clock::time_point until = Clock::now() + window;
        EXPECT_FALSE(bell.WaitUntil(never, until));
        EXPECT_GE(Clock::now(), until);
    }

    std::atomic<bool> open = false;
    std::atomic<int> looks = 0;
    bool opened = false;
    std::thread waiter([&] {
        opened = bell.WaitUntil(
            [&] {
                ++looks;
                return open.load();
            },
            Clock::now() + std::chrono::hours(1));
    });
    AwaitAtLeast(looks, 1);
    open = true;
    bell.Ring();
    waiter.join();
    EXPECT_TRUE(opened);
}

}  // namespace
