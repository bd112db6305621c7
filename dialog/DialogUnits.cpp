#include "dialog/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <cstdint>

namespace {

// Korean fonts tried, in order, when the requested face is not installed.
constexpr const char* kFallbackFaces[] = {"NanumGothic", "Noto Sans CJK KR", "UnDotum"};

}  // namespace

QFont DialogFont(const char* face, int nPointSize) {
    QString family = QString::fromUtf8(face);
    if (!QFontDatabase::hasFamily(family)) {
        for (const char* fallback : kFallbackFaces) {
            if (QFontDatabase::hasFamily(QString::fromUtf8(fallback))) {
                family = QString::fromUtf8(fallback);
                break;
            }
        }
    }
    QFont font(family);
    font.setPointSize(nPointSize);
    font.setWeight(QFont::Normal);
    return font;
}

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c) {
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = c / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

QRect DialogUnitsToPixels(const QRect& du, BaseUnits units) {
    return {MulDiv(du.x(), units.x, 4), MulDiv(du.y(), units.y, 8), MulDiv(du.width(), units.x, 4),
            MulDiv(du.height(), units.y, 8)};
}
