#pragma once
// Setting a line's text lays it out again even when the text is the same, and every load sets
// every field. A line that already shows the text, with nothing to undo or redo, not marked
// modified and not being typed into (a composition in progress must be ended by the new text),
// loses nothing when the text is kept: only the cursor goes to the end and the selection away,
// as setting the text would do.
#include <QLineEdit>
#include <QString>

namespace velk::ui {

inline void setLineText(QLineEdit& line, const QString& text) {
    if (line.hasFocus() || line.isModified() || line.isUndoAvailable() || line.isRedoAvailable() ||
        line.text() != text) {
        line.setText(text);
        return;
    }
    line.setCursorPosition(static_cast<int>(text.size()));
}

} // namespace velk::ui
