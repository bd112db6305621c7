#include "reinforce/kernels/Doorbell.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace reinforce::analysis {

#ifdef _WIN32

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
                  std::atomic<uint32_t>::is_always_lock_free,
              "the system waits on the atomic word's own bytes");

void Doorbell::Nap(uint32_t heard, Clock::duration window) {
    DWORD milliseconds = INFINITE;
    if (window != Clock::duration::max()) {
        // Rounded up, so that a wait for less than a millisecond still sleeps;
        // the longest wait short of forever.
        const auto ceil = std::chrono::ceil<std::chrono::milliseconds>(window).count();
        milliseconds = static_cast<DWORD>(ceil < INFINITE - 1 ? ceil : INFINITE - 1);
    }
    WaitOnAddress(&m_rings, &heard, sizeof heard, milliseconds);
}

void Doorbell::Ring() {
    if (m_sleepers.load() == 0) return;
    m_rings.fetch_add(1);
    WakeByAddressAll(&m_rings);
}

#else

void Doorbell::Ring() {
    if (m_sleepers.load() == 0) return;
    const std::lock_guard<std::mutex> lock(m_lock);
    m_rung.notify_all();
}

#endif

}  // namespace reinforce::analysis
