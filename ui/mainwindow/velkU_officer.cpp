// Officer selection, navigation and cancel.
#include "velkU.h"

#include "officerpage.h"

#include <QTabWidget>

namespace velk::ui {

namespace {

constexpr int kOfficerPage = 1;

} // namespace

void TForm1::N4Click() {
    stepOfficer(-1);
}

void TForm1::N5Click() {
    stepOfficer(+1);
}

// Previous and next first bring the officer page forward; only there do they move.
void TForm1::stepOfficer(int step) {
    if (pageControl()->currentIndex() != kOfficerPage) {
        pageControl()->setCurrentIndex(kOfficerPage);
        return;
    }
    SelectOfficer(officerPage_->selectedOfficer() + step);
}

void TForm1::Button2Click() {
    const Command command(*this);
    if (!applyPending() ||
        dialogs_.message(Dialogs::Kind::Confirmation, QStringLiteral("초기 데이터로 돌아갑니다"),
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return;
    }
    if (LoadSave()) {
        ReadCommonFlags();
    }
}

} // namespace velk::ui
