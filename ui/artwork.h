#pragma once
// Every picture of the window: command and tab icons, the meter's bar pictures, the birds of its
// step buttons, the two mouse cursors and the program icon, from the pixels the build drew.
#include "pictures.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace velk::ui {

QIcon commandIcon(Icon icon);
QIcon programIcon();

// A 16x16 strip shaded from top to bottom, lightest in its upper third.
QPixmap barPicture(BarPicture picture);

QPixmap birdGlyph(Bird bird);

QCursor newCursor();  // "NewCursor": an arrow, over the window's surfaces
QCursor newCursor2(); // "NewCursor2": a pointing hand, over everything that can be clicked

} // namespace velk::ui
