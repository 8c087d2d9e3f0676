#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace velk::ui {

namespace {

// Each face is asked for by the families of its list that this machine has. Asking for a family
// it lacks first makes the toolkit search the system's fallbacks for that name, once for every
// size and script: a noticeable part of start-up, for the same face in the end. A family is looked
// up by name, not in the toolkit's list of families: fontconfig gives a family one name per
// language and the list holds only the user's ("나눔고딕" under a Korean locale).
QStringList standIns(const QStringList& wanted) {
    QStringList installed;
    for (const QString& family : wanted) {
        if (QFontDatabase::hasFamily(family)) {
            installed << family;
        }
    }
    return InstalledFamilies(wanted, installed);
}

// "굴림" and "MS Sans Serif", each followed by the families that stand in for it on Linux, in the
// order they are preferred.
QStringList gulimFamilies() {
    return {QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic"),
            QStringLiteral("Noto Sans CJK KR")};
}

QStringList sansSerifFamilies() {
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans")};
}

QFont fontOf(const QStringList& families, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QStringList InstalledFamilies(const QStringList& wanted, const QStringList& installed) {
    QStringList found;
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            found << family;
        }
    }
    return found.isEmpty() ? wanted : found;
}

QFont gulimFont(int pixelSize) {
    static const QStringList families = standIns(gulimFamilies());
    return fontOf(families, pixelSize);
}

QFont sansSerifFont(int pixelSize) {
    static const QStringList families = standIns(sansSerifFamilies());
    return fontOf(families, pixelSize);
}

} // namespace velk::ui
