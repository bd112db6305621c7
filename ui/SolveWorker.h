#pragma once

#include <QMetaObject>
#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

// An analysis tab's one worker thread: it sleeps until asked, solves the
// latest question and hands the answer to the receiver's thread, unless a
// newer question or a cancel made it unwanted. Either requests the stop of
// the question's token, which the solve reads through the library's hooks,
// so the thread soon sleeps again; the destructor stops and joins it. The
// receiver owns this, and the solve reaches nothing the receiver owns.
template <class Question, class Answer>
class SolveWorker {
public:
    // The share of the solve done, from 0 to 1, told from the worker's thread.
    using Progress = std::function<void(double)>;
    // Solves on the worker's thread; it should give up soon once `stop` is requested.
    using Solve = std::function<Answer(const Question&, const Progress&, std::stop_token)>;
    using Done = std::function<void(const Answer&)>;

    SolveWorker(QObject* pReceiver, Solve solve, Done onDone, Progress onProgress)
        : m_pReceiver(pReceiver),
          m_solve(std::move(solve)),
          m_onDone(std::move(onDone)),
          m_onProgress(std::move(onProgress)),
          m_thread([this] { Loop(); }) {}
    SolveWorker(const SolveWorker&) = delete;
    SolveWorker& operator=(const SolveWorker&) = delete;
    ~SolveWorker() {
        Drop([this] { m_bQuit = true; });
        m_thread.join();
    }

    // Cancels the question under way, if any, and asks this one.
    void Ask(Question question) {
        Drop([this, &question] {
            m_stop = std::stop_source();
            m_pending = Asked{std::move(question), m_stop.get_token()};
        });
        m_bRunning = true;
    }
    // The question under way, if any, stops and its answer is not handed over.
    void Cancel() {
        Drop([] {});
        m_bRunning = false;
    }
    bool IsRunning() const { return m_bRunning; }

private:
    struct Asked {
        Question question;
        std::stop_token stop;
    };

    // Nothing asked so far is wanted any more; then `change`, under the lock.
    // The stop is requested outside it, for it runs the solve's callbacks.
    template <class Change>
    void Drop(Change change) {
        std::stop_source dropped(std::nostopstate);
        {
            const std::lock_guard lock(m_mutex);
            dropped = std::exchange(m_stop, std::stop_source(std::nostopstate));
            m_pending.reset();
            change();
        }
        dropped.request_stop();
        m_wake.notify_one();
    }

    void Loop() {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_bQuit || m_pending; });
            if (m_bQuit) return;
            const Asked asked = std::move(*m_pending);
            m_pending.reset();
            lock.unlock();
            const Progress progress = [this, stop = asked.stop](double fraction) {
                Post(stop, [this, fraction] { m_onProgress(fraction); });
            };
            Answer answer = m_solve(asked.question, progress, asked.stop);
            Post(asked.stop, [this, answer = std::move(answer)] {
                m_bRunning = false;
                m_onDone(answer);
            });
        }
    }

    // Handed over only if still wanted when the receiver's thread comes to
    // it: the stop is requested on that thread.
    void Post(const std::stop_token& stop, std::function<void()> onReceiver) {
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            m_pReceiver,
            [stop, onReceiver = std::move(onReceiver)] {
                if (!stop.stop_requested()) onReceiver();
            },
            Qt::QueuedConnection);
    }

    QObject* m_pReceiver;
    Solve m_solve;
    Done m_onDone;
    Progress m_onProgress;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Asked> m_pending;
    // The stop of the latest question asked, pending or under way.
    std::stop_source m_stop{std::nostopstate};
    bool m_bQuit = false;
    bool m_bRunning = false;  // on the receiver's thread
    std::thread m_thread;
};
