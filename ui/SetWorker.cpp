#include "ui/SetWorker.h"

#include <QMetaObject>
#include <utility>

using reinforce::set::SetHooks;
using reinforce::set::SetRequest;

SetWorker::SetWorker(QObject* pReceiver, SetSolver solver, Done onDone, Progress onProgress)
    : m_pReceiver(pReceiver),
      m_solver(std::move(solver)),
      m_onDone(std::move(onDone)),
      m_onProgress(std::move(onProgress)),
      m_thread([this] { Loop(); }) {}

SetWorker::~SetWorker() {
    {
        const std::lock_guard lock(m_mutex);
        m_bQuit = true;
        m_wanted = 0;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SetWorker::Ask(const SetRequest& request) {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = request;
        m_pendingSerial = ++m_serial;
        m_wanted = m_serial;
    }
    m_bRunning = true;
    m_wake.notify_one();
}

void SetWorker::Cancel() {
    {
        const std::lock_guard lock(m_mutex);
        m_pending.reset();
        m_wanted = 0;
    }
    m_bRunning = false;
}

void SetWorker::Loop() {
    for (;;) {
        SetRequest request;
        uint64_t serial = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_bQuit || m_pending; });
            if (m_bQuit) return;
            request = std::move(*m_pending);
            m_pending.reset();
            serial = m_pendingSerial;
        }
        SetHooks hooks;
        hooks.cancelled = [this, serial] { return m_wanted != serial; };
        hooks.progress = [this, serial](double fraction) {
            Post(serial, [this, fraction] { m_onProgress(fraction); });
        };
        SetSolution solution = m_solver(request, hooks);
        Post(serial, [this, solution = std::move(solution)] {
            m_bRunning = false;
            m_onDone(solution);
        });
    }
}

// Handed over only if still wanted when the receiver's thread comes to it.
void SetWorker::Post(uint64_t serial, std::function<void()> onReceiver) {
    if (m_wanted != serial) return;
    QMetaObject::invokeMethod(
        m_pReceiver,
        [this, serial, onReceiver = std::move(onReceiver)] {
            if (m_wanted == serial) onReceiver();
        },
        Qt::QueuedConnection);
}
