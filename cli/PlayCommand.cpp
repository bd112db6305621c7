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

const char* const kPlayHelp = R"(usage: velmora play [FILE]

Reads a script from FILE, or from standard input when FILE is absent or -,
and carries it out on the program's pages and its analysis window,
offscreen. One command a line; blank lines and lines starting with # are
skipped. Identifiers are the control identifiers of the page that is visible.

  seed N          seed the engine with the unsigned 32-bit N (only before the
                  first draw; otherwise the operating system's seed is used)
  draws N N ...   queue results for the next draws, in order, instead of the
                  engine's; a value outside the range the caller asks for is
                  an error
  tab K           click tab K (0 "강화", 1 "어빌리티 스톤", 2 "각인")
  type ID TEXT    set the text of edit ID to TEXT (the rest of the line, maybe
                  empty) as typing or pasting would; no handler runs; a
                  read-only or disabled edit keeps its text
  click ID        click button or check box ID; disabled or hidden: nothing
  select ID K     choose item K of combo box ID (-1 clears it)
  slide ID P      drag trackbar ID's thumb to P, held within its range
  sys N           send system command N (decimal or 0x hex); 0x0010 opens the
                  About box, which is closed with OK at once
  dump            print one JSON line describing what the user now sees:
                  {"tab":K,"page":"reinforce"|"stone"|null,
                   "controls":{"ID":{...},...},"messages":[...]}

Each control shows the fields of its kind: "text" (edits, the combo box's
field), "enabled" (all), "readonly" (edits), "checked" (check boxes), "pos"
and "max" (trackbars), "sel" (combo box, -1 for none). "messages" lists the
message boxes shown since the previous dump (of either kind), each answered
with OK at once, as {"caption":...,"text":...}. Texts are UTF-8; the log
keeps its CR LF.

The analysis window ("확률 분석") follows the page in view: the reinforcement
page's analysis has tabs 0 "다음 단계", 1 "예산" and 2 "세트", the stone
page's none. Its fields and buttons are named by their object names, such as
budget and target (tab "예산"), weapon.include, helmet.from, gloves.to,
chest.fromPage, owned.grace, owned.gold and plan (tab "세트"),
target1.value, odds, eitherOrder and preset1 (stone).

  analysis        open the analysis window as F2 does; the commands below
                  need it open
  analysis-tab K  click tab K of the analysis in view: its index from 0 or
                  its name as shown (the rest of the line)
  field NAME TEXT type TEXT (the rest of the line, maybe empty) into field
                  NAME of the current tab as a user does: what it holds
                  selected and typed over, a key a character, then Enter, so
                  that the window reacts as to typing; a combo box that
                  cannot be edited picks its item that reads TEXT; disabled,
                  hidden or read-only: nothing
  press NAME      press button or check box NAME of the current tab;
                  disabled or hidden: nothing
  dump analysis   once every solve of the window under way has answered,
                  print one JSON line of what the window shows:
                  {"tab":K|null,"fields":{"NAME":{...},...},
                   "texts":[...],"messages":[...]}

"tab" is the analysis's current tab, null where it has none; "fields" holds
each named field and button the current tab shows, with "text" and
"enabled", and "checked" for check boxes; "texts" the text of every label in
view that has some, top to bottom and left to right; "messages" as above.
The wait for a solve is guarded: one still under way after 5 minutes ends
the run with status 2.

Examples:
  printf 'select 1030 0\ndraws 7321\nclick 1011\ndump\n' | velmora play
  printf 'select 1030 0\nanalysis\nanalysis-tab 1\nfield budget 9000\ndump analysis\n' | velmora play

The dump follows the tool's JSON conventions (velmora --help); its keys
are the names above, "controls" is keyed by the control identifiers.

  --help          this text

Exit status: 0 when every line was carried out; 2 when FILE cannot be read,
or at the first line that is not a valid command, names a control the
visible page does not have, gives a number that does not parse, comes on the
analysis window before analysis opens it, or names a tab, field or button
that its current tab does not have (the message names the line).
)";

const char* const kShotHelp =
    R"(usage: velmora shot [--analysis] [--budget G] [--set] FILE.png [SCRIPT]

Runs SCRIPT as `velmora play` would (no script: the program as it starts),
then renders the main window, offscreen, into FILE.png. `dump` output, if
the script has any, goes to standard output.

  --analysis      open the "확률 분석" window as F2 does and render that
                  window instead
  --budget G      the same, on the reinforcement page's budget tab with G
                  gold entered (a whole number from 0, such as 20000 or
                  20,000), once its figures are worked out; refused when
                  the script leaves the stone page in view
  --set           the same, on the reinforcement page's set tab as the
                  script's analysis commands left it, once its figures are
                  worked out, the window as tall as the tab
  --help          this text

A FILE.png whose name starts with a dash follows --.

Examples:
  velmora shot docs/screenshot-stone.png docs/shots/stone.script
  velmora shot --analysis docs/screenshot-analysis.png docs/shots/reinforce.script
  velmora shot --budget 9000 docs/screenshot-budget.png docs/shots/reinforce.script
  velmora shot --set docs/screenshot-set.png docs/shots/set.script

Exit status: 0 when the PNG is written; 2 for a bad option, a SCRIPT that
cannot be read or a bad script line; 1 when the PNG cannot be written.
)";

namespace {

// Room around the set tab's contents in its screenshot: the window's tab frame and margins.
constexpr int kSetShotMargin = 48;

// The program as the tool runs it: offscreen, seeded, its main window up,
// every message box and modal dialog answered with OK at once.
class Session {
public:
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
        m_pWindow->setUpdatesEnabled(true);
        return *m_pWindow;
    }

private:
    static char* Offscreen() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error is for the script's errors; Qt's notes about the
        // offscreen session (no runtime directory and the like) are noise.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::cerr << text.toStdString() << "\n";
        });
        static char name[] = "velmora";
        return name;
    }

    int m_nArgc = 1;
    char* m_argv[2] = {Offscreen(), nullptr};
    QApplication m_app;
    ScriptedDraws m_draws;
    ScopedDrawSource m_drawGuard{m_draws};
    ScopedAutoAnswer m_host;
    std::unique_ptr<CVelmoraSimulatorDlg> m_pWindow;
};

bool SeedFromOs() {
    if (SeedEngineFromOs()) return true;
    std::cerr << "velmora: the operating system could not supply a random seed\n";
    return false;
}

// A script from FILE, or standard input for - .
struct ScriptInput {
    std::string name = "-";
    std::ifstream file;

    // Why it cannot be read, or nothing.
    std::string Open() { return name == "-" ? std::string() : OpenInputFile(name, file); }
    std::istream& Stream() { return name == "-" ? std::cin : file; }
    std::string ReadError() const { return name == "-" ? std::string() : ::ReadError(name, file); }
};

// Runs the script in the session; the exit status.
int RunScript(Session& session, ScriptInput& script, const std::string& command) {
    if (const int status = session.Run(script.Stream(), command, script.name); status != 0)
        return status;
    if (const std::string problem = script.ReadError(); !problem.empty()) {
        std::cerr << "velmora " << command << ": " << problem << "\n";
        return 2;
    }
    return 0;
}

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
