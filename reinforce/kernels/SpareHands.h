#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "reinforce/kernels/Doorbell.h"

namespace reinforce::analysis {

// A thread with nothing left to do lends itself to one that still has work
// cut into independent pieces: the owner shares each batch of pieces (Share),
// and until the hands are closed (Close) the lent threads take pieces from it
// with the owner, one at a time, so that none waits while another has several
// left. Each batch is cut into a lane of pieces for each hand, in the order
// of the hands: each takes its own lane's pieces first (the owner from the
// front, a lent hand from the back), then the others' from their other end,
// so that batch after batch of like pieces each hand mostly takes the pieces
// it took before, and finds their memory in its own cache. A batch may be
// shared while no thread is lent: the owner then runs it alone.
//
// A lent thread with nothing on offer, and the owner waiting for the pieces
// the lent ones still run, watch for a moment (batches follow one another
// more closely) and then sleep until they are woken.
//
// The rules that keep it safe:
// - One owner: the first thread to share is the only one that ever shares
//   (checked: another aborts the program). Close may come from any thread.
// - The owner waits in Share until every piece of its batch has run, so the
//   task a lent thread runs outlives its run.
// - A lane's batch and its pieces not yet taken are one word (Lane::offer),
//   so a piece is taken only from the batch it belongs to; the owner cuts the
//   lanes before it publishes the batch (m_published), and a hand takes only
//   from lanes of the batch it read there.
// - Whoever sleeps does so at a doorbell (m_offered, m_finished), and
//   whoever makes true what it waits for publishes it first and then rings
//   (see Doorbell): none sleeps through its wake.
// - m_failureLock guards m_failure; nothing else is locked, and no task
//   runs under a lock.
class SpareHands {
public:
    // The owner and the threads lent at the most at once.
    static constexpr int kMostHands = 8;

    // The cores this process may run on.
    static int Cores();

    // Runs task(i, hand) for every i below count, hand 0 on this thread and
    // from 1 to kMostHands - 1 on the lent ones, each its own, and returns
    // once every piece has run; then throws what the first piece to throw
    // threw, if any. The owner's alone.
    void Share(std::size_t count, const std::function<void(std::size_t, int)>& task);

    // Takes pieces of what is shared until the hands are closed, and calls
    // `tick` (when given) every 50 milliseconds or so while waiting for them;
    // it may throw, and so end the lending. A thread past the most, or one
    // that comes once the hands are closed, lends nothing and returns at once.
    void Lend(const std::function<void()>& tick = {});

    // Ends every lending, now and to come; the owner may still share, alone.
    void Close();

    // The threads lent now.
    int HandsLent() const;

private:
    // A lane of the batch on offer: the batch's number and the pieces not yet
    // taken, [front, back), in one word.
    static constexpr int kPieceBits = 20;
    static constexpr uint64_t kPieceMask = (uint64_t{1} << kPieceBits) - 1;
    static constexpr uint64_t kBatchMask = (uint64_t{1} << (64 - 2 * kPieceBits)) - 1;
    static constexpr uint64_t kHandBits = (uint64_t{1} << kMostHands) - 1;
    struct alignas(64) Lane {
        std::atomic<uint64_t> offer{0};
    };

    void RequireOwner();
    void RunAlone(std::size_t count, const std::function<void(std::size_t, int)>& task);
    // Takes and runs one piece of the batch on offer, from its own lane or
    // else from another's; false when none is left.
    bool RunOne(int hand);
    bool TakeFrom(int lane, uint64_t batch, bool fromFront, int hand);
    static int OwnLane(int hand, uint64_t published);
    bool Offered() const;
    bool Closed() const { return m_closed.load(); }
    int TakeHand();
    // A lent thread's wait for a batch or the close, ticking on the way;
    // false once closed.
    bool AwaitWork(const std::function<void()>& tick,
                   std::chrono::steady_clock::time_point& ticked);
    void AwaitPieces(std::size_t count);

    Lane m_lanes[kMostHands];
    // The batch on offer's number and the hands lent when it was cut, a bit
    // each: its lanes are the owner's and one for each.
    std::atomic<uint64_t> m_published{0};
    std::atomic<std::size_t> m_done{0};
    std::atomic<unsigned> m_handsLent{0};  // the lent threads' hands, a bit each
    std::atomic<bool> m_closed{false};
    std::atomic<std::thread::id> m_owner{};
    const std::function<void(std::size_t, int)>* m_task = nullptr;
    Doorbell m_offered;   // a batch, or the close
    Doorbell m_finished;  // the batch's last piece
    std::mutex m_failureLock;
    std::exception_ptr m_failure;
    uint64_t m_batch = 0;  // the owner's count of batches offered
};

}  // namespace reinforce::analysis
