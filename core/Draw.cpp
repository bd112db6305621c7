/*
 * Sends each roll to the installed source, or to DrawUniform without one, and counts it.
 */
#include "core/Draw.h"

#include "core/DrawUniform.h"

namespace {
DrawSource* g_pDrawSource = nullptr;
uint64_t g_nDrawCount = 0;
}  // namespace

int64_t Draw(int64_t lo, int64_t hi) {
    // Counted before the source is chosen, so scripted and engine rolls each add one.
    ++g_nDrawCount;
    return g_pDrawSource ? g_pDrawSource->Draw(lo, hi) : DrawUniform(lo, hi);
}

DrawSource* SetDrawSource(DrawSource* source) {
    DrawSource* previous = g_pDrawSource;
    g_pDrawSource = source;
    return previous;
}

uint64_t DrawCount() {
    return g_nDrawCount;
}

int64_t ScriptedDraws::Draw(int64_t lo, int64_t hi) {
    if (m_queue.empty()) return DrawUniform(lo, hi);
    const int64_t value = m_queue.front();
    m_queue.pop_front();
    if (value < lo || value > hi) {
        // The rejected value has already left the queue; only the first error is kept until
        // ClearError().
        if (m_strError.empty())
            m_strError = "queued draw " + std::to_string(value) + " is outside " +
                         std::to_string(lo) + ".." + std::to_string(hi);
        return DrawUniform(lo, hi);
    }
    return value;
}
