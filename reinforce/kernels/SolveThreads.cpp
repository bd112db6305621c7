#include "reinforce/kernels/SolveThreads.h"

#include <cstdio>
#include <cstdlib>

namespace reinforce::analysis {

SolveThreads::SolveThreads() : m_owner(std::this_thread::get_id()) {}

SolveThreads::~SolveThreads() {
    Stop();
    for (std::thread& thread : m_threads) thread.join();
}

void SolveThreads::RequireOwner() const {
    if (std::this_thread::get_id() == m_owner) return;
    std::fputs("SolveThreads: used by a thread other than its owner\n", stderr);
    std::abort();
}

void SolveThreads::Lend(SpareHands& hands, int count) {
    RequireOwner();
    m_lentTo.push_back(&hands);
    for (int i = 0; i < count; ++i) Keep([&hands] { hands.Lend(); });
}

void SolveThreads::Stop() {
    RequireOwner();
    m_stopping = true;
    for (SpareHands* hands : m_lentTo) hands->Close();
}

}  // namespace reinforce::analysis
