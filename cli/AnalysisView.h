#pragma once

#include <chrono>
#include <string>

class AnalysisWindow;
class JsonWriter;

// The analysis window ("확률 분석") as a script drives it: the tabs of the
// panel in view, the fields and buttons of its current tab by their object
// names, and what `dump analysis` shows of it. Each command acts as a user
// would and returns why it cannot be carried out, or nothing.
class AnalysisView {
public:
    explicit AnalysisView(AnalysisWindow& window) : m_window(window) {}

    // The tab by its index from 0 or by the name it shows.
    std::string SelectTab(const std::string& tab);
    // Types text over what the field holds and presses Enter; for a combo box
    // that cannot be edited, picks the item that reads text.
    std::string Type(const std::string& name, const std::string& text);
    std::string Press(const std::string& name);
    // The dump's "tab", "fields" and "texts", as members of the object open.
    void Describe(JsonWriter& json) const;

private:
    AnalysisWindow& m_window;
};

// Far longer than any budget the window solves takes: a guard, not a wait.
inline constexpr std::chrono::minutes kSolveGuard{5};

// Lets the program run until no solve of the window is under way, each one's
// answer shown and the events it set off handled, or until kSolveGuard has
// passed; whether the solves ended.
bool WaitForSolves(const AnalysisWindow& window);
