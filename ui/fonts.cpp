#include "fonts.h"

#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace velk::ui {

namespace {

// Every name of every installed family, asked of fontconfig once. Qt's own questions would not
// do: its list of families holds one name per family, in the user's language ("나눔고딕" under a
// Korean locale), and asking it about one name runs fontconfig's substitution rules each time, a
// large part of start-up for a family the machine lacks.
const QStringList& installedFamilyNames() {
    static const QStringList names = [] {
        QStringList found;
        FcPattern* any = FcPatternCreate();
        FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts =
            any != nullptr && family != nullptr ? FcFontList(nullptr, any, family) : nullptr;
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            for (int n = 0;
                 FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
                found << QString::fromUtf8(reinterpret_cast<const char*>(name));
            }
        }
        if (fonts != nullptr) {
            FcFontSetDestroy(fonts);
        }
        if (family != nullptr) {
            FcObjectSetDestroy(family);
        }
        if (any != nullptr) {
            FcPatternDestroy(any);
        }
        found.removeDuplicates();
        return found;
    }();
    return names;
}

// Each face is asked for by the families of its list that this machine has: asking for a family
// it lacks first makes the toolkit search the system's fallbacks for that name, once for every
// size and script, for the same face in the end.
QStringList standIns(const QStringList& wanted) {
    return InstalledFamilies(wanted, installedFamilyNames());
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
