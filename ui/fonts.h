#pragma once
// The two faces the window asks for, with the families that stand in for them on Linux. Sizes
// are pixel heights.
#include <QColor>
#include <QFont>
#include <QStringList>

namespace velk::ui {

// The families of `wanted` that are in `installed` (compared without regard to case), in the
// order of `wanted`; `wanted` itself when none is.
QStringList InstalledFamilies(const QStringList& wanted, const QStringList& installed);

// Each asks for the installed families of its list: the face's own name, then its stand-ins.
QFont gulimFont(int pixelSize);     // "굴림"
QFont sansSerifFont(int pixelSize); // "MS Sans Serif"

inline const QColor kNavy{0, 0, 128};

} // namespace velk::ui
