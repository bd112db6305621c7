#include "reinforce/kernels/SpareHands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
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
// How long a hand watches its own lanes for a piece before it takes
// another's, whose memory is in another cache, and then watches for any, or
// a lent one for more work, before it sleeps: a moment. A lane waits for a
// whole stage of the lanes it reads, and a level for the stage of another
// level, often longer than a wake takes: watching for them cost more than
// the wakes did, on many cores and on two.
constexpr auto kOwnWatch = std::chrono::microseconds(1);
constexpr auto kAnyWatch = std::chrono::microseconds(2);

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

std::size_t GroupOf(const SpareHands::Lanes& lanes, std::size_t lane) {
    return lanes.groups.empty() ? 0 : lanes.groups[lane];
}

// The stages `after` asks its lane to have run before stage `stage`.
std::ptrdiff_t Needed(const SpareHands::After& after, std::size_t stage) {
    if (after.needs.empty()) return static_cast<std::ptrdiff_t>(stage) + after.stages;
    return static_cast<std::ptrdiff_t>(after.needs[std::min(stage, after.needs.size() - 1)]);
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

// A run of work on offer: its lanes' counts of stages taken and done, each
// lane's a cache line of its own, and each share of the hands' own lanes.
struct SpareHands::Work {
    struct alignas(64) Lane {
        std::atomic<std::size_t> taken{0};
        std::atomic<std::size_t> done{0};
    };

    Work(const Lanes& lanesRun, std::size_t stageCount, const Piece& pieceRun, const Begun& begun,
         unsigned lentHands)
        : lanes(lanesRun),
          stages(stageCount),
          piece(pieceRun),
          state(std::make_unique<Lane[]>(lanesRun.after.size())) {
        std::size_t pieces = 0;
        for (std::size_t lane = 0; lane < begun.size(); ++lane) {
            state[lane].taken.store(begun[lane]);
            state[lane].done.store(begun[lane]);
            pieces += stages - begun[lane];
        }
        left.store(pieces);
        Share(lentHands);
    }

    // The most shares it is cut into: a lane each at the most.
    std::size_t MostShares() const {
        return std::min(lanes.after.size(), std::max<std::size_t>(lanes.mostHands, 1));
    }

    // The lanes cut into a run, in their order, for the owner and each of
    // the lent hands `hands` as far as MostShares goes, each of about equal
    // weight. Those looking meanwhile may see the old runs and the new
    // mixed, and only take another's lanes first for a while.
    void Share(unsigned hands) {
        const std::vector<double>& weights = lanes.weights;
        const std::size_t count =
            std::min(1 + static_cast<std::size_t>(std::popcount(hands)), MostShares());
        double total = 0.0;
        for (const double weight : weights) total += weight;
        firsts[0] = 0;
        double before = 0.0;
        std::size_t share = 1;
        for (std::size_t lane = 0; lane < weights.size(); ++lane) {
            before += weights[lane];
            while (share < count &&
                   before >= total * static_cast<double>(share) / static_cast<double>(count))
                firsts[share++] = lane + 1;
        }
        while (share <= count) firsts[share++] = weights.size();
        shares.store(count);
        lent.store(hands);
    }

    // The lanes a hand takes first, if any: a share for each of the first
    // lent hands it was cut for, in the order of the hands, then the
    // owner's, the last lanes.
    std::optional<std::pair<std::size_t, std::size_t>> OwnLanes(int hand) const {
        const std::size_t count = shares.load();
        std::size_t share = count - 1;
        if (hand != 0) {
            const unsigned hands = lent.load();
            if ((hands & (1u << hand)) == 0) return std::nullopt;
            share = static_cast<std::size_t>(std::popcount(hands & ((1u << hand) - 1)));
            if (share >= count - 1) return std::nullopt;
        }
        return std::pair{firsts[share].load(), firsts[share + 1].load()};
    }

    // Whether a lane's stage may be taken now: the next one it runs, the one
    // before it done, and what it waits for too.
    bool CanTake(std::size_t lane, std::size_t stage) const {
        if (stage >= stages || state[lane].done.load(std::memory_order_acquire) != stage)
            return false;
        for (const After& after : lanes.after[lane]) {
            const std::ptrdiff_t need =
                std::min(Needed(after, stage), static_cast<std::ptrdiff_t>(stages));
            if (need > 0 && state[after.lane].done.load(std::memory_order_acquire) <
                                static_cast<std::size_t>(need))
                return false;
        }
        return true;
    }

    bool AnyReady(std::size_t first, std::size_t last) const {
        for (std::size_t lane = first; lane < last; ++lane)
            if (CanTake(lane, state[lane].taken.load(std::memory_order_acquire))) return true;
        return false;
    }

    void Fail() {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
    }

    const Lanes& lanes;
    const std::size_t stages;
    const Piece& piece;
    std::unique_ptr<Lane[]> state;
    std::atomic<std::size_t> left{0};  // pieces not yet run
    // The lent hands it is cut for and those that came since and ask for a
    // share, a bit each; its shares, and each one's first lane and one past
    // the last's.
    std::atomic<unsigned> lent{0};
    std::atomic<unsigned> joining{0};
    std::atomic<std::size_t> shares{1};
    std::array<std::atomic<std::size_t>, kMostHands + 1> firsts{};
    std::mutex failureLock;
    std::exception_ptr failure;
};

void SpareHands::RequireOwner() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner = m_owner.load(std::memory_order_relaxed);
    if (owner == self) return;
    if (owner == std::thread::id{} && m_owner.compare_exchange_strong(owner, self)) return;
    std::fputs("SpareHands: run by a thread other than its owner\n", stderr);
    std::abort();
}

