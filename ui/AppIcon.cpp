#include "ui/AppIcon.h"

QIcon AppIcon() {
    // Adding a file decodes it at once, and every size is decoded: one icon,
    // whose copies share the pixmaps, spares the start a second decoding.
    static const QIcon icon = [] {
        QIcon sizes;
        for (int size : {16, 24, 32, 48, 256})
            sizes.addFile(QStringLiteral(":/velmora/velmora-%1.png").arg(size), QSize(size, size));
        return sizes;
    }();
    return icon;
}
