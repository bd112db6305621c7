#include "reinforce/kernels/SpareHands.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>

#include <bit>
#endif

namespace reinforce::analysis {

namespace {

// How often a lender between pieces calls its tick: as often as a solve
// waiting for its figures reports its progress.
constexpr auto kTickEvery = std::chrono::milliseconds(50);

// A moment's wait for the other thread, which is about to be done: the
// processor's hint that this is a spin, and now and then the rest of the time
// slice, should another thread want the core.
void Wait(unsigned& spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (++spins % 64 == 0) std::this_thread::yield();
}

}  // namespace

int SpareHands::Cores() {
#ifdef __linux__
    // Those the process is confined to (taskset, a container's CPU set), not
    // every core of the machine.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores);
#elif defined(_WIN32)
    DWORD_PTR cores = 0;
    DWORD_PTR machine = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &cores, &machine)) return std::popcount(cores);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

bool SpareHands::RunOne(int hand) {
    uint64_t offer = m_offer.load(std::memory_order_acquire);
    for (;;) {
        const uint64_t front = offer & kPieceMask;
        const uint64_t back = (offer >> kPieceBits) & kPieceMask;
        if (front >= back) return false;
        const uint64_t next = hand == 0 ? front : back - 1;
        const uint64_t taken = hand == 0 ? offer + 1 : offer - (uint64_t{1} << kPieceBits);
        // Taken: the owner waits for it, so the batch stays as it is until it has run.
        if (m_offer.compare_exchange_weak(offer, taken, std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
            // A piece that throws still counts as run, for the owner waits for
            // every piece; the owner throws it once they have all run.
            try {
                (*m_task)(static_cast<std::size_t>(next), hand);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(m_failed);
                if (!m_failure) m_failure = std::current_exception();
            }
            m_done.fetch_add(1, std::memory_order_release);
            return true;
        }
    }
}

void SpareHands::Share(std::size_t count, const std::function<void(std::size_t, int)>& task) {
    if (count < 2 || count > kPieceMask || m_handsLent.load(std::memory_order_acquire) == 0) {
        for (std::size_t i = 0; i < count; ++i) task(i, 0);
        return;
    }
    m_task = &task;
    m_done.store(0, std::memory_order_relaxed);
    ++m_batch;
    m_offer.store((m_batch << (2 * kPieceBits)) | (static_cast<uint64_t>(count) << kPieceBits),
                  std::memory_order_release);
    while (RunOne(0)) {
    }
    for (unsigned spins = 0; m_done.load(std::memory_order_acquire) < count;) Wait(spins);
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void SpareHands::Lend(const std::function<bool()>& over, const std::function<void()>& tick) {
    int hand = 1;
    for (unsigned lent = m_handsLent.load();;) {
        while (hand < kMostHands && (lent & (1u << hand))) ++hand;
        if (hand == kMostHands) return;
        if (m_handsLent.compare_exchange_weak(lent, lent | (1u << hand))) break;
        hand = 1;
    }
    // However the lending ends, the owner no longer counts on it.
    struct Withdraw {
        std::atomic<unsigned>& handsLent;
        int hand;
        ~Withdraw() { handsLent.fetch_and(~(1u << hand)); }
    } withdraw{m_handsLent, hand};
    auto ticked = std::chrono::steady_clock::now();
    unsigned spins = 0;
    while (!over()) {
        if (RunOne(hand)) continue;
        Wait(spins);
        if (spins % 64 != 0) continue;
        const auto now = std::chrono::steady_clock::now();
        if (now - ticked >= kTickEvery) {
            tick();
            ticked = now;
        }
    }
}

}  // namespace reinforce::analysis
