#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Script.h"

class AnalysisWindow;
class AutoAnswerHost;
class Dialog;
class JsonWriter;
class ScriptedDraws;
class TabCtrl;

// What the tool sees of the running program: its tab strip, the pages behind
// it with the names `dump` gives them, its system-command handler, and the
// analysis window.
struct ProgramView {
    struct Page {
        const char* name;
        Dialog* pPage;
    };
    TabCtrl* pTabs = nullptr;
    std::vector<Page> pages;
    std::function<void(unsigned nId)> sysCommand;
    // Opens the analysis window as F2 does.
    std::function<void()> openAnalysis;
    // The analysis window, once it has been opened.
    std::function<AnalysisWindow*()> analysisWindow;
};

// Carries out script commands on the program as a user would, one at a time.
class Player {
public:
    Player(ProgramView view, ScriptedDraws& draws, AutoAnswerHost& host, std::ostream& out);

    // Runs one command and lets the program handle what it set off;
    // returns why the command could not be carried out, or nothing.
    std::string Run(const Command& command);

private:
    std::string RunOnControl(const Command& command);
    std::string RunOnAnalysis(const Command& command);
    const ProgramView::Page* VisiblePage() const;
    void Dump();
    std::string DumpAnalysis(AnalysisWindow& window);
    void WriteMessages(JsonWriter& json);
    void ProcessEvents();

    ProgramView m_view;
    ScriptedDraws& m_draws;
    AutoAnswerHost& m_host;
    std::ostream& m_out;
};
