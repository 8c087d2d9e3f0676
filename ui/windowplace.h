#pragma once
// Where a window of its own opens beside the main window, so that it covers as little of it as
// the screen allows.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace velk::ui {

// Where a window of `size` goes on `screen` beside `main`: to its right or left where the screen
// has room, else where it covers the least of it; always whole on the screen.
QPoint PlaceBeside(const QRect& screen, const QRect& main, const QSize& size);

// Shown and brought to the front. A hidden window is placed once shown, when it has its frame;
// where the system has not framed it yet, its frame is taken to be like the main window's.
void RevealBesideMainWindow(QWidget& window, const QWidget& mainWindow);

} // namespace velk::ui
