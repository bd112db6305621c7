#pragma once

#include <QMetaObject>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

// Work run on a thread of its own, its result, and the progress it tells on
// the way, handed to the receiver's thread unless a newer run or a cancel made
// them unwanted. Nothing ever waits for the thread: an unwanted run is asked
// to stop through its stop token and left to end by itself, so a window
// closing or a program quitting does not linger behind a long solve. The work must therefore reach
// nothing the receiver owns, and the receiver owns this.
template <class Result>
class DetachedRun {
public:
    // The share of the work done, from 0 to 1, told from the work's thread.
    using Progress = std::function<void(double)>;
    using Work = std::function<Result(std::stop_token, const Progress&)>;

    DetachedRun(QObject* pReceiver, std::function<void(Result)> onDone, Progress onProgress = {})
        : m_pReceiver(pReceiver),
          m_onDone(std::move(onDone)),
          m_onProgress(std::move(onProgress)) {}
    DetachedRun(const DetachedRun&) = delete;
    DetachedRun& operator=(const DetachedRun&) = delete;
    // Before the receiver goes: a run still under way can no longer reach it.
    ~DetachedRun() { Cancel(); }

    // Cancels the run under way, if any, and starts this one.
    void Start(Work work) {
        Cancel();
        auto pRun = std::make_shared<Run>();
        m_pRun = pRun;
        const uint64_t serial = ++m_serial;
        std::thread([this, pReceiver = m_pReceiver, pRun, serial, work = std::move(work)] {
            // Once posted, a figure is dropped with the receiver if that goes first.
            const auto post = [&](auto onReceiver) {
                const std::lock_guard lock(pRun->mutex);
                if (!pRun->stop.stop_requested())
                    QMetaObject::invokeMethod(pReceiver, std::move(onReceiver),
                                              Qt::QueuedConnection);
            };
            const Progress progress = [&](double fraction) {
                post([this, serial, fraction] {
                    if (serial == m_serial && m_onProgress) m_onProgress(fraction);
                });
            };
            Result result = work(pRun->stop.get_token(), progress);
            post([this, serial, result = std::move(result)] {
                if (serial != m_serial) return;
                m_pRun.reset();
                m_onDone(result);
            });
        }).detach();
    }

    // The run under way, if any, is asked to stop and its result will not be handed over.
    void Cancel() {
        if (!m_pRun) return;
        {
            const std::lock_guard lock(m_pRun->mutex);
            m_pRun->stop.request_stop();
        }
        m_pRun.reset();
        ++m_serial;
    }

    bool IsRunning() const { return m_pRun != nullptr; }

private:
    // What a run's thread shares with its owner; the lock keeps a result from
    // being posted while the owner cancels.
    struct Run {
        std::mutex mutex;
        std::stop_source stop;
    };

    QObject* m_pReceiver;
    std::function<void(Result)> m_onDone;
    Progress m_onProgress;
    std::shared_ptr<Run> m_pRun;
    // Tells a posted result of an earlier run from the current one's.
    uint64_t m_serial = 0;
};
