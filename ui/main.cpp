#include <QApplication>
#include <cstdio>

#include "core/OsSeed.h"
#include "ui/AppIcon.h"
#include "ui/CVelmoraSimulatorDlg.h"
#include "ui/ShellTemplates.h"

int main(int argc, char* argv[]) {
    // The engine is seeded before any window exists; without a seed there is no window.
    if (!SeedEngineFromOs()) {
        std::fputs("Velmora_Simulator: the operating system supplied no random seed\n", stderr);
        return 1;
    }
    // The program takes no command-line options, Qt's own included.
    int nArgs = argc > 0 ? 1 : 0;
    QApplication app(nArgs, argv);
    QApplication::setApplicationVersion(QString::fromUtf8(kFileVersion));
    QApplication::setWindowIcon(AppIcon());

    CVelmoraSimulatorDlg dlg;
    dlg.DoModal();
    return 0;
}
