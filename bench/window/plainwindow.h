#pragma once
// The floor of the editor's start-up: a plain Qt window with the same controls as the main
// window (the same kinds, places, captions, hints, lists, pictures, menus and tool bar, in the
// same faces and sizes), each made the obvious way with the stock Qt widget, without the
// editor's handlers, cursors, styles or settings.
#include <QWidget>
#include <memory>

namespace velk::bench {

std::unique_ptr<QWidget> PlainWindow();

} // namespace velk::bench
