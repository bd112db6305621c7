#include "reinforce/kernels/SpareHands.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace reinforce::analysis {

namespace {

using Clock = std::chrono::steady_clock;

// How often a lender waiting for pieces calls its tick: as often as a solve
// waiting for its figures reports its progress.
constexpr auto kTickEvery = std::chrono::milliseconds(50);
// How long a lent thread watches for the next batch, and the owner for the
// last pieces of its own, before they sleep: a few times what the owner's
// work between two batches, and a piece, take; a wake takes longer on a
// busy machine.
constexpr auto kLenderWatch = std::chrono::microseconds(100);
constexpr auto kOwnerWatch = std::chrono::microseconds(100);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Whether `ready` came true within the window, asked again and again; now
// and then the rest of the time slice goes to any other thread that wants
// the core (on few cores, the one this waits for).
template <class Ready>
bool Watch(const Ready& ready, Clock::duration window) {
    const Clock::time_point until = Clock::now() + window;
    for (unsigned spins = 1;; ++spins) {
        if (ready()) return true;
        Pause();
        if (spins % 64 == 0) std::this_thread::yield();
        if (spins % 16 == 0 && Clock::now() >= until) return ready();
    }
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

void SpareHands::RequireOwner() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner = m_owner.load(std::memory_order_relaxed);
    if (owner == self) return;
    if (owner == std::thread::id{} && m_owner.compare_exchange_strong(owner, self)) return;
    std::fputs("SpareHands: shared by a thread other than its owner\n", stderr);
    std::abort();
}

// The lane a hand takes from the front of: the owner's first, then one for
// each hand lent when the batch was cut, in the order of the hands.
int SpareHands::OwnLane(int hand, uint64_t published) {
    const auto lent = static_cast<unsigned>(published & kHandBits);
    const int lanes = 1 + std::popcount(lent);
    return hand == 0 ? 0 : (1 + std::popcount(lent & ((1u << hand) - 1))) % lanes;
}

bool SpareHands::Offered() const {
    // In the one total order with the count of sleepers (see the header).
    const uint64_t published = m_published.load();
    const int lanes = 1 + std::popcount(static_cast<unsigned>(published & kHandBits));
    for (int lane = 0; lane < lanes; ++lane) {
        const uint64_t offer = m_lanes[lane].offer.load(std::memory_order_acquire);
        if (offer >> (2 * kPieceBits) == (published >> kMostHands & kBatchMask) &&
            (offer & kPieceMask) < ((offer >> kPieceBits) & kPieceMask))
            return true;
    }
    return false;
}

bool SpareHands::RunOne(int hand) {
    const uint64_t published = m_published.load(std::memory_order_acquire);
    const int lanes = 1 + std::popcount(static_cast<unsigned>(published & kHandBits));
    const int own = OwnLane(hand, published);
    // The owner's lane from the front, a lent hand's from the back, where the
    // rows a batch ends with, each larger than the pieces before them, start
    // first; another's lane from the other end.
    for (int k = 0; k < lanes; ++k) {
        const int lane = (own + k) % lanes;
        if (TakeFrom(lane, published >> kMostHands & kBatchMask, (lane == 0) == (k == 0), hand))
            return true;
    }
    return false;
}

bool SpareHands::TakeFrom(int lane, uint64_t batch, bool fromFront, int hand) {
    std::atomic<uint64_t>& word = m_lanes[lane].offer;
    uint64_t offer = word.load(std::memory_order_acquire);
    uint64_t next = 0;
    for (;;) {
        // Another batch's: this one's pieces there are all taken.
        if (offer >> (2 * kPieceBits) != batch) return false;
        const uint64_t front = offer & kPieceMask;
        const uint64_t back = (offer >> kPieceBits) & kPieceMask;
        if (front >= back) return false;
        next = fromFront ? front : back - 1;
        const uint64_t taken = fromFront ? offer + 1 : offer - (uint64_t{1} << kPieceBits);
        // Taken: the owner waits for it, so the batch stays as it is until it has run.
        if (word.compare_exchange_weak(offer, taken, std::memory_order_acq_rel,
                                       std::memory_order_acquire))
            break;
    }
    // A piece that throws still counts as run, for the owner waits for
    // every piece; the owner throws it once they have all run.
    try {
        (*m_task)(static_cast<std::size_t>(next), hand);
    } catch (...) {
        const std::lock_guard<std::mutex> lock(m_failureLock);
        if (!m_failure) m_failure = std::current_exception();
    }
    m_done.fetch_add(1);
    if (hand != 0) m_finished.Ring();
    return true;
}

void SpareHands::RunAlone(std::size_t count, const std::function<void(std::size_t, int)>& task) {
    std::exception_ptr failure;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            task(i, 0);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void SpareHands::AwaitPieces(std::size_t count) {
    const auto finished = [this, count] { return m_done.load() >= count; };
    if (Watch(finished, kOwnerWatch)) return;
    m_finished.Wait(finished);
}

void SpareHands::Share(std::size_t count, const std::function<void(std::size_t, int)>& task) {
    RequireOwner();
    if (count < 2 || count > kPieceMask || m_handsLent.load() == 0) return RunAlone(count, task);
    m_task = &task;
    m_done.store(0, std::memory_order_relaxed);
    m_batch = (m_batch + 1) & kBatchMask;
    // Cut into a lane for each hand, each its own run of pieces.
    const unsigned lent = m_handsLent.load();
    const auto lanes = static_cast<uint64_t>(1 + std::popcount(lent));
    for (uint64_t lane = 0; lane < lanes; ++lane)
        m_lanes[lane].offer.store((m_batch << (2 * kPieceBits)) |
                                      ((count * (lane + 1) / lanes) << kPieceBits) |
                                      (count * lane / lanes),
                                  std::memory_order_relaxed);
    m_published.store((m_batch << kMostHands) | lent);
    m_offered.Ring();
    while (RunOne(0)) {
    }
    AwaitPieces(count);
    std::exception_ptr failure;
    {
        const std::lock_guard<std::mutex> lock(m_failureLock);
        failure = std::exchange(m_failure, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

int SpareHands::TakeHand() {
    unsigned lent = m_handsLent.load();
    for (int hand = 1; hand < kMostHands && !Closed();) {
        if (lent & (1u << hand)) {
            ++hand;
        } else if (m_handsLent.compare_exchange_weak(lent, lent | (1u << hand))) {
            return hand;
        } else {
            hand = 1;
        }
    }
    return 0;
}

bool SpareHands::AwaitWork(const std::function<void()>& tick, Clock::time_point& ticked) {
    if (tick && Clock::now() - ticked >= kTickEvery) {
        tick();
        ticked = Clock::now();
    }
    const auto ready = [this] { return Closed() || Offered(); };
    if (Watch(ready, kLenderWatch)) return !Closed();
    if (!tick) {
        m_offered.Wait(ready);
        return !Closed();
    }
    while (!m_offered.WaitUntil(ready, ticked + kTickEvery)) {
        tick();
        ticked = Clock::now();
    }
    return !Closed();
}

void SpareHands::Lend(const std::function<void()>& tick) {
    const int hand = TakeHand();
    if (hand == 0) return;
    // However the lending ends, the owner no longer counts on it.
    const struct Withdraw {
        std::atomic<unsigned>& handsLent;
        int hand;
        ~Withdraw() { handsLent.fetch_and(~(1u << hand)); }
    } withdraw{m_handsLent, hand};
    Clock::time_point ticked = Clock::now();
    while (!Closed())
        if (!RunOne(hand) && !AwaitWork(tick, ticked)) return;
}

void SpareHands::Close() {
    m_closed = true;
    m_offered.Ring();
}

int SpareHands::HandsLent() const {
    return std::popcount(m_handsLent.load());
}

}  // namespace reinforce::analysis
