#include "palettecolour.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velk::ui {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Enough steps of halving that the lightness found lies within one step of the 256 levels.
constexpr int kSearchSteps = 12;

// As drawn and as written into a style sheet: eight bits a channel, so that the contrast checked
// is the contrast shown.
QColor withLightness(const QColor& colour, double lightness) {
    // An achromatic colour has no hue of its own; it stays grey.
    const double hue = std::max(0.0, static_cast<double>(colour.hslHueF()));
    const QColor exact = QColor::fromHslF(static_cast<float>(hue), colour.hslSaturationF(),
                                          static_cast<float>(lightness), colour.alphaF());
    return QColor(exact.red(), exact.green(), exact.blue(), exact.alpha());
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    // Asked for every text colour a load sets, of palettes that nearly always share these two
    // colours: they are judged once for as long as they stay the same.
    static std::optional<std::pair<QColor, QColor>> judged;
    static bool dark = false;
    const std::pair faces{palette.color(QPalette::Window), palette.color(QPalette::WindowText)};
    if (judged != faces) {
        judged = faces;
        dark = RelativeLuminance(faces.first) < RelativeLuminance(faces.second);
    }
    return dark;
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    if (ContrastRatio(colour, background) >= kReadableContrast) {
        return colour;
    }
    // Lightness moves the luminance one way only, so halving the interval finds the least change
    // that reads: towards white in front of a dark background, towards black in front of a light
    // one.
    const bool lighten = RelativeLuminance(background) < 0.18;
    double near = colour.toHsl().lightnessF();
    double far = lighten ? 1.0 : 0.0;
    if (ContrastRatio(withLightness(colour, far), background) < kReadableContrast) {
        return withLightness(colour, far);
    }
    for (int step = 0; step < kSearchSteps; ++step) {
        const double middle = (near + far) / 2;
        if (ContrastRatio(withLightness(colour, middle), background) >= kReadableContrast) {
            far = middle;
        } else {
            near = middle;
        }
    }
    return withLightness(colour, far);
}

QColor ShownColour(const QColor& named, const QPalette& palette, QPalette::ColorRole background) {
    if (!IsDarkPalette(palette)) {
        return named;
    }
    return ReadableOn(named, palette.color(QPalette::Active, background));
}

QString ShownHtml(const QString& html, const QPalette& palette) {
    if (!IsDarkPalette(palette)) {
        return html;
    }
    // A style sheet's declarations and the colour attribute of a font.
    static const QRegularExpression declaration(
        QStringLiteral("\\b(background-color|color)(\\s*:\\s*|=\"?)(#[0-9A-Fa-f]{6})\\b"));
    QString shown;
    qsizetype from = 0;
    for (auto it = declaration.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QColor named(match.captured(3));
        const QColor shownColour =
            match.captured(1) == QLatin1String("color")
                ? ReadableOn(named, palette.color(QPalette::Active, QPalette::Base))
                : ReadableOn(named, palette.color(QPalette::Active, QPalette::Text));
        shown += html.mid(from, match.capturedStart(3) - from);
        shown += shownColour.name();
        from = match.capturedEnd(3);
    }
    shown += html.mid(from);
    return shown;
}

} // namespace velk::ui
