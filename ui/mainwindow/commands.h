#pragma once
// The window's commands as a table: each command's menu items, tool button, push buttons,
// shortcut, hint and handler. All controls of one command run the same handler.
#include "layout.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QStyle;
class QToolButton;
class QWidget;

namespace velk::ui::commands {

class Builder;

// What the user can ask of the window. Each command has its row in the command table: its
// menu items, tool button and push buttons all run its one handler.
enum class Command {
    Open,
    BasicBackup,
    FullBackup,
    ShowChanges,
    UndoApply,
    Compare,
    ExportSave,
    RestoreBackup,
    Exit,
    Reload,
    Apply,
    CancelEdits,
    PreviousOfficer,
    NextOfficer,
    FindOfficer,
    SearchOfficer,
    SearchSwapTarget,
    EditManual,
    ExportManualText,
    ExportManualRich,
    PreviousSection,
    NextSection,
    Help,
    About,
};

using Handlers = std::map<Command, std::function<void()>>;
using SlotHandler = std::function<void(int slot)>; // the ten slot items, by slot number

// Commands on and off, each with all of its controls; a command without a handler stays off.
// A submenu is available while any of its items is.
class Availability {
public:
    void set(Command command, bool on) const;
    void set(std::initializer_list<Command> commands, bool on) const;
    // Where a command has one: the menu item that carries its shortcut, and its tool button.
    QAction* menuItem(Command command) const;
    QToolButton* toolButton(Command command) const;

private:
    friend class Builder;                               // fills it in while it builds the controls
    std::map<Command, std::vector<QObject*>> controls_; // of the commands with a handler
    std::map<Command, QAction*> menuItems_;
    std::map<Command, QToolButton*> toolButtons_;
    std::vector<QMenu*> submenus_;
};

// Menus, popup menus, the tool bar and the ten slot items, each control bound to its command's
// handler and given its start-up state. The controls are filed in `controls` by name (a menu by
// its own name in the window, a submenu as its menu item); a command without a handler among
// `handlers` stays disabled.
Availability BuildCommands(QMainWindow& window, QWidget* clientArea, layout::ControlMap& controls,
                           const Handlers& handlers, SlotHandler openSlot, QStyle* toolBarStyle);

} // namespace velk::ui::commands
