#include <cstring>
#include <iostream>
#include <string_view>

#include "cli/Commands.h"

namespace {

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
                                  levels, and the best use of materials
  velmora stone [OPTIONS]         an ability stone's chance of meeting a goal,
                                  and the best line to facet next
  velmora COMMAND --help          more about one command
  velmora --help                  this text

Exit status: 0 when the run went through, 2 for a bad command line or script
line, 1 when the program could not start or a file could not be written.
)";

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || IsHelp(argv[1])) {
        std::cout << kUsage;
        return argc < 2 ? 2 : 0;
    }
    const std::string_view command = argv[1];
    for (const Subcommand& sub : kSubcommands) {
        if (command != sub.name) continue;
        if (argc > 2 && IsHelp(argv[2])) {
            std::cout << sub.help;
            return 0;
        }
        return sub.run(argc - 2, argv + 2);
    }
    std::cerr << "velmora: unknown command '" << command << "'; see velmora --help\n";
    return 2;
}
