#pragma once

#include <atomic>
#include <thread>

#include "reinforce/kernels/SpareHands.h"

// A thread lent to `hands` from construction, once it has begun to take
// pieces, until destruction.
class LentThread {
public:
    explicit LentThread(reinforce::analysis::SpareHands& hands)
        : m_thread([this, &hands] {
              hands.Lend(
                  [this] {
                      m_lending = true;
                      return m_over.load();
                  },
                  [] {});
          }) {
        while (!m_lending) std::this_thread::yield();
    }
    ~LentThread() {
        m_over = true;
        m_thread.join();
    }
    LentThread(const LentThread&) = delete;
    LentThread& operator=(const LentThread&) = delete;

private:
    std::atomic<bool> m_lending = false;
    std::atomic<bool> m_over = false;
    std::thread m_thread;
};
