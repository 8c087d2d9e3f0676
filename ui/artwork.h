#pragma once
// Every picture of the window, drawn in code: command and tab icons, the meter's bar pictures,
// the birds of its step buttons, the two mouse cursors and the program icon.
#include "meter.h"

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace velk::ui {

enum class Icon {
    Open,
    Backup,
    Reload,
    Apply,
    PreviousOfficer,
    NextOfficer,
    FindOfficer,
    EditManual,
    ExportText,
    ExportRich,
    PreviousSection,
    NextSection,
    Help,
    About,
    Exit,
    ItemsTab,
    OfficerTab,
    ManualTab,
};

QIcon commandIcon(Icon icon);
QIcon programIcon();

// A 16x16 strip shaded from top to bottom, lightest in its upper third.
QPixmap barPicture(BarPicture picture);

enum class Bird { Red, Blue };
QPixmap birdGlyph(Bird bird);

QCursor newCursor();  // "NewCursor": an arrow, over the window's surfaces
QCursor newCursor2(); // "NewCursor2": a pointing hand, over everything that can be clicked

} // namespace velk::ui
