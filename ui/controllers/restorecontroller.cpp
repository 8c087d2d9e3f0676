/*
 * Puts files back through the session on e_: undoLastApply returns the last Apply's files to their
 * earlier content, restoreBackup replaces files with those a chosen backup copies, and both load
 * the save again through loader_ when they succeed. Each first settles a replacement a crash cut
 * short, then asks with a question that starts on No and names every file. restoreBackup keeps a
 * fixed order: plan, read, ask, keep safety copies, replace, reload, report.
 */
#include "restorecontroller.h"

#include "backupnames.h"
#include "errors.h"
#include "interrupted.h"
#include "restore.h"
#include "savecompare.h"
#include "savelayout.h"
#include "textedge.h"
#include "windowstate.h"

#include <algorithm>

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");
const QString kNothingUndone = QStringLiteral("아무 파일도 되돌리지 않았습니다");
const QString kNothingReplaced = QStringLiteral("아무 파일도 바꾸지 않았습니다");
const QString kEditsDropped = QStringLiteral("화면에서 고친 값은 버려집니다");

// Builds a heading, one path per applied file in the order lastApply gives, and the dropped-edits
// note only when edits are pending. With two files and pending edits the text has seven lines: the
// heading, two paths, a blank, the note, a blank and the question.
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

// The three kinds of source together first, so that none of them looks empty.
const QString kRestoreFilter =
    QStringLiteral("보르담 백업 (*.VBK, 자동백업, 번호 폴더)|*.VBK;*.E5S.*;*.E5S|"
                   "보르담 세이브 백업 (*.VBK)|*.VBK|"
                   "자동백업 폴더의 안전 사본 (*.E5S.*)|*.E5S.*|"
                   "전체 백업 폴더의 세이브 파일 (*.E5S)|*.E5S|"
                   "모든 파일 (*.*)|*.*");

// Gives two lines per step, the target and then "← source", each led by a break so the result
// appends straight to a heading. A third line appears only when a step replacing the save brings
// back a byte count other than save::kFileSize.
QString stepLines(const std::vector<RestoreContent>& contents) {
    QString lines;
    for (const RestoreContent& content : contents) {
        lines += kLineBreak + fromPath(content.step.target) + kLineBreak + QStringLiteral("  ← ") +
                 fromPath(content.step.source);
        if (content.step.replaces == RestoreTarget::Save &&
            content.restored.size() != save::kFileSize) {
            lines += kLineBreak + QStringLiteral("  파일 크기가 맞지 않습니다: %1바이트 "
                                                 "(세이브 파일은 %2바이트)")
                                      .arg(content.restored.size())
                                      .arg(save::kFileSize);
        }
    }
    return lines;
}

// What the restore brings back into the open save, field by field: the count and the first few.
QString comparisonLines(const std::vector<RestoreContent>& contents) {
    constexpr std::size_t kShownDifferences = 5;
    // Only the first content that replaces the save is compared, and only when its current bytes
    // were read; otherwise the section is empty and the question goes without it. With eight
    // differences the text shows the count 8, the first five lines, then a line for the other 3.
    const auto save = std::ranges::find(contents, RestoreTarget::Save,
                                        [](const RestoreContent& c) { return c.step.replaces; });
    if (save == contents.end() || !save->current) {
        return {};
    }
    const SaveComparison comparison = CompareSaves(*save->current, save->restored);
    const std::vector<FieldDifference>& differences = comparison.differences;
    if (differences.empty()) {
        return kLineBreak + kLineBreak + fromStd(std::string(kSavesIdentical));
    }
    QString lines = kLineBreak + kLineBreak +
                    QStringLiteral("되살리면 세이브에서 항목 %1개가 바뀝니다 (지금 → 백업)")
                        .arg(differences.size());
    const std::size_t shown = std::min(differences.size(), kShownDifferences);
    for (std::size_t i = 0; i < shown; ++i) {
        lines += kLineBreak + QStringLiteral("  ") + fromStd(DifferenceLine(differences[i]));
    }
    if (differences.size() > shown) {
        lines += kLineBreak + QStringLiteral("  그 밖에 %1개").arg(differences.size() - shown);
    }
    return lines;
}

