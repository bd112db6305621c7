/*
 * Loads the .ttf and .otf files beside the executable into Qt's font database.
 */
#include "dialog/BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

void RegisterBundledFonts() {
    // The static's initialiser runs on the first call only; the application object must exist by
    // then.
    static const bool registered = [] {
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        const QStringList files =
            folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
        for (const QString& file : files) QFontDatabase::addApplicationFont(folder.filePath(file));
        return true;
    }();
    (void)registered;
}
