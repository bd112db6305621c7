#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "input/Echo.h"
#include "ui/Version.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

namespace {

// A raw string, so quotes and line breaks print as they stand. It ends with a newline, so the
// callers add none.
constexpr const char* kUsage = R"(velmora: the Velmora Simulator from a terminal.

play and shot run the program's real pages offscreen: the same main window,
the same reinforcement and ability-stone pages, the same handlers. odds and
stone answer questions with the exact analysis the program's "확률 분석"
window shows.

usage:
  velmora play [FILE]             run a script (FILE, or standard input when FILE
                                  is absent or -) and print what `dump` shows
  velmora shot FILE.png [SCRIPT]  run SCRIPT as play would (none: the program as
                                  it starts), then save the main window as a PNG
  velmora odds --level L|A..B     the exact odds and gold of reinforcement
                                  levels, the best use of materials, and
                                  what a budget of gold buys
  velmora set --piece KIND:A..B   a whole set raised from what is owned: the
                                  chance of finishing within the stock and
                                  gold, what runs out, what to buy
  velmora stone [OPTIONS]         an ability stone's chance of meeting goals,
                                  or the expected value of valued targets,
                                  and the best line to facet next
  velmora COMMAND --help          more about one command (-h also does)
  velmora --help                  this text (-h also does)
  velmora --version               the version

An option's value follows it as the next argument or after '='
(--level=6); -- ends the options.

JSON output (odds --json, set --json, stone --json, play's dump) keeps one
convention:
  - One JSON object a line, UTF-8. Keys are camelCase and come in the order
    each command's --help shows.
  - A probability is a number from 0 to 1. Its key is "probability", or
    starts with "probability" or ends with "Probability".
  - A rate of the game (a base rate, the artisan's energy, the chance of an
    attempt or of a stone) is a whole number of basis points, 10000 being
    100 %. Its key ends with "Bp".
  - Gold is a whole number of gold ("cost", "gold" and the keys that hold
    "gold" or "Gold"), except an expected value ("expectedGold"), which is
    an average and may have a fraction.
  - A figure known exactly is a number. A figure that may be known only to
    lie within bounds (a gold total combined on bins; a probability likewise)
    is always {"low":L,"high":H} with L <= H in the unit of its key, wherever
    it appears, low and high equal where it happens to be exact.
  - A number is written as the shortest decimal that reads back as the same
    double; a whole number without a fraction or an exponent.
  - null stands for none (no line left to facet, no fixed counts).

Exit status: 0 when the run went through, 2 for a bad command line, file or
script line, 1 when the program could not start or a file could not be
written.
)";

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// --help anywhere among the options, before any --.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (IsHelp(arg)) return true;
    }
    return false;
}

#ifdef _WIN32
// The command line as UTF-8, from the UTF-16 one wmain is given: the ANSI
// code page of main's would lose what it cannot hold.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size > 1 ? static_cast<std::size_t>(size - 1) : 0, '\0');
        if (size > 1)
            WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    return args;
}
#endif

// The command the arguments name, run; its exit status.
int Run(const std::vector<std::string>& all) {
    // Asked for, the usage is the answer; missing a command, it is the error.
    if (all.size() < 2) {
        std::cerr << kUsage;
        return 2;
    }
    if (IsHelp(all[1])) {
        std::cout << kUsage;
        return 0;
    }
    if (all[1] == "--version") {
        std::cout << "velmora " << kVersion << '\n';
        return 0;
    }
    const std::string_view command = all[1];
    const std::vector<std::string> args(all.begin() + 2, all.end());
    for (const Subcommand& sub : kSubcommands) {
        if (command != sub.name) continue;
        if (AsksForHelp(args)) {
            std::cout << sub.help;
            return 0;
        }
        return sub.run(args);
    }
    std::cerr << "velmora: unknown command " << Echo(command) << "; see velmora --help\n";
    return 2;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    // What the tool prints is UTF-8; a console shows it as such only when told.
    SetConsoleOutputCP(CP_UTF8);
    // Written to a file, a pipe or NUL, the output goes a block at a time, as
    // on Linux: unbuffered, each insertion was a write and a console check.
    // Only a console answers GetConsoleMode; _isatty also counts NUL as one.
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    return Run(Utf8Arguments(argc, argv));
}
#else
int main(int argc, char** argv) {
    return Run({argv, argv + argc});
}
#endif
