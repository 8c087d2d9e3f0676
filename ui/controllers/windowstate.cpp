#include "windowstate.h"

#include "endingsbox.h"
#include "names.h"
#include "officerpage.h"
#include "savelayout.h"
#include "statusline.h"
#include "textedge.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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
    showSaveNames();
    officerPage_.selectOfficer(shown.officer);
    commands_.set({"N4", "ToolButton7"}, loaded && shown.officer > 0);
    commands_.set({"N5", "ToolButton8"}, loaded && shown.officer < save::kOfficerCount - 1);
    commands_.set({"Button5", "Button12", "ToolButton3", "B1", "N2", "N3", "S1", "N10", "R1", "D1",
                   "M1", "T1"},
                  loaded);
    endingsBox_.setAvailable(shown.commonFileIsInFolder());
    commands_.set({"U1"}, session_.canUndo());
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
    controls_.apply->setEnabled(pending);
    controls_.applyTool->setEnabled(pending);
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
