#include "fonts.h"

#include <QStringList>

namespace velk::ui {

namespace {

QFont fontOf(const QStringList& families, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont gulimFont(int pixelSize) {
    return fontOf({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic"),
                   QStringLiteral("Noto Sans CJK KR")},
                  pixelSize);
}

QFont sansSerifFont(int pixelSize) {
    return fontOf(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans")},
        pixelSize);
}

} // namespace velk::ui
