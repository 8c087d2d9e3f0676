#pragma once
// Text colours of the window's controls hold while a control is enabled; a disabled control keeps
// the style's greyed text, so that whatever cannot be used looks so everywhere in the window.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace velk::ui {

inline void setEnabledTextColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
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
