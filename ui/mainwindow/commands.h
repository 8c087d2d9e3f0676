#pragma once
// The window's commands as a table: each command's menu items, tool button, push buttons,
// shortcut, hint and handler. All controls of one command run the same handler.
#include "artwork.h"
#include "layout.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QMainWindow;
class QStyle;

namespace velk::ui::commands {

// What each command does, filed under the command's name: its first menu item, else its tool
// button, else its push button ("O1", "ToolButton2", "Button1").
using Handlers = QHash<QString, std::function<void()>>;
using SlotHandler = std::function<void(int slot)>; // the ten slot items, by slot number

struct Item {
    const char* name = nullptr;
    const char* caption = nullptr;
};

struct Command {
    const char* hint;
    bool availableAtStart;     // before any save is loaded
    std::array<Item, 2> items; // menu items; the first carries the shortcut
    const char* shortcut;
    const char* toolButton;
    std::optional<Icon> icon;           // of the tool button and the menu items
    std::array<const char*, 2> buttons; // push buttons of the layout
    const char* toolHint = nullptr;     // the tool button's own hint, where it differs
};

// Commands on and off by the names of their controls (a menu stands for its own item in the
// menu that holds it); a command whose handler is not attached stays off.
class Availability {
public:
    Availability(const layout::ControlMap& controls, QSet<const QObject*> unattached)
        : controls_(controls), unattached_(std::move(unattached)) {}
    void set(const QString& name, bool on) const;
    void set(std::initializer_list<const char*> names, bool on) const;

private:
    const layout::ControlMap& controls_;
    QSet<const QObject*> unattached_;
};

// Menus, popup menus, the tool bar and the ten slot items, each control bound to its command's
// handler and given its start-up state. The controls are filed in `controls` by name (a menu by
// its own name in the window, a submenu as its menu item); the result holds the controls whose
// command has no handler among `handlers`, which stay disabled.
QSet<const QObject*> BuildCommands(QMainWindow& window, QWidget* clientArea,
                                   layout::ControlMap& controls, const Handlers& handlers,
                                   SlotHandler openSlot, QStyle* toolBarStyle);

} // namespace velk::ui::commands
