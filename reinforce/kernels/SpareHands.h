#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace reinforce::analysis {

// A thread with nothing left to do lends itself to one that still has work
// cut into independent pieces: the owner shares each batch of pieces (Share),
// and until the owner closes the hands (Close) the lent threads take pieces
// from it with the owner, one at a time, so that none waits while another has
// several left: the owner from the first piece on, the lent threads from the
// last back, so that batch after batch of like pieces the owner mostly takes
// the pieces it took before, and finds their memory in its own cache. A batch
// may be shared while no thread is lent: the owner then runs it alone.
//
// A lent thread with nothing on offer, and the owner waiting for the pieces
// the lent ones still run, watch for a few microseconds (batches follow one
// another about that closely) and then sleep until they are woken.
//
// The rules that keep it safe:
// - One owner: the first thread to share is the only one that ever shares
//   (checked: another aborts the program). Close may come from any thread.
// - The owner waits in Share until every piece of its batch has run, so the
//   task a lent thread runs outlives its run.
// - A batch and the pieces not yet taken are one word (m_offer), so a piece
//   is taken only from the batch it belongs to.
// - Whoever sleeps counts itself (m_sleepers, m_ownerSleeping) under m_sleep
//   before it looks once more for what it waits for; whoever makes that true
//   publishes it first and then looks at the count, both in one total order,
//   so at least one of the two sees the other: none sleeps through its wake.
// - m_sleep guards m_failure besides the sleeps; nothing else is locked, and
//   no task runs under it.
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
    // The batch on offer: its number and the pieces not yet taken, [front,
    // back), in one word.
    static constexpr int kPieceBits = 20;
    static constexpr uint64_t kPieceMask = (uint64_t{1} << kPieceBits) - 1;

    void RequireOwner();
    void RunAlone(std::size_t count, const std::function<void(std::size_t, int)>& task);
    // Takes and runs one piece of the batch on offer; false when none is left.
    bool RunOne(int hand);
    bool Offered() const;
    bool Closed() const { return m_closed.load(); }
    int TakeHand();
    // A lent thread's wait for a batch or the close, ticking on the way;
    // false once closed.
    bool AwaitWork(const std::function<void()>& tick,
                   std::chrono::steady_clock::time_point& ticked);
    void AwaitPieces(std::size_t count);

    std::atomic<uint64_t> m_offer{0};
    std::atomic<std::size_t> m_done{0};
    std::atomic<unsigned> m_handsLent{0};  // the lent threads' hands, a bit each
    std::atomic<bool> m_closed{false};
    std::atomic<int> m_sleepers{0};
    std::atomic<bool> m_ownerSleeping{false};
    std::atomic<std::thread::id> m_owner{};
    const std::function<void(std::size_t, int)>* m_task = nullptr;
    std::mutex m_sleep;
    std::condition_variable m_offered;   // a batch, or the close
    std::condition_variable m_finished;  // the batch's last piece
    std::exception_ptr m_failure;
    uint64_t m_batch = 0;  // the owner's count of batches offered
};

}  // namespace reinforce::analysis
