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
    // What Apply would take from the screen.
    ApplyValues valuesOnScreen() const;
    // A command that writes stops when the files it replaces cannot be kept as safety copies.
    void reportSafetyCopyFailure(const FileOpenError& error) const;
    // Qt's dialog cannot give back a name that is not UTF-8: the user is told how to open the
    // file rather than shown a failure for a name no file has. True: said so.
    bool nameLostInTheDialog(const QString& chosen) const;
};

} // namespace velk::ui
