#include "dialog/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cstdint>
#include <map>
#include <string>

#include "dialog/BundledFonts.h"

namespace {

// Korean fonts tried, in order, when the requested face is not installed;
// Windows' own come last.
constexpr const char* kFallbackFaces[] = {"NanumGothic", "Noto Sans CJK KR", "UnDotum",
                                          "Malgun Gothic", "Gulim"};

// A family listed as installed is taken at its word. Any other name is asked
// about as an alias, which makes fontconfig apply its every rule: dearly paid
// at start-up, so only when the list does not answer.
bool IsInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive) ||
           QFontDatabase::hasFamily(family);
}

// Each question asks fontconfig afresh, and every dialog asks about the same
// face: the answer is kept for the next.
QString InstalledFamily(const char* face) {
    static std::map<std::string, QString> resolved;
    const auto known = resolved.find(face);
    if (known != resolved.end()) return known->second;
    RegisterBundledFonts();
    QString family = QString::fromUtf8(face);
    if (!IsInstalled(family)) {
        for (const char* fallback : kFallbackFaces) {
            if (IsInstalled(QString::fromUtf8(fallback))) {
                family = QString::fromUtf8(fallback);
                break;
            }
        }
    }
    return resolved.emplace(face, family).first->second;
}

}  // namespace

QFont DialogFont(const char* face, int nPointSize) {
    QFont font(InstalledFamily(face));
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
