/*
 * Gives the client area the surface cursor, which its children inherit, then puts the second
 * cursor on each clickable kind of child beneath it.
 */
#include "cursors.h"

#include "artwork.h"
#include "barimage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTextEdit>

namespace velk::ui {

namespace {

bool isClickable(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QListWidget*>(w) || qobject_cast<BarImage*>(w) || qobject_cast<QTabBar*>(w);
}

} // namespace

void ApplyCursors(QWidget& clientArea, QTextEdit& manualView) {
    const QCursor surface = newCursor();
    const QCursor clickable = newCursor2();
    clientArea.setCursor(surface);
    for (QWidget* w : clientArea.findChildren<QWidget*>()) {
        if (isClickable(w)) {
            w->setCursor(clickable);
        }
    }
    // A text edit's viewport carries its own text cursor, so the arrow is set on it directly.
    manualView.viewport()->setCursor(surface);
}

} // namespace velk::ui
