#include "windowstate.h"

#include "endingsbox.h"
#include "names.h"
#include "officerpage.h"
#include "savelayout.h"
#include "statusline.h"
#include "textedge.h"

#include <QLineEdit>

namespace velk::ui {

WindowState::WindowState(SaveSession& session, const Controls& controls,
                         const commands::Availability& commands, OfficerPage& officerPage,
                         EndingsBox& endingsBox, QObject* parent)
    : QObject(parent), session_(session), controls_(controls), commands_(commands),
      officerPage_(officerPage), endingsBox_(endingsBox) {}

// The names and the roster show the save and officer on screen, previous and next follow it, the
// backups copy it (and restore and the change list work on it), and the ending controls are
// enabled only when they show the common file of the folder on screen, which Apply writes.
void WindowState::show() {
    const ShownSave& shown = session_.shown();
    const bool loaded = session_.loaded();
    using enum commands::Command;
    showSaveNames();
    officerPage_.selectOfficer(shown.officer);
    commands_.set(PreviousOfficer, loaded && shown.officer > 0);
    commands_.set(NextOfficer, loaded && shown.officer < save::kOfficerCount - 1);
    commands_.set({BasicBackup, FullBackup, RestoreBackup, ShowChanges, Compare, ExportSave},
                  loaded);
    endingsBox_.setAvailable(shown.commonFileIsInFolder());
    commands_.set(UndoApply, session_.canUndo());
    emit refreshed();
}

void WindowState::showSaveNames() {
    const ShownSave& shown = session_.shown();
    controls_.saveName->setText(fromStd(shown.fileName()).toUpper());
    controls_.saveFolder->setText(fromPath(shown.folder));
    const std::optional<int> slot = shown.slot();
    controls_.saveLine->setPanelText(0, slot ? fromStd(SlotText(*slot)) : QString());
}

// Every edit passes here, so the change list follows the edits as they are typed; inside a
// command it waits for the command's end.
void WindowState::setEditsPending(bool pending) {
    session_.setEditsPending(pending);
    commands_.set(commands::Command::Apply, pending);
    if (commandDepth_ == 0) {
        emit editedOutside();
    }
}

void WindowState::silently(const std::function<void()>& change) {
    struct Silence {
        explicit Silence(int& depth) : depth_(depth) { ++depth_; }
        ~Silence() { --depth_; }
        int& depth_;
    } silence(silence_);
    change();
}

} // namespace velk::ui
