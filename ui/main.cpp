#include <QApplication>
#include <cstdio>
#include <cstring>

#include "core/OsSeed.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ShellTemplates.h"

int main(int argc, char* argv[]) {
    // The one option, answered before a seed or a display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Velmora_Simulator %s\n", kVersion);
        return 0;
    }
    // The engine is seeded before any window exists; without a seed there is no window.
    if (!SeedEngineFromOs()) {
        std::fputs("Velmora_Simulator: the operating system supplied no random seed\n", stderr);
        return 1;
    }
    // Any other argument is ignored, Qt's own options included.
    int nArgs = argc > 0 ? 1 : 0;
    QApplication app(nArgs, argv);
    QApplication::setApplicationVersion(QString::fromUtf8(kFileVersion));

    CVelmoraSimulatorDlg dlg;
    dlg.DoModal();
    return 0;
}