void SpareHands::RequireFlowing(const Lanes& lanes) {
    const std::size_t count = lanes.after.size();
    if (lanes.weights.size() != count || (!lanes.groups.empty() && lanes.groups.size() != count))
        throw std::invalid_argument("SpareHands: a weight and a group are needed for each lane");
    if (!std::is_sorted(lanes.groups.begin(), lanes.groups.end()))
        throw std::invalid_argument("SpareHands: a group's lanes come one after the other");
    for (std::size_t lane = 0; lane < count; ++lane)
        for (const After& after : lanes.after[lane]) {
            const bool sound =
                after.lane < count && after.lane != lane &&
                (after.needs.empty() ? GroupOf(lanes, after.lane) == GroupOf(lanes, lane) &&
                                           after.stages <= (after.lane < lane ? 1 : 0)
                                     : GroupOf(lanes, after.lane) < GroupOf(lanes, lane));
            if (!sound)
                throw std::invalid_argument(
                    "SpareHands: a lane waits for a stage that may wait for it");
        }
}

// Runs group after group alone, each stage after stage and each lane's in
// order, while `alone()`; the first failure is kept.
template <class Alone>
SpareHands::Begun SpareHands::RunAlone(const Lanes& lanes, std::size_t stages, const Piece& piece,
                                       std::exception_ptr& failure, const Alone& alone) {
    const std::size_t count = lanes.after.size();
    Begun begun(count, 0);
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        while (last < count && GroupOf(lanes, last) == GroupOf(lanes, first)) ++last;
        for (std::size_t stage = 0; stage < stages; ++stage) {
            if (!alone()) return begun;
            for (std::size_t lane = first; lane < last; ++lane) {
                try {
                    piece(lane, stage, 0);
                } catch (...) {
                    if (!failure) failure = std::current_exception();
                }
                begun[lane] = stage + 1;
            }
        }
        first = last;
    }
    return begun;
}

bool SpareHands::TakeLane(Work& work, std::size_t lane, int hand) {
    Work::Lane& state = work.state[lane];
    std::size_t stage = state.taken.load(std::memory_order_acquire);
    if (!work.CanTake(lane, stage) || !state.taken.compare_exchange_strong(stage, stage + 1))
        return false;
    // A piece that throws still counts as run, for the owner waits for every
    // piece; the owner throws it once they have all run.
    try {
        work.piece(lane, stage, hand);
    } catch (...) {
        work.Fail();
    }
    state.done.store(stage + 1);
    work.left.fetch_sub(1);
    m_progressed.Ring();
    return true;
}

bool SpareHands::TakeAny(Work& work, std::size_t first, std::size_t last, int hand) {
    for (std::size_t lane = first; lane < last; ++lane)
        if (TakeLane(work, lane, hand)) return true;
    return false;
}

// Of its own lanes, the one furthest behind first: stage by stage, as alone.
bool SpareHands::TakeOwn(Work& work, std::size_t first, std::size_t last, int hand) {
    for (;;) {
        std::size_t behind = last;
        std::size_t least = work.stages;
        for (std::size_t lane = first; lane < last; ++lane) {
            const std::size_t stage = work.state[lane].taken.load(std::memory_order_acquire);
            if (stage < least && work.CanTake(lane, stage)) {
                behind = lane;
                least = stage;
            }
        }
        if (behind == last) return false;
        if (TakeLane(work, behind, hand)) return true;
    }
}

