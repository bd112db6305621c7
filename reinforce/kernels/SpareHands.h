#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "reinforce/kernels/Doorbell.h"

namespace reinforce::analysis {

// A thread with nothing left to do lends itself to one that still has work
// cut into pieces: lanes of stages, each lane's stages run in order, and a
// stage run once the lanes it reads have run far enough (Run). Until the
// hands are closed (Close) the lent threads take pieces with the owner. Each
// hand has lanes of its own, a run of them of about equal weight, and takes
// their pieces first, so that stage after stage it finds their memory in its
// own cache and waits only for the lanes it reads, not for every hand; it
// takes one of another's once none of its own could run for a moment. Work
// worth fewer hands than are lent (Lanes::mostHands) is shared among the
// first that many, and the others take none of it; hands that close in the
// middle of a run leave their lanes to the owner. Work may be run while no
// thread is lent: the owner then runs it alone, group by group and stage by
// stage, until one is.
//
// A hand with nothing it can run looks again for a moment and then sleeps
// until a piece is done, more work comes or the hands close.
//
// The rules that keep it safe:
// - One owner: the first thread to run work is the only one that ever does
//   (checked: another aborts the program). Close may come from any thread.
// - The owner waits in Run until every piece has run and every lent hand has
//   stopped looking at the work (m_inside), so the work, on its stack,
//   outlives every read of it.
// - A piece is taken by a compare-and-swap on its lane's count of stages
//   taken, once the lane's count of stages done shows its stage before it
//   has run; a lane's count of stages done is stored once its stage has run,
//   and read before what the stage wrote (release and acquire).
// - Whoever sleeps does so at a doorbell (m_offered between works,
//   m_progressed within one), and whoever offers work, runs a piece or
//   closes publishes it first and then rings (see Doorbell): none sleeps
//   through its wake.
// - The first failure is kept under a lock; nothing else is locked, and no
//   piece runs under a lock.
class SpareHands {
public:
    // The owner and the threads lent at the most at once.
    static constexpr int kMostHands = 8;

    // Lane `lane` having run `stages` more stages than the one that waits
    // for it: 1 for the same stage, 0 for the one before, -2 for the one
    // three stages before. Where `needs` is given, it having run needs[s]
    // stages before stage s (the last for any stage past them), whatever the
    // pace of each.
    struct After {
        After(std::size_t other, std::ptrdiff_t ahead) : lane(other), stages(ahead) {}
        After(std::size_t other, std::vector<std::size_t> stagesRun)
            : lane(other), needs(std::move(stagesRun)) {}

        std::size_t lane = 0;
        std::ptrdiff_t stages = 0;
        std::vector<std::size_t> needs;
    };

    // Lane l's stage s waits for each of after[l]. So that some piece can
    // always run (checked): within a group, a lane waits at the most for the
    // same stage of a lane before it, and for the stage before of a lane
    // after it; by `needs`, only for lanes of an earlier group. weights[l]
    // is a stage of l's share of the work, by which each hand is given its
    // own lanes.
    struct Lanes {
        std::vector<std::vector<After>> after;  // by lane
        std::vector<double> weights;            // by lane
        // By lane, from 0 up, each group's lanes one after the other; none: one group.
        std::vector<std::size_t> groups;
        // The most hands worth sharing it among: more would spend more on
        // each other's memory than they save.
        std::size_t mostHands = kMostHands;
    };

    // Runs one piece: a lane's stage, by hand 0 (this thread) or one of the
    // lent ones, from 1 to kMostHands - 1.
    using Piece = std::function<void(std::size_t lane, std::size_t stage, int hand)>;

    // The cores this process may run on.
    static int Cores();

    // Runs piece(l, s, hand) for every lane l and every stage s below
    // `stages` as `lanes` allows, and returns once every piece has run; then
    // throws what the first piece to throw threw, if any. The owner's alone.
    // Run alone, it runs group after group, each stage after stage.
    void Run(const Lanes& lanes, std::size_t stages, const Piece& piece);

    // Takes pieces of the work run until the hands are closed, and calls
    // `tick` (when given) every 50 milliseconds or so while waiting for them;
    // it may throw, and so end the lending. A thread past the most, or one
    // that comes once the hands are closed, lends nothing and returns at once.
    void Lend(const std::function<void()>& tick = {});

    // Ends every lending, now and to come; the owner may still run work, alone.
    void Close();

    // The threads lent now.
    int HandsLent() const;

private:
    struct Work;
    using Clock = std::chrono::steady_clock;
    // A lent thread's tick and when it last ticked: it ticks every
    // kTickEvery or so, running pieces or waiting.
    struct Ticking {
        const std::function<void()>& tick;
        Clock::time_point ticked;
        void Tick();
        void TickIfDue();
    };

    void RequireOwner();
    static void RequireFlowing(const Lanes& lanes);
    // The stages each lane has run.
    using Begun = std::vector<std::size_t>;
    template <class Alone>
    static Begun RunAlone(const Lanes& lanes, std::size_t stages, const Piece& piece,
                          std::exception_ptr& failure, const Alone& alone);
    // Takes and runs the piece a lane may run now, if any.
    bool TakeLane(Work& work, std::size_t lane, int hand);
    bool TakeAny(Work& work, std::size_t first, std::size_t last, int hand);
    bool TakeOwn(Work& work, std::size_t first, std::size_t last, int hand);
    // Runs pieces of the work, its own lanes' first, until none is left to
    // take (or, for a lent hand, the hands close), waiting for them meanwhile.
    void WorkOn(Work& work, int hand, Ticking* ticking);
    // A lent hand's wait for a share of work cut before it came; false if
    // there is no room for another, or the work is over or the hands closed.
    bool Join(Work& work, int hand, Ticking& ticking);
    template <class Ready>
    void Sleep(const Ready& ready, Ticking* ticking);
    void Offered();
    // A lent hand's pieces of the work on offer, if any.
    void WorkOnOffer(int hand, Ticking& ticking);
    // A lent hand's wait for work past the offer `seen`, or the close.
    void AwaitOffer(uint64_t seen, Ticking& ticking);
    bool Closed() const { return m_closed.load(); }
    int TakeHand();

    std::atomic<Work*> m_work{nullptr};
    std::atomic<int> m_inside{0};          // lent hands looking at m_work
    std::atomic<uint64_t> m_offers{0};     // works offered, and the close
    std::atomic<unsigned> m_handsLent{0};  // the lent threads' hands, a bit each
    std::atomic<bool> m_closed{false};
    std::atomic<std::thread::id> m_owner{};
    Doorbell m_offered;     // work offered, or the close
    Doorbell m_progressed;  // a piece done, or the close
};

}  // namespace reinforce::analysis
