#pragma once
// The window's commands as a table: each command's menu items, tool button, push buttons,
// shortcut, hint and handler. All controls of one command run the same handler.
#include "artwork.h"
#include "layout.h"

#include <QSet>
#include <array>
#include <optional>

namespace velk::ui {
class TForm1;
}

namespace velk::ui::commands {

using Handler = void (*)(TForm1&);

struct Item {
    const char* name = nullptr;
    const char* caption = nullptr;
};

struct Command {
    const char* hint;
    Handler handler;           // nullptr: not attached yet, its controls stay disabled
    bool availableAtStart;     // before any save is loaded
    std::array<Item, 2> items; // menu items; the first carries the shortcut
    const char* shortcut;
    const char* toolButton;
    std::optional<Icon> icon;           // of the tool button and the menu items
    std::array<const char*, 2> buttons; // push buttons of the layout
    const char* toolHint = nullptr;     // the tool button's own hint, where it differs
};

// Menus, popup menus, the tool bar and the ten slot items, each control bound to its command's
// handler and given its start-up state. The controls are filed in `controls` by name (a menu by
// its own name in the window, a submenu as its menu item); the result holds the controls whose
// command has no handler yet.
QSet<const QObject*> BuildCommands(TForm1& window, QWidget* clientArea,
                                   layout::ControlMap& controls);

} // namespace velk::ui::commands
