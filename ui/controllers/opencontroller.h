#pragma once
// Opening a save: the settings file at start-up, the open dialog, the ten slots, a file handed
// to the window from outside, and choosing another officer, each with the question about the
// edits on screen first.
#include "applycontroller.h"
#include "editor.h"
#include "saveloader.h"
#include "settings.h"

#include <QString>

namespace velk::ui {

class OpenController {
public:
    OpenController(const Editor& editor, SaveLoader& loader, ApplyController& apply)
        : e_(editor), loader_(loader), apply_(apply) {}

    // Start-up: the settings file is read and rewritten; the program folder is the working one.
    void loadSettingsAtStart();
    void writeSettingsFile() const; // on closing: the settings stay for the next start
    const SettingsLines& settingsLines() const { return settingsLines_; }

    void open(); // through the open dialog
    void openSlot(int slot);
    void openGivenFile(const std::filesystem::path& path); // dropped or named on the command line
    bool selectOfficer(int officer);                       // false: the load failed
    // Previous (-1) and next (+1) first bring the officer page forward; only there do they move.
    void stepOfficer(int step);
    // Pending edits belong to the save and officer on screen: Yes applies them there. False:
    // that Apply could not write, and the command stops.
    bool settlePendingEdits();

private:
    bool settingsFileExists() const;
    bool settingsAgreeWithSaveFolder(); // re-reads the file when it names the shown folder
    void openThroughDialog();
    void openChosenFile(const std::filesystem::path& chosenPath);
    bool finishOpening();

    const Editor& e_;
    SaveLoader& loader_;
    ApplyController& apply_;
    SettingsLines settingsLines_; // the lines of VELKDIR.INI in memory
    bool settingsUnread_ = false; // the start could not read the file: it is never written
    QString openDialogFolder_;    // the open dialog's initial folder
    bool openDialogStartsInWorkingFolder_ = false;
};

} // namespace velk::ui
