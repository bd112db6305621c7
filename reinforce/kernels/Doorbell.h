#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#ifndef _WIN32
#include <condition_variable>
#include <mutex>
#endif

namespace reinforce::analysis {

// Where threads sleep until a condition another thread makes true, and where
// that thread wakes them. On Windows it is the system's own wait on an
// address: the standard condition variable there goes through the thread
// library's emulation, whose every wake costs several times as much.
//
// The rule that keeps it safe: the one who makes the condition true
// publishes it first (a sequentially consistent store or read-modify-write)
// and then rings; a sleeper counts itself before it looks at the condition
// once more, and the ring looks at that count, all in one total order, so at
// least one of the two sees the other: none sleeps through its wake. A ring
// with no one counted costs a load.
class Doorbell {
public:
    using Clock = std::chrono::steady_clock;

    Doorbell() = default;
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;

    // Returns once ready() is true, sleeping meanwhile.
    template <class Ready>
    void Wait(const Ready& ready);

    // Returns true once ready() is true, or false at `until` if it is not.
    template <class Ready>
    bool WaitUntil(const Ready& ready, Clock::time_point until);

    // Wakes every thread asleep here, that it may look at its condition.
    void Ring();

private:
    struct Counted {
        explicit Counted(std::atomic<int>& sleepers) : count(sleepers) { ++count; }
        ~Counted() { --count; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
        std::atomic<int>& count;
    };

    std::atomic<int> m_sleepers{0};
#ifdef _WIN32
    // Sleeps while m_rings still holds `heard`, at the most for `window`
    // (forever when it is the longest there is), or less.
    void Nap(uint32_t heard, Clock::duration window);

    std::atomic<uint32_t> m_rings{0};
#else
    std::mutex m_lock;
    std::condition_variable m_rung;
#endif
};

#ifdef _WIN32

// Each ring bumps m_rings before it wakes: a sleeper that read m_rings before
// it looked at its condition does not sleep once it has changed.
template <class Ready>
bool Doorbell::WaitUntil(const Ready& ready, Clock::time_point until) {
    const Counted counted(m_sleepers);
    for (;;) {
        const uint32_t heard = m_rings.load();
        if (ready()) return true;
        const Clock::time_point now = Clock::now();
        if (now >= until) return false;
        Nap(heard, until - now);
    }
}

template <class Ready>
void Doorbell::Wait(const Ready& ready) {
    const Counted counted(m_sleepers);
    for (;;) {
        const uint32_t heard = m_rings.load();
        if (ready()) return;
        Nap(heard, Clock::duration::max());
    }
}

#else

// The count and the look are made under the lock, and the ring takes it
// before it wakes: it cannot come between a sleeper's look and its sleep.
template <class Ready>
bool Doorbell::WaitUntil(const Ready& ready, Clock::time_point until) {
    std::unique_lock<std::mutex> lock(m_lock);
    const Counted counted(m_sleepers);
    return m_rung.wait_until(lock, until, ready);
}

template <class Ready>
void Doorbell::Wait(const Ready& ready) {
    std::unique_lock<std::mutex> lock(m_lock);
    const Counted counted(m_sleepers);
    m_rung.wait(lock, ready);
}

#endif

}  // namespace reinforce::analysis
