/*
 * Redraws a progress bar on one terminal line by returning to the line's start and writing over
 * it. Tell writes nothing until the delay counted from construction has passed, nor when the text
 * would stay the same. The text last written is kept in m_shown, which tells the next Tell and the
 * destructor how much to blank out.
 */
#include "cli/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kBarWidth = 20;

std::string LineFor(const std::string& label, double fraction) {
    const double done = std::clamp(fraction, 0.0, 1.0);
    // Rounding down keeps the full bar for finished work: 0.999 gives 19 of 20 marks and 99%.
    const auto filled = static_cast<int>(std::floor(done * kBarWidth));
    return label + " [" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " +
           std::to_string(static_cast<int>(std::floor(done * 100.0))) + "%";
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& terminal, std::string label,
                           std::chrono::milliseconds after)
    : m_terminal(terminal),
      m_label(std::move(label)),
      m_showFrom(std::chrono::steady_clock::now() + after) {}

ProgressLine::~ProgressLine() {
    if (m_shown.empty()) return;
    m_terminal << '\r' << std::string(m_shown.size(), ' ') << '\r' << std::flush;
}

void ProgressLine::Tell(double fraction) {
    if (std::chrono::steady_clock::now() < m_showFrom) return;
    std::string line = LineFor(m_label, fraction);
    if (line == m_shown) return;
    // Blanks cover what a longer line before left.
    const std::size_t tail = m_shown.size() > line.size() ? m_shown.size() - line.size() : 0;
    m_terminal << '\r' << line << std::string(tail, ' ') << std::flush;
    m_shown = std::move(line);
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}