void SpareHands::WorkOn(Work& work, int hand, Ticking* ticking) {
    const std::size_t lanes = work.lanes.after.size();
    const auto over = [&] { return work.left.load() == 0 || (ticking && Closed()); };
    // The owner cuts the work anew for hands that came since it was cut.
    const auto joining = [&] { return hand == 0 && work.joining.load() != 0; };
    for (;;) {
        if (ticking) ticking->TickIfDue();
        if (joining()) {
            work.Share(work.lent.load() | work.joining.exchange(0));
            m_progressed.Ring();
        }
        const std::optional<std::pair<std::size_t, std::size_t>> own = work.OwnLanes(hand);
        if (!own) {
            if (!Join(work, hand, *ticking)) return;
            continue;
        }
        const auto [first, last] = *own;
        if (TakeOwn(work, first, last, hand)) continue;
        if (over()) return;
        // Its own lanes' next pieces for a moment; then one of anyone's. Once
        // the hands close, the owner runs the others' lanes at once.
        if (!Closed() &&
            Watch([&] { return over() || joining() || work.AnyReady(first, last); }, kOwnWatch))
            continue;
        if (TakeAny(work, 0, lanes, hand)) continue;
        const auto ready = [&] { return over() || joining() || work.AnyReady(0, lanes); };
        if (!Watch(ready, kAnyWatch)) Sleep(ready, ticking);
    }
}

bool SpareHands::Join(Work& work, int hand, Ticking& ticking) {
    // A hand with no share of its own would only take others' pieces, and
    // their memory with them, from under them.
    if (work.shares.load() >= work.MostShares()) return false;
    work.joining.fetch_or(1u << hand);
    m_progressed.Ring();
    const auto ready = [&] {
        return work.left.load() == 0 || Closed() || work.OwnLanes(hand) ||
               work.shares.load() >= work.MostShares();
    };
    if (!Watch(ready, kAnyWatch)) Sleep(ready, &ticking);
    return work.left.load() != 0 && !Closed();
}

template <class Ready>
void SpareHands::Sleep(const Ready& ready, Ticking* ticking) {
    if (!ticking) return m_progressed.Wait(ready);
    while (!m_progressed.WaitUntil(ready, ticking->ticked + kTickEvery)) ticking->Tick();
}

void SpareHands::Run(const Lanes& lanes, std::size_t stages, const Piece& piece) {
    RequireOwner();
    RequireFlowing(lanes);
    const std::size_t count = lanes.after.size();
    std::exception_ptr failure;
    // Alone while no hand is lent (without a lane's bookkeeping), and all
    // through where the work is worth no more than one; by the work's
    // rules from the stage a hand comes.
    const bool shared = std::min(count, lanes.mostHands) >= 2;
    const Begun begun = RunAlone(lanes, stages, piece, failure, [&] {
        return !shared || m_handsLent.load(std::memory_order_relaxed) == 0;
    });
    if (std::any_of(begun.begin(), begun.end(),
                    [stages](std::size_t run) { return run < stages; })) {
        Work work(lanes, stages, piece, begun, m_handsLent.load());
        m_work.store(&work);
        Offered();
        WorkOn(work, 0, nullptr);
        // A lent hand that read m_work before it was taken away finds nothing
        // to run, and soon stops looking.
        m_work.store(nullptr);
        while (m_inside.load() != 0) Pause();
        if (!failure) failure = work.failure;
    }
    if (failure) std::rethrow_exception(failure);
}

void SpareHands::Offered() {
    m_offers.fetch_add(1);
    m_offered.Ring();
}

void SpareHands::WorkOnOffer(int hand, Ticking& ticking) {
    m_inside.fetch_add(1);
    const struct Leave {
        std::atomic<int>& inside;
        ~Leave() { inside.fetch_sub(1); }
    } leave{m_inside};
    if (Work* work = m_work.load()) WorkOn(*work, hand, &ticking);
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

void SpareHands::Ticking::Tick() {
    if (tick) tick();
    ticked = Clock::now();
}

void SpareHands::Ticking::TickIfDue() {
    if (tick && Clock::now() - ticked >= kTickEvery) Tick();
}

void SpareHands::AwaitOffer(uint64_t seen, Ticking& ticking) {
    ticking.TickIfDue();
    const auto ready = [this, seen] { return m_offers.load() != seen; };
    if (Watch(ready, kAnyWatch)) return;
    if (!ticking.tick) return m_offered.Wait(ready);
    while (!m_offered.WaitUntil(ready, ticking.ticked + kTickEvery)) ticking.Tick();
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
    Ticking ticking{tick, Clock::now()};
    while (!Closed()) {
        const uint64_t seen = m_offers.load();
        WorkOnOffer(hand, ticking);
        if (!Closed()) AwaitOffer(seen, ticking);
    }
}

void SpareHands::Close() {
    m_closed = true;
    Offered();
    m_progressed.Ring();
}

int SpareHands::HandsLent() const {
    return std::popcount(m_handsLent.load());
}

}  // namespace reinforce::analysis
