// The change list: the window "변경 내역" shows what Apply would do now: nothing while Apply is
// off, the refusal alone while a file it checks first changed on disk, else the write plan.
#include "velkU.h"

#include "changeswindow.h"
#include "errors.h"
#include "textedge.h"
#include "writeplan.h"

#include <QTimer>

namespace velk::ui {

void TForm1::D1Click() {
    if (changesWindow_ == nullptr) {
        changesWindow_ = new ChangesWindow(this);
    }
    changesWindow_->reveal();
    showChangesNow();
}

// A key and the text change it makes, or several keys of one turn of the event loop, share one
// plan; one that falls inside a command waits for the command's end, which refreshes again.
void TForm1::refreshChanges() {
    if (changesWindow_ == nullptr || changesWindow_->isHidden() || changesRefreshDue_) {
        return;
    }
    changesRefreshDue_ = true;
    QTimer::singleShot(0, this, [this] {
        changesRefreshDue_ = false;
        if (commandDepth_ == 0 && changesWindow_->isVisible()) {
            showChangesNow();
        }
    });
}

void TForm1::showChangesNow() {
    changesWindow_->showChanges(changesApplyWouldMake());
}

ChangeRows TForm1::changesApplyWouldMake() const {
    if (!applyPending()) {
        return {};
    }
    const WritePlan plan = writePlan();
    try {
        requireFilesAsShown(plan);
    } catch (const FileOpenError& e) {
        const QString why =
            e.problem() == FileProblem::Changed ? changedSinceShown(e.path()) : fromStd(e.what());
        return {{}, {{fromPath(e.path().filename()), why}}};
    }
    return ChangeRowsOf(plan, shown_);
}

} // namespace velk::ui
