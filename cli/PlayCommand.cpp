#include "cli/PlayCommand.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/AnalysisView.h"
#include "cli/Options.h"
#include "cli/Player.h"
#include "core/Draw.h"
#include "core/OsSeed.h"
#include "dialog/DialogHost.h"
#include "input/DigitGroups.h"
#include "input/Echo.h"
#include "input/InputFile.h"
#include "input/WholeNumber.h"
#include "ui/AnalysisWindow.h"
#include "ui/BudgetPanel.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ReinforceAnalysisPanel.h"
#include "ui/SetPanel.h"

namespace {

// Room around the set tab's contents in its screenshot: the window's tab frame and margins.
constexpr int kSetShotMargin = 48;

// The program as the tool runs it: offscreen, seeded, its main window up,
// every message box and modal dialog answered with OK at once.
class Session {
public:
    // The window is built in the body, after the members, because a QWidget needs a living
    // QApplication and the draw source and automatic answers should be in place before any page
    // code runs.
    Session() : m_app(m_nArgc, m_argv) {
        // Captions are those the desktop program shows, not this tool's name.
        QCoreApplication::setApplicationName("Velmora_Simulator");
        m_pWindow = std::make_unique<CVelmoraSimulatorDlg>();
        m_pWindow->Create(nullptr);
        m_pWindow->show();
        // A script is never painted: dump reads the controls, and a shot
        // renders the window once at the end. Painting the whole window
        // after every command was nearly all of a play's time.
        m_pWindow->setUpdatesEnabled(false);
    }

    ProgramView View() {
        ProgramView view;
        view.pTabs = &m_pWindow->Tabs();
        view.pages = {{"reinforce", m_pWindow->ReinforcePage()}, {"stone", m_pWindow->StonePage()}};
        view.sysCommand = [this](unsigned nId) { m_pWindow->OnSysCommand(nId, 0); };
        view.openAnalysis = [this] { m_pWindow->OnAnalysisWindow(); };
        view.analysisWindow = [this] { return m_pWindow->GetAnalysisWindow(); };
        return view;
    }

    // Runs the script; 0, or 2 at the first line that cannot be carried out.
    int Run(std::istream& in, const std::string& command, const std::string& name) {
        Player player(View(), m_draws, m_host, std::cout);
        std::string line;
        for (int nLine = 1; std::getline(in, line); ++nLine) {
            const ParsedLine parsed = ParseLine(line);
            std::string error = parsed.error;
            if (error.empty() && parsed.command) error = player.Run(*parsed.command);
            if (!error.empty()) {
                std::cerr << "velmora " << command << ": " << EchoPath(name) << ":" << nLine << ": "
                          << error << ": " << Echo(line) << "\n";
                return 2;
            }
        }
        return 0;
    }

    // The main window as it now stands, painted.
    CVelmoraSimulatorDlg& PaintedWindow() {
        // Updates were switched off in the constructor; they come back on here, before the window
        // is rendered. Calling this more than once does no harm.
        m_pWindow->setUpdatesEnabled(true);
        return *m_pWindow;
    }

private:
    // Runs as the initializer of m_argv, which is declared before m_app: the platform variable and
    // the message handler must be set before QApplication is constructed, since it picks its
    // platform plugin then.
    static char* Offscreen() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error is for the script's errors; Qt's notes about the
        // offscreen session (no runtime directory and the like) are noise.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug, info and warning messages are dropped. After a fatal one Qt still aborts when
            // the handler returns.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::cerr << text.toStdString() << "\n";
        });
        // Static and writable, because argv takes a char* that has to stay valid for as long as
        // the application lives.
        static char name[] = "velmora";
        return name;
    }

    // QApplication keeps a reference to this count and uses the argv array throughout its life, so
    // both are members declared ahead of it.
    int m_nArgc = 1;
    char* m_argv[2] = {Offscreen(), nullptr};
    QApplication m_app;
    ScriptedDraws m_draws;
    // Declared after m_draws so that it is destroyed first, while the source it refers to still
    // exists.
    ScopedDrawSource m_drawGuard{m_draws};
    ScopedAutoAnswer m_host;
    // Last in the list, hence first to be destroyed: the window goes while the application, the
    // draws and the automatic answers are still there.
    std::unique_ptr<CVelmoraSimulatorDlg> m_pWindow;
};

bool SeedFromOs() {
    if (SeedEngineFromOs()) return true;
    std::cerr << "velmora: the operating system could not supply a random seed\n";
    return false;
}

// A script from FILE, or standard input for - .
struct ScriptInput {
    // The default makes an absent FILE and an explicit - the same case; LooksLikeOption lets a
    // lone - through as an operand.
    std::string name = "-";
    std::ifstream file;

    // Why it cannot be read, or nothing.
    std::string Open() { return name == "-" ? std::string() : OpenInputFile(name, file); }
    std::istream& Stream() { return name == "-" ? std::cin : file; }
    // The :: is needed because this member hides the free function of the same name.
    std::string ReadError() const { return name == "-" ? std::string() : ::ReadError(name, file); }
};

// Runs the script in the session; the exit status.
int RunScript(Session& session, ScriptInput& script, const std::string& command) {
    if (const int status = session.Run(script.Stream(), command, script.name); status != 0)
        return status;
    // std::getline stops alike at the end of the file and at a failed read, so the stream is
    // checked once the loop is over; otherwise a script cut short would pass as complete.
    if (const std::string problem = script.ReadError(); !problem.empty()) {
        std::cerr << "velmora " << command << ": " << problem << "\n";
        return 2;
    }
    return 0;
}

