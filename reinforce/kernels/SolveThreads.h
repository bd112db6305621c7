#pragma once

#include <atomic>
#include <future>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "reinforce/kernels/SpareHands.h"

namespace reinforce::analysis {

// The threads of one solve, owned by the thread that makes this: it starts
// them, lends them to the work of another (SpareHands), stops them and joins
// them, at the latest when this goes.
//
// The rules that keep it safe:
// - One owner: only the thread that made this starts, lends, stops or
//   destroys it (checked: another aborts the program). Its threads' work reads
//   Stopping() and may start nothing here itself.
// - The owner declares this after everything its threads use, so that it is
//   destroyed first: its threads are stopped and joined while what they read
//   is still there, however the owner's work ends (an exception too).
// - A thread's work ends by itself once Stopping() is set; lent threads end
//   when their hands close, which Stop does for every hands they were lent to.
// - Results and exceptions come back through the futures Start returns; a
//   future this outlives may be read, one it does not may not.
class SolveThreads {
public:
    SolveThreads();
    ~SolveThreads();
    SolveThreads(const SolveThreads&) = delete;
    SolveThreads& operator=(const SolveThreads&) = delete;

    // Runs work() in a thread of its own.
    template <class Work>
    std::future<std::invoke_result_t<Work&>> Start(Work work) {
        std::packaged_task<std::invoke_result_t<Work&>()> task(std::move(work));
        std::future<std::invoke_result_t<Work&>> result = task.get_future();
        Keep([task = std::move(task)]() mutable { task(); });
        return result;
    }

    // Lends `count` threads to `hands` until they close.
    void Lend(SpareHands& hands, int count);

    // Tells the threads' work to end, and closes the hands they were lent to.
    void Stop();
    const std::atomic<bool>& Stopping() const { return m_stopping; }

private:
    template <class Run>
    void Keep(Run run) {
        RequireOwner();
        m_threads.emplace_back(std::move(run));
    }
    void RequireOwner() const;

    const std::thread::id m_owner;
    std::atomic<bool> m_stopping{false};
    std::vector<SpareHands*> m_lentTo;
    std::vector<std::thread> m_threads;
};

}  // namespace reinforce::analysis
