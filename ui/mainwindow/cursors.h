#pragma once
// The window's two cursors: surfaces show the arrow, whatever can be clicked the hand; text
// fields keep the text cursor, and the manual view, which is read, shows the arrow.

class QTextEdit;
class QWidget;

namespace velk::ui {

void ApplyCursors(QWidget& clientArea, QTextEdit& manualView);

} // namespace velk::ui
