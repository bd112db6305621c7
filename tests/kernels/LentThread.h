#pragma once

#include <thread>

#include "reinforce/kernels/SolveThreads.h"
#include "reinforce/kernels/SpareHands.h"

// Threads lent to `hands` from construction, once each has taken its hand,
// until destruction, which closes the hands.
class LentThreads {
public:
    LentThreads(reinforce::analysis::SpareHands& hands, int count) {
        m_threads.Lend(hands, count);
        while (hands.HandsLent() < count) std::this_thread::yield();
    }

private:
    reinforce::analysis::SolveThreads m_threads;
};
