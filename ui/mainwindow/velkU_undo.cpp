// Undoing an Apply: the files the last Apply of this run wrote get back what they held before
// it, only while they still hold what it wrote, all of them or none, and then the save is
// loaded again.
#include "velkU.h"

#include "errors.h"
#include "textedge.h"

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");
const QString kNothingUndone = QStringLiteral("아무 파일도 되돌리지 않았습니다");

} // namespace

void TForm1::U1Click() {
    const Command command(*this);
    if (!session_.canUndo()) {
        return;
    }
    QString question = QStringLiteral("다음 파일을 마지막으로 적용하기 전으로 되돌립니다");
    for (const SaveSession::AppliedFile& file : session_.lastApply()) {
        question += kLineBreak + fromPath(file.path);
    }
    if (applyPending()) {
        question += kLineBreak + kLineBreak + QStringLiteral("화면에서 고친 값은 버려집니다");
    }
    question += kLineBreak + kLineBreak + QStringLiteral("되돌릴까요?");
    if (dialogs_.message(Dialogs::Kind::Confirmation, question, Dialogs::Buttons::YesNo) !=
        Dialogs::Answer::Yes) {
        return;
    }
    try {
        session_.undoLastApply();
    } catch (const FileOpenError& e) {
        if (e.problem() == FileProblem::Changed) {
            dialogs_.message(
                Dialogs::Kind::Warning,
                QStringLiteral("마지막으로 적용한 뒤에 파일이 바뀌었습니다\n\r%1\n\r\n\r")
                        .arg(fromPath(e.path())) +
                    kNothingUndone,
                Dialogs::Buttons::Ok);
        } else {
            showError(fromStd(e.what()) + kLineBreak + kLineBreak + kNothingUndone);
        }
        return;
    }
    reloadShown();
}

} // namespace velk::ui
