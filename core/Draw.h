#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Every roll of the simulators goes through Draw(), so that tests and the
// terminal tool can stand a scripted source in for the process-wide engine.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual int64_t Draw(int64_t lo, int64_t hi) = 0;
};

// Draws from the installed source, or with DrawUniform on g_rngEngine when none is.
int64_t Draw(int64_t lo, int64_t hi);

// Installs a source (nullptr: the engine again) and returns the previous one.
DrawSource* SetDrawSource(DrawSource* source);

// How many draws have been made since the process started, whatever the source.
uint64_t DrawCount();

// Results queued ahead of time, handed out in order; the engine takes over
// once the queue is empty. A queued value outside the caller's range is not
// handed out: it is reported through Error() and the engine draws instead.
class ScriptedDraws : public DrawSource {
public:
    void Push(int64_t value) { m_queue.push_back(value); }
    std::size_t Pending() const { return m_queue.size(); }
    const std::string& Error() const { return m_strError; }
    void ClearError() { m_strError.clear(); }

    int64_t Draw(int64_t lo, int64_t hi) override;

private:
    std::deque<int64_t> m_queue;
    std::string m_strError;
};

// Installs a source for the lifetime of the guard.
class ScopedDrawSource {
public:
    explicit ScopedDrawSource(DrawSource& source) : m_pPrevious(SetDrawSource(&source)) {}
    ~ScopedDrawSource() { SetDrawSource(m_pPrevious); }
    ScopedDrawSource(const ScopedDrawSource&) = delete;
    ScopedDrawSource& operator=(const ScopedDrawSource&) = delete;

private:
    DrawSource* m_pPrevious;
};
