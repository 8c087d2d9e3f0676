#include "sidewindows.h"

#include "applycontroller.h"
#include "changeswindow.h"
#include "officerpage.h"
#include "officersearchdialog.h"
#include "opencontroller.h"
#include "windowstate.h"

#include <QTimer>

namespace velk::ui {

void SideWindows::showChangeList() {
    if (changesWindow_ == nullptr) {
        changesWindow_ = new ChangesWindow(&mainWindow_);
    }
    changesWindow_->reveal();
    showChangesNow();
}

// A key and the text change it makes, or several keys of one turn of the event loop, share one
// plan; one that falls inside a command waits for the command's end, which refreshes again.
void SideWindows::refreshChanges() {
    if (changesWindow_ == nullptr || changesWindow_->isHidden() || changesRefreshDue_) {
        return;
    }
    changesRefreshDue_ = true;
    QTimer::singleShot(0, &mainWindow_, [this] {
        changesRefreshDue_ = false;
        if (!state_.commandRunning() && changesWindow_->isVisible()) {
            showChangesNow();
        }
    });
}

void SideWindows::showChangesNow() {
    changesWindow_->showChanges(apply_.changesApplyWouldMake());
}

// Built hidden when it is first wanted rather than with the window, since most sessions never
// open it and building it is a noticeable part of start-up; kept for as long as the window lives.
OfficerSearchDialog& SideWindows::searchDialog() {
    if (searchDialog_ == nullptr) {
        SearchLists lists;
        lists.roster = officerPage_.roster();
        lists.swapTargets = officerPage_.swapTargets();
        lists.chooseOfficer = [this](int officer) { chooseOfficerFromSearch(officer); };
        lists.chooseSwapTarget = [this](int target) { officerPage_.chooseSwapTarget(target); };
        lists.revealHint = revealHint_;
        searchDialog_ = new OfficerSearchDialog(&mainWindow_, std::move(lists));
    }
    return *searchDialog_;
}

void SideWindows::openSearch() {
    searchDialog().reveal();
}

void SideWindows::searchFor(bool officers) {
    OfficerSearchDialog& dialog = searchDialog();
    dialog.selectMode(officers ? OfficerSearchDialog::Mode::Officer
                               : OfficerSearchDialog::Mode::SwapTarget);
    dialog.reveal();
    dialog.focusName();
}

// The found officer is selected and the officer change runs, with its question about edits.
void SideWindows::chooseOfficerFromSearch(int officer) {
    officerPage_.selectOfficer(officer);
    open_.selectOfficer(officer);
}

} // namespace velk::ui
