#pragma once
// The colours the editor names (labels, edited fields, tabs, the meter, the manual's styles, the
// help's style sheet) are chosen for a light window. On a dark palette each is drawn as a variant
// of the same hue, lighter or darker until it reads against what lies behind it; on a light
// palette it is drawn as named.
#include <QColor>
#include <QPalette>
#include <QString>

namespace velk::ui {

// The contrast a text needs against its background to be read easily (4.5 : 1).
inline constexpr double kReadableContrast = 4.5;

// Relative luminance (0 black to 1 white) and the contrast ratio of two colours, 1 to 21.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// Dark when the window's face is darker than the text on it.
bool IsDarkPalette(const QPalette& palette);

// `colour` when it reads against `background`; otherwise the same hue and saturation made lighter
// (on a dark background) or darker (on a light one), just enough to read, or as far as it goes.
QColor ReadableOn(const QColor& colour, const QColor& background);

// A named colour as drawn in front of `background` of `palette`.
QColor ShownColour(const QColor& named, const QPalette& palette, QPalette::ColorRole background);

// A page of HTML with every colour its style sheet and its font tags name as drawn under
// `palette`: a text colour ("color") in front of the palette's base, a background colour so that
// the palette's text reads on it.
QString ShownHtml(const QString& html, const QPalette& palette);

} // namespace velk::ui
