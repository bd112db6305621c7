#pragma once

#include <algorithm>
#include <utility>

#include "reinforce/budget/Budget.h"

namespace reinforce::analysis {

// Shares one question's progress among the solves that answer it, each in
// proportion to the work it is planned to take, so the fraction told rises
// from 0 to 1 over the whole answer rather than starting again per solve.
class ProgressShares {
public:
    ProgressShares(SolveHooks hooks, double whole) : m_hooks(std::move(hooks)), m_whole(whole) {}

    // The hooks for the next solve, planned to take `work` of the whole.
    SolveHooks Next(double work) {
        SolveHooks part{nullptr, m_hooks.cancelled};
        if (m_hooks.progress && m_whole > 0.0)
            part.progress = [progress = m_hooks.progress, from = m_done / m_whole,
                             share = work / m_whole](double fraction) {
                progress(std::min(from + fraction * share, 1.0));
            };
        m_done += work;
        return part;
    }

    // Work planned that the answer turned out not to need.
    void Skip(double work) {
        m_done += work;
        if (m_hooks.progress && m_whole > 0.0) m_hooks.progress(std::min(m_done / m_whole, 1.0));
    }

private:
    SolveHooks m_hooks;
    double m_whole;
    double m_done = 0.0;
};

}  // namespace reinforce::analysis
