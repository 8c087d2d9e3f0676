#pragma once
// Where a window of its own opens beside the main window, so that it covers nothing of it.
class QWidget;

namespace velk::ui {

// Shown and brought to the front. A hidden window first moves to the right of the main window
// where the screen has room, else to its left, else over it; always whole on the screen.
void RevealBesideMainWindow(QWidget& window, const QWidget& mainWindow);

} // namespace velk::ui
