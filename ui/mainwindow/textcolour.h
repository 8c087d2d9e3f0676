#pragma once
// Text colours of the window's controls hold while a control is enabled; a disabled control keeps
// the style's greyed text, so that whatever cannot be used looks so everywhere in the window.
// Each is named for a light window and drawn readable in front of the face it stands on.
#include "palettecolour.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace velk::ui {

// What a text of `role` is drawn on: a field's text on its base, a button's on the button face,
// a label's on the window.
inline QPalette::ColorRole backgroundOfText(QPalette::ColorRole role) {
    switch (role) {
    case QPalette::Text:
        return QPalette::Base;
    case QPalette::ButtonText:
        return QPalette::Button;
    default:
        return QPalette::Window;
    }
}

inline void setEnabledTextColour(QWidget* w, QPalette::ColorRole role, const QColor& named) {
    const QColor colour = ShownColour(named, w->palette(), backgroundOfText(role));
    // Every load sets every field's colour: one that already shows it is left alone, since a new
    // palette costs the field a round of change events.
    if (w->palette().color(QPalette::Active, role) == colour &&
        w->palette().color(QPalette::Inactive, role) == colour) {
        return;
    }
    QPalette palette = w->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    w->setPalette(palette);
}

} // namespace velk::ui
