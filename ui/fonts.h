#pragma once
// The two faces the window asks for, with the families that stand in for them on Linux. Sizes
// are pixel heights.
#include <QColor>
#include <QFont>
#include <QStringList>

namespace velk::ui {

QStringList GulimFamilies();     // "굴림" and its stand-ins, in the order they are preferred
QStringList SansSerifFamilies(); // "MS Sans Serif" and its stand-ins

// The families of `wanted` that are in `installed` (compared without regard to case), in the
// order of `wanted`; `wanted` itself when none is.
QStringList InstalledFamilies(const QStringList& wanted, const QStringList& installed);

QFont gulimFont(int pixelSize);     // "굴림": the installed families of GulimFamilies()
QFont sansSerifFont(int pixelSize); // "MS Sans Serif": those of SansSerifFamilies()

inline const QColor kNavy{0, 0, 128};

} // namespace velk::ui
