#pragma once

#include <condition_variable>
#include <mutex>

// A gate a test's solve waits at until the test opens it, or until the solve
// is told to stop; it counts the solves that came and went.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool bOpen = false;
    int entered = 0;
    int left = 0;
    bool bStopSeen = false;

    void Open() {
        const std::lock_guard lock(mutex);
        bOpen = true;
        changed.notify_all();
    }
    void Close() {
        const std::lock_guard lock(mutex);
        bOpen = false;
    }
    int Entered() {
        const std::lock_guard lock(mutex);
        return entered;
    }
    int Left() {
        const std::lock_guard lock(mutex);
        return left;
    }
    bool StopSeen() {
        const std::lock_guard lock(mutex);
        return bStopSeen;
    }
};