QString restoreQuestion(const std::vector<RestoreContent>& contents, bool editsPending) {
    QString question = QStringLiteral("다음 파일을 백업으로 바꿉니다") + stepLines(contents) +
                       comparisonLines(contents) + kLineBreak + kLineBreak +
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
    // This runs before anything is asked, so a replacement a crash cut short is settled before
    // this command replaces files of its own.
    FinishInterruptedReplacements(e_);
    // With nothing to undo the command returns silently; any answer but Yes also returns with no
    // file touched.
    if (!e_.session.canUndo() ||
        e_.dialogs.message(Dialogs::Kind::Confirmation,
                           undoQuestion(e_.session.lastApply(), e_.session.editsPending()),
                           Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes) {
        return;
    }
    try {
        e_.session.undoLastApply();
    } catch (const ChangedSinceApply& changed) {
        e_.dialogs.message(
            Dialogs::Kind::Warning,
            QStringLiteral("마지막으로 적용한 뒤에 파일이 바뀌었습니다\n\r%1\n\r\n\r")
                    .arg(fromPath(changed.path())) +
                kNothingUndone,
            Dialogs::Buttons::Ok);
        return;
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()) + kLineBreak + kLineBreak + kNothingUndone);
        return;
    }
    // This is reached only after a successful undo; reloadShown still refuses a save of the wrong
    // length and leaves the screen as it was.
    loader_.reloadShown();
}

// The user picks a basic backup, a safety copy or a file in a numbered full-backup folder; every
// source is checked as an open checks a save, and every target must still be the regular file
// holding what the editor read; the question starts on No; the files as they are are kept as
// safety copies first; then all are replaced together, the save is loaded again and the user is
// told what came from where.
void RestoreController::restoreBackup() {
    const WindowState::Command command(e_.state);
    FinishInterruptedReplacements(e_);
    Dialogs::FileRequest request;
    request.title = QStringLiteral("되살릴 백업을 고릅니다");
    request.filter = kRestoreFilter;
    // The dialog opens in the folder of the name ProposedBackupName gives for a backup of the
    // shown save.
    request.initialFolder =
        fromPath(std::filesystem::path(ProposedBackupName(e_.session.shown().savePath.string()))
                     .parent_path());
    request.mustExist = true;
    const std::optional<QString> chosen = e_.dialogs.openFile(request);
    if (!chosen || !e_.session.loaded() || e_.nameLostInTheDialog(*chosen)) {
        return;
    }
    const RestorePlan plan = e_.session.planRestore(toStd(*chosen));
    // A non-empty problem is the planner's reason for refusing; it is shown with the note that
    // nothing was replaced.
    if (!plan.problem.empty()) {
        e_.showError(fromStd(plan.problem) + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    std::vector<RestoreContent> contents;
    try {
        // Every source is read before asking, so the question can show sizes and the field
        // comparison from the very bytes restore is given.
        contents = e_.session.readRestore(plan);
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()) + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    if (e_.dialogs.message(Dialogs::Kind::Confirmation,
                           restoreQuestion(contents, e_.session.editsPending()),
                           Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes) {
        return;
    }
    try {
        // The current targets are kept first; if that fails the command stops before any restore
        // is attempted.
        e_.session.keepSafetyCopies(SaveSession::TargetsInPlace(contents));
    } catch (const FileOpenError& error) {
        e_.reportSafetyCopyFailure(error);
        return;
    }
    try {
        e_.session.restore(contents);
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()) + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    loader_.reloadShown();
    // The report repeats the step lines of the question, without the comparison.
    e_.dialogs.message(Dialogs::Kind::Information,
                       QStringLiteral("다음 파일을 백업에서 되살렸습니다") + stepLines(contents),
                       Dialogs::Buttons::Ok);
}

} // namespace velk::ui
