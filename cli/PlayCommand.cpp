#include "cli/PlayCommand.h"

#include <QApplication>
#include <QPixmap>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "cli/Player.h"
#include "core/Draw.h"
#include "core/OsSeed.h"
#include "dialog/DialogHost.h"
#include "ui/AnalysisWindow.h"
#include "ui/CReinforceSimulator.h"
#include "ui/CStoneSimulator.h"
#include "ui/CVelmoraSimulatorDlg.h"

const char* const kPlayHelp = R"(usage: velmora play [FILE]

Reads a script from FILE, or from standard input when FILE is absent or -,
and carries it out on the program's pages, offscreen. One command a line;
blank lines and lines starting with # are skipped. Identifiers are the
control identifiers of the page that is visible.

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
message boxes shown since the previous dump, each answered with OK at once,
as {"caption":...,"text":...}. Texts are UTF-8; the log keeps its CR LF.

Example:
  printf 'select 1030 0\ndraws 7321\nclick 1011\ndump\n' | velmora play

Exit status: 0 when every line was carried out; 2 at the first line that is
not a valid command, names a control the visible page does not have, or
gives a number that does not parse (the message names the line).
)";

const char* const kShotHelp = R"(usage: velmora shot [--analysis] FILE.png [SCRIPT]

Runs SCRIPT as `velmora play` would (no script: the program as it starts),
then renders the main window, offscreen, into FILE.png. With --analysis it
opens the "확률 분석" window as F2 does and renders that window instead.
`dump` output, if the script has any, goes to standard output.

Examples:
  velmora shot docs/screenshot-stone.png docs/shots/stone.script
  velmora shot --analysis docs/screenshot-analysis.png docs/shots/reinforce.script
)";

namespace {

// The program as the tool runs it: offscreen, seeded, its main window up,
// every message box and modal dialog answered with OK at once.
class Session {
public:
    Session(int argc, char** argv) : m_nArgc(Offscreen(argc)), m_app(m_nArgc, argv) {
        // Captions are those the desktop program shows, not this tool's name.
        QCoreApplication::setApplicationName("Velmora_Simulator");
        m_pWindow = std::make_unique<CVelmoraSimulatorDlg>();
        m_pWindow->Create(nullptr);
        m_pWindow->show();
    }

    ProgramView View() {
        ProgramView view;
        view.pTabs = &m_pWindow->Tabs();
        view.pages = {{"reinforce", m_pWindow->ReinforcePage()}, {"stone", m_pWindow->StonePage()}};
        view.sysCommand = [this](unsigned nId) { m_pWindow->OnSysCommand(nId, 0); };
        return view;
    }

    // Runs the script; 0, or 2 at the first line that cannot be carried out.
    int Run(std::istream& in, const std::string& name) {
        Player player(View(), m_draws, m_host, std::cout);
        std::string line;
        for (int nLine = 1; std::getline(in, line); ++nLine) {
            const ParsedLine parsed = ParseLine(line);
            std::string error = parsed.error;
            if (error.empty() && parsed.command) error = player.Run(*parsed.command);
            if (!error.empty()) {
                std::cerr << "velmora: " << name << ":" << nLine << ": " << error << ": " << line
                          << "\n";
                return 2;
            }
        }
        return 0;
    }

    CVelmoraSimulatorDlg& Window() { return *m_pWindow; }

private:
    static int Offscreen(int argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error is for the script's errors; Qt's notes about the
        // offscreen session (no runtime directory and the like) are noise.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::cerr << text.toStdString() << "\n";
        });
        return argc;
    }

    int m_nArgc;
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

// Opens FILE, or standard input for - ; nullptr with a message when it cannot.
std::istream* OpenScript(const std::string& path, std::ifstream& file) {
    if (path == "-") return &std::cin;
    file.open(path);
    if (file) return &file;
    std::cerr << "velmora: cannot read " << path << "\n";
    return nullptr;
}

}  // namespace

int RunPlay(int argc, char** argv) {
    if (argc > 1) {
        std::cerr << "velmora play: too many arguments; see velmora play --help\n";
        return 2;
    }
    const std::string path = argc == 1 ? argv[0] : "-";
    std::ifstream file;
    std::istream* in = OpenScript(path, file);
    if (!in) return 2;
    if (!SeedFromOs()) return 1;
    Session session(argc, argv);
    return session.Run(*in, path);
}

int RunShot(int argc, char** argv) {
    const bool bAnalysis = argc > 0 && std::string_view(argv[0]) == "--analysis";
    if (bAnalysis) {
        --argc;
        ++argv;
    }
    if (argc < 1 || argc > 2) {
        std::cerr << "velmora shot: expects [--analysis] FILE.png [SCRIPT]; see velmora shot "
                     "--help\n";
        return 2;
    }
    const std::string target = argv[0];
    std::ifstream file;
    std::istream* in = nullptr;
    if (argc == 2 && !(in = OpenScript(argv[1], file))) return 2;
    if (!SeedFromOs()) return 1;
    Session session(argc, argv);
    if (in) {
        if (const int status = session.Run(*in, argv[1]); status != 0) return status;
    }
    QWidget* pShown = &session.Window();
    if (bAnalysis) {
        session.Window().OnAnalysisWindow();
        QApplication::processEvents();
        pShown = session.Window().GetAnalysisWindow();
    }
    if (!pShown->grab().save(QString::fromStdString(target), "PNG")) {
        std::cerr << "velmora: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
