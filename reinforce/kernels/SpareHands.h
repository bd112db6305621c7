#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

namespace reinforce::analysis {

// A thread with nothing left to do lends itself to one that still has work
// cut into independent pieces: the owner shares each batch of pieces (Share),
// and until each lender's wait is over (Lend) they all take pieces from it,
// one at a time, so that none waits while another has several left: the
// owner from the first piece on, the lent threads from the last back, so that
// batch after batch of like pieces the owner mostly takes the pieces it took
// before, and finds their memory in its own cache. A batch may be shared while
// no thread is lent: the owner then runs it alone.
class SpareHands {
public:
    // The owner and the threads lent at the most at once.
    static constexpr int kMostHands = 8;

    // The cores this process may run on.
    static int Cores();

    // Runs task(i, hand) for every i below count, hand 0 on this thread and
    // from 1 to kMostHands - 1 on the lent ones, each its own, and returns
    // once every piece has run; then throws what the first piece to throw
    // threw, if any. One owner.
    void Share(std::size_t count, const std::function<void(std::size_t, int)>& task);

    // Takes pieces of what is shared until `over` says so, asked between
    // pieces, and calls `tick` while waiting for them every 50 milliseconds
    // (it may throw, and so end the lending). A thread past the most lends
    // nothing and returns at once.
    void Lend(const std::function<bool()>& over, const std::function<void()>& tick);

private:
    // The batch on offer: its number and the pieces not yet taken, [front,
    // back), in one word, so that a piece is taken only from the batch it
    // belongs to.
    static constexpr int kPieceBits = 20;
    static constexpr uint64_t kPieceMask = (uint64_t{1} << kPieceBits) - 1;
    // Takes and runs one piece of the batch on offer; false when none is left.
    bool RunOne(int hand);

    std::atomic<uint64_t> m_offer{0};
    std::atomic<std::size_t> m_done{0};
    std::atomic<unsigned> m_handsLent{0};  // the lent threads' hands, a bit each
    const std::function<void(std::size_t, int)>* m_task = nullptr;
    std::mutex m_failed;  // guards m_failure
    std::exception_ptr m_failure;
    uint64_t m_batch = 0;  // the owner's count of batches offered
};

}  // namespace reinforce::analysis
