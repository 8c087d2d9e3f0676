#pragma once
// What the commands of the main window work on: the open save, the pages, the window's controls
// and its dialogs. The window owns all of it and hands it to each controller at construction.
#include "commands.h"
#include "controls.h"
#include "dialogs.h"
#include "session.h"

namespace velk {
class FileOpenError;
}

namespace velk::ui {

class EndingsBox;
class ItemsPage;
class ManualPage;
class OfficerPage;
class WindowState;

struct Editor {
    SaveSession& session;
    Dialogs& dialogs;
    const Controls& controls;
    const commands::Availability& commands;
    WindowState& state;
    ItemsPage& items;
    EndingsBox& endings;
    OfficerPage& officer;
    ManualPage& manual;

    void showError(const QString& text) const;
    // A command that writes stops when the files it replaces cannot be kept as safety copies.
    void reportSafetyCopyFailure(const FileOpenError& error) const;
};

} // namespace velk::ui
