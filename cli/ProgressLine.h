#pragma once

#include <chrono>
#include <ostream>
#include <string>

// A one-line progress indicator for a terminal: once the work has run for
// `after`, each fraction told rewrites the line in place, and the line is
// erased when the indicator goes, so the output that follows starts clean.
class ProgressLine {
public:
    ProgressLine(std::ostream& terminal, std::string label, std::chrono::milliseconds after);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine();

    // The share done, from 0 to 1.
    void Tell(double fraction);

private:
    std::ostream& m_terminal;
    std::string m_label;
    std::chrono::steady_clock::time_point m_showFrom;
    // What the line shows now; empty while nothing is shown.
    std::string m_shown;
};

// Whether standard error is a terminal, where a progress line belongs.
bool StandardErrorIsTerminal();
