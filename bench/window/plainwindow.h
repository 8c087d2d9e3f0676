#pragma once
// The floors of the editor's start-up, which call none of the editor's code. PlainWindow: a plain
// Qt window with the same controls as the main window (the same kinds, places, captions, hints,
// lists, menus and tool bar, in the faces this machine has for the window's two, named directly
// and set on the same controls), each made the obvious way with the stock Qt widget, its pictures
// plain squares, without the editor's handlers, cursors, styles or settings. ControlsWindow: a
// plain Qt window of 100 labels, 100 fields and 100 drop-down lists with Korean texts on two tab
// pages, with a menu, a tool bar and a status bar.
#include <QWidget>
#include <memory>

namespace velk::bench {

std::unique_ptr<QWidget> PlainWindow();
std::unique_ptr<QWidget> ControlsWindow();

} // namespace velk::bench
