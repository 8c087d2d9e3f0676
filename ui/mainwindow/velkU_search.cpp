// The officer search dialog from the main window's side: the commands that open it and what a
// name it found does to the roster or to the swap target.
#include "velkU.h"

#include "findgenU.h"

#include <QComboBox>

namespace velk::ui {

// Created hidden after the window itself, and kept for as long as the window lives.
void TForm1::createSearchDialog() {
    SearchLists lists;
    lists.roster = combo(1);
    lists.swapTargets = combo(6);
    lists.chooseOfficer = [this](int officerIndex) { chooseOfficerFromSearch(officerIndex); };
    lists.chooseSwapTarget = [this](int target) { chooseSwapTargetFromSearch(target); };
    lists.revealHint = [this](const QString& hint) { RevealHint(hint); };
    searchDialog_ = new TForm3(this, std::move(lists));
}

void TForm1::F2Click() {
    searchDialog_->reveal();
}

void TForm1::Button8Click() {
    searchDialog_->selectMode(TForm3::Mode::Officer);
    searchDialog_->reveal();
    searchDialog_->focusName();
}

void TForm1::Button9Click() {
    searchDialog_->selectMode(TForm3::Mode::SwapTarget);
    searchDialog_->reveal();
    searchDialog_->focusName();
}

// The found officer is selected and the officer change runs, with its question about edits.
void TForm1::chooseOfficerFromSearch(int officerIndex) {
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(officerIndex);
    }
    ComboBox1Change();
}

// The found target becomes the swap target as a user's choice would, waiting for Apply, but
// without the list's change handler: the swap modes keep the state they have.
void TForm1::chooseSwapTargetFromSearch(int target) {
    {
        const Silence silence(*this);
        combo(6)->setCurrentIndex(target);
    }
    SetApplyPending(true);
}

} // namespace velk::ui
