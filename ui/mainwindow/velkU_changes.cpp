// The change list: the window "변경 내역" shows the write plan Apply would execute now, against
// the files as they are on disk.
#include "velkU.h"

#include "changeswindow.h"
#include "textedge.h"
#include "writeplan.h"

namespace velk::ui {

void TForm1::D1Click() {
    if (changesWindow_ == nullptr) {
        changesWindow_ = new ChangesWindow(this);
    }
    changesWindow_->reveal();
    refreshChanges();
}

void TForm1::refreshChanges() {
    if (changesWindow_ == nullptr || changesWindow_->isHidden()) {
        return;
    }
    changesWindow_->showChanges(ChangeRowsOf(writePlan(), shown().savePath));
}

} // namespace velk::ui
