// The officer search dialog from the main window's side: the commands that open it and what a
// name it found does to the roster or to the swap target.
#include "velkU.h"

#include "officerpage.h"

#include "findgenU.h"

#include <QComboBox>

namespace velk::ui {

// Built hidden when it is first wanted rather than with the window, since most sessions never
// open it and building it is a noticeable part of start-up; kept for as long as the window lives.
TForm3* TForm1::searchDialog() {
    if (searchDialog_ == nullptr) {
        createSearchDialog();
    }
    return searchDialog_;
}

void TForm1::createSearchDialog() {
    SearchLists lists;
    lists.roster = officerPage_->roster();
    lists.swapTargets = officerPage_->swapTargets();
    lists.chooseOfficer = [this](int officerIndex) { chooseOfficerFromSearch(officerIndex); };
    lists.chooseSwapTarget = [this](int target) { officerPage_->chooseSwapTarget(target); };
    lists.revealHint = [this](const QString& hint) { RevealHint(hint); };
    searchDialog_ = new TForm3(this, std::move(lists));
}

void TForm1::F2Click() {
    searchDialog()->reveal();
}

void TForm1::Button8Click() {
    searchDialog()->selectMode(TForm3::Mode::Officer);
    searchDialog_->reveal();
    searchDialog_->focusName();
}

void TForm1::Button9Click() {
    searchDialog()->selectMode(TForm3::Mode::SwapTarget);
    searchDialog_->reveal();
    searchDialog_->focusName();
}

// The found officer is selected and the officer change runs, with its question about edits.
void TForm1::chooseOfficerFromSearch(int officerIndex) {
    officerPage_->selectOfficer(officerIndex);
    SelectOfficer(officerIndex);
}

} // namespace velk::ui
