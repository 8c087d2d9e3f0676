#pragma once
// The two faces the window asks for, with the families that stand in for them on Linux. Sizes
// are pixel heights.
#include <QColor>
#include <QFont>

namespace velk::ui {

QFont gulimFont(int pixelSize);     // "굴림"
QFont sansSerifFont(int pixelSize); // "MS Sans Serif"

inline const QColor kNavy{0, 0, 128};

} // namespace velk::ui
