#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/SetSolve.h"

// The set tab's one worker thread: it sleeps until asked, solves the latest
// question and hands the solution to the receiver's thread, unless a newer
// question or a cancel made it unwanted. A cancel reaches the library through
// its hooks, which it checks often, so the thread soon sleeps again; the
// destructor stops and joins it. The receiver owns this.
class SetWorker {
public:
    using Done = std::function<void(const SetSolution&)>;
    using Progress = std::function<void(double)>;

    SetWorker(QObject* pReceiver, SetSolver solver, Done onDone, Progress onProgress);
    SetWorker(const SetWorker&) = delete;
    SetWorker& operator=(const SetWorker&) = delete;
    ~SetWorker();

    // Cancels the question under way, if any, and asks this one.
    void Ask(const reinforce::set::SetRequest& request);
    // The question under way, if any, stops and its solution is not handed over.
    void Cancel();
    bool IsRunning() const { return m_bRunning; }

private:
    void Loop();
    void Post(uint64_t serial, std::function<void()> onReceiver);

    QObject* m_pReceiver;
    SetSolver m_solver;
    Done m_onDone;
    Progress m_onProgress;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<reinforce::set::SetRequest> m_pending;
    uint64_t m_pendingSerial = 0;
    bool m_bQuit = false;
    // The serial of the one question still wanted; 0 for none.
    std::atomic<uint64_t> m_wanted = 0;
    uint64_t m_serial = 0;
    bool m_bRunning = false;  // on the receiver's thread
    std::thread m_thread;
};
