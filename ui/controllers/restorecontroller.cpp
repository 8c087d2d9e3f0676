#include "restorecontroller.h"

#include "errors.h"
#include "restore.h"
#include "textedge.h"
#include "windowstate.h"

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");
const QString kNothingUndone = QStringLiteral("아무 파일도 되돌리지 않았습니다");
const QString kNothingReplaced = QStringLiteral("아무 파일도 바꾸지 않았습니다");
const QString kEditsDropped = QStringLiteral("화면에서 고친 값은 버려집니다");

QString undoQuestion(const std::vector<SaveSession::AppliedFile>& files, bool editsPending) {
    QString question = QStringLiteral("다음 파일을 마지막으로 적용하기 전으로 되돌립니다");
    for (const SaveSession::AppliedFile& file : files) {
        question += kLineBreak + fromPath(file.path);
    }
    if (editsPending) {
        question += kLineBreak + kLineBreak + kEditsDropped;
    }
    return question + kLineBreak + kLineBreak + QStringLiteral("되돌릴까요?");
}

QString restoreQuestion(const RestorePlan& plan, bool editsPending) {
    QString question = QStringLiteral("다음 파일을 백업으로 바꿉니다");
    for (const RestoreStep& step : plan.steps) {
        question += kLineBreak + fromPath(step.target) + kLineBreak + QStringLiteral("  ← ") +
                    fromPath(step.source);
    }
    question += kLineBreak + kLineBreak +
                QStringLiteral("지금 파일은 먼저 자동백업 폴더에 안전 사본으로 남깁니다");
    if (editsPending) {
        question += kLineBreak + kEditsDropped;
    }
    return question + kLineBreak + kLineBreak + QStringLiteral("되살릴까요?");
}

} // namespace

// Only while every file still holds what the Apply wrote, all of them or none.
void RestoreController::undoLastApply() {
    const WindowState::Command command(e_.state);
    if (!e_.session.canUndo() ||
        e_.dialogs.message(Dialogs::Kind::Confirmation,
                           undoQuestion(e_.session.lastApply(), e_.session.editsPending()),
                           Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return;
    }
    try {
        e_.session.undoLastApply();
    } catch (const FileOpenError& error) {
        if (error.problem() == FileProblem::Changed) {
            e_.dialogs.message(
                Dialogs::Kind::Warning,
                QStringLiteral("마지막으로 적용한 뒤에 파일이 바뀌었습니다\n\r%1\n\r\n\r")
                        .arg(fromPath(error.path())) +
                    kNothingUndone,
                Dialogs::Buttons::Ok);
        } else {
            e_.showError(fromStd(error.what()) + kLineBreak + kLineBreak + kNothingUndone);
        }
        return;
    }
    loader_.reloadShown();
}

// The user picks a basic backup, a safety copy or a file in a numbered full-backup folder; the
// files as they are are kept as safety copies first; then all are replaced together.
void RestoreController::restoreBackup() {
    const WindowState::Command command(e_.state);
    Dialogs::FileRequest request;
    request.title = QStringLiteral("되살릴 백업을 고릅니다");
    request.filter = QStringLiteral("보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*");
    request.initialFolder = fromPath(e_.session.programFolder());
    request.mustExist = true;
    const std::optional<QString> chosen = e_.dialogs.openFile(request);
    if (!chosen || !e_.session.loaded()) {
        return;
    }
    const RestorePlan plan = e_.session.planRestore(toStd(*chosen));
    if (!plan.problem.empty()) {
        e_.showError(fromStd(plan.problem) + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    if (e_.dialogs.message(Dialogs::Kind::Confirmation,
                           restoreQuestion(plan, e_.session.editsPending()),
                           Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return;
    }
    PreparedRestore prepared;
    try {
        prepared = e_.session.prepareRestore(plan);
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()) + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    try {
        e_.session.keepSafetyCopies(prepared.existingTargets);
    } catch (const FileOpenError& error) {
        e_.reportSafetyCopyFailure(error);
        return;
    }
    try {
        e_.session.restore(prepared);
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()) + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    loader_.reloadShown();
}

} // namespace velk::ui