// For mistakes in how the command was called. It returns 2 so that callers can report and leave in
// one statement.
int Refuse(const std::string& command, const std::string& problem) {
    std::cerr << "velmora " << command << ": " << problem << "; see velmora " << command
              << " --help\n";
    return 2;
}

// play has no options of its own.
struct PlayArgs {};

struct ShotArgs {
    bool analysis = false;
    std::optional<int64_t> budget;
    bool set = false;
};

const Option<ShotArgs> kShotOptions[] = {
    {"--analysis", false, false,
     [](std::string_view, ShotArgs& args) -> std::string {
         args.analysis = true;
         return {};
     }},
    {"--budget", true, false,
     [](std::string_view value, ShotArgs& args) -> std::string {
         // emplace() engages the optional and hands its value over to be filled in. After a failed
         // read it stays engaged, but the returned problem ends the command before anyone looks at
         // it.
         const std::string problem = ReadGroupedWholeNumber(
             value, 0, std::numeric_limits<int64_t>::max(), args.budget.emplace());
         return problem.empty() ? problem : "--budget: " + problem;
     }},
    {"--set", false, false,
     [](std::string_view, ShotArgs& args) -> std::string {
         args.set = true;
         return {};
     }},
};

// The analysis window with the budget entered on its reinforcement panel,
// once the solve, which runs on a worker thread, has brought its figures;
// false when it has not within the guard.
bool EnterBudget(AnalysisWindow& window, int64_t gold) {
    window.ReinforcePanel()->ShowBudget();
    window.ReinforcePanel()->Budget()->EnterBudget(gold);
    if (!WaitForSolves(window)) return false;
    QApplication::processEvents();
    return true;
}

// The analysis window on its set tab, tall enough to show the whole tab,
// once the tab's solve has brought its figures; false when it has not
// within the guard.
bool ShowSet(AnalysisWindow& window) {
    window.ReinforcePanel()->ShowSet();
    if (!WaitForSolves(window)) return false;
    const QWidget* pContents = window.ReinforcePanel()->Set()->findChild<QScrollArea*>()->widget();
    window.resize(std::max(window.width(), pContents->sizeHint().width() + kSetShotMargin),
                  pContents->sizeHint().height() + kSetShotMargin * 2);
    QApplication::processEvents();
    return true;
}

}  // namespace

int RunPlay(std::span<const std::string> args) {
    PlayArgs play;
    std::vector<std::string> operands;
    // With an empty option table, a word such as --fast is refused as unknown, while -- still ends
    // the options and lets a FILE with a leading dash follow.
    if (std::string problem = ParseCommandLine<PlayArgs>(args, {}, play, &operands);
        !problem.empty())
        return Refuse("play", problem);
    if (operands.size() > 1) return Refuse("play", "too many arguments");
    ScriptInput script;
    if (!operands.empty()) script.name = operands[0];
    if (std::string problem = script.Open(); !problem.empty()) {
        std::cerr << "velmora play: " << problem << "\n";
        return 2;
    }
    // Seeding comes before the script runs, so draws it neither queues nor seeds itself start from
    // the system's seed.
    if (!SeedFromOs()) return 1;
    Session session;
    return RunScript(session, script, "play");
}

int RunShot(std::span<const std::string> args) {
    ShotArgs shot;
    std::vector<std::string> operands;
    if (std::string problem = ParseCommandLine<ShotArgs>(args, kShotOptions, shot, &operands);
        !problem.empty())
        return Refuse("shot", problem);
    if (operands.empty() || operands.size() > 2)
        return Refuse("shot", "expects [--analysis] [--budget G] [--set] FILE.png [SCRIPT]");
    const std::string& target = operands[0];
    ScriptInput script;
    if (operands.size() == 2) {
        script.name = operands[1];
        if (std::string problem = script.Open(); !problem.empty()) {
            std::cerr << "velmora shot: " << problem << "\n";
            return 2;
        }
    }
    if (!SeedFromOs()) return 1;
    Session session;
    if (operands.size() == 2)
        if (const int status = RunScript(session, script, "shot"); status != 0) return status;
    QWidget* pShown = &session.PaintedWindow();
    if (shot.analysis || shot.budget || shot.set) {
        session.PaintedWindow().OnAnalysisWindow();
        QApplication::processEvents();
        AnalysisWindow* pWindow = session.PaintedWindow().GetAnalysisWindow();
        // The budget tab belongs to the reinforcement page's analysis; with
        // the stone page in view there is nothing to show it on.
        if (shot.budget && pWindow->CurrentPanel() != pWindow->ReinforcePanel())
            return Refuse("shot",
                          "--budget shows the reinforcement page's budget tab, but "
                          "the script leaves the stone page in view");
        if (shot.set && pWindow->CurrentPanel() != pWindow->ReinforcePanel())
            return Refuse("shot",
                          "--set shows the reinforcement page's set tab, but "
                          "the script leaves the stone page in view");
        if (shot.set && !ShowSet(*pWindow)) {
            std::cerr << "velmora shot: the set's solve did not end within " << kSolveGuard.count()
                      << " minutes\n";
            return 1;
        }
        if (shot.budget && !EnterBudget(*pWindow, *shot.budget)) {
            std::cerr << "velmora shot: the budget's solve did not end within "
                      << kSolveGuard.count() << " minutes\n";
            return 1;
        }
        pShown = pWindow;
    }
    if (!pShown->grab().save(QString::fromStdString(target), "PNG")) {
        std::cerr << "velmora shot: cannot write " << EchoPath(target) << "\n";
        return 1;
    }
    return 0;
}
