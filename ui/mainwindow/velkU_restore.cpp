// Restoring from a backup: the user picks a basic backup, a safety copy or a file in a numbered
// full-backup folder; every source is checked as an open checks a save, and every target must
// still be the regular file holding what the editor read; a question names every file replaced
// and with what, and starts on No; the files as they are are kept as safety copies first; then
// all are replaced together, the save is loaded again and the user is told what came from where.
#include "velkU.h"

#include "backupnames.h"
#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "replacetogether.h"
#include "restore.h"
#include "savelayout.h"
#include "textedge.h"

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");
const QString kNothingReplaced = QStringLiteral("아무 파일도 바꾸지 않았습니다");

// The three kinds of source together first, so that none of them looks empty.
const QString kRestoreFilter =
    QStringLiteral("보르담 백업 (*.VBK, 자동백업, 번호 폴더)|*.VBK;*.E5S.*;*.E5S|"
                   "보르담 세이브 백업 (*.VBK)|*.VBK|"
                   "자동백업 폴더의 안전 사본 (*.E5S.*)|*.E5S.*|"
                   "전체 백업 폴더의 세이브 파일 (*.E5S)|*.E5S|"
                   "모든 파일 (*.*)|*.*");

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

QString restoreQuestion(const std::vector<RestoreContent>& contents, bool editsPending) {
    QString question = QStringLiteral("다음 파일을 백업으로 바꿉니다") + stepLines(contents) +
                       kLineBreak + kLineBreak +
                       QStringLiteral("지금 파일은 먼저 자동백업 폴더에 안전 사본으로 남깁니다");
    if (editsPending) {
        question += kLineBreak + QStringLiteral("화면에서 고친 값은 버려집니다");
    }
    return question + kLineBreak + kLineBreak + QStringLiteral("되살릴까요?");
}

// The save or common file a step would replace that no longer holds what the editor read: the
// game, or another program, wrote it since.
const RestoreContent* changedSinceRead(const std::vector<RestoreContent>& contents,
                                       const ShownSave& shown) {
    for (const RestoreContent& content : contents) {
        const RestoreTarget target = content.step.replaces;
        if (target != RestoreTarget::Companion &&
            content.current !=
                (target == RestoreTarget::Save ? shown.saveContent : shown.commonContent)) {
            return &content;
        }
    }
    return nullptr;
}

// The files the plan puts back, read and checked; or why nothing can be restored from it.
struct CheckedRestore {
    std::vector<RestoreContent> contents;
    QString refusal;
};

CheckedRestore checkRestore(const RestorePlan& plan, const ShownSave& shown) {
    if (!plan.problem.empty()) {
        return {{}, fromStd(plan.problem)};
    }
    CheckedRestore checked;
    try {
        checked.contents = ReadRestore(plan);
    } catch (const FileOpenError& e) {
        return {{}, fromStd(e.what())};
    }
    if (const RestoreContent* changed = changedSinceRead(checked.contents, shown)) {
        return {{},
                QStringLiteral("Cannot replace file %1\n\r").arg(fromPath(changed->step.target)) +
                    fromStd(ProblemText(FileProblem::Changed))};
    }
    return checked;
}

} // namespace

void TForm1::R1Click() {
    const Command command(*this);
    finishInterruptedReplacements();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("되살릴 백업을 고릅니다");
    request.filter = kRestoreFilter;
    request.initialFolder =
        fromPath(std::filesystem::path(ProposedBackupName(shown_.savePath.string())).parent_path());
    request.mustExist = true;
    const std::optional<QString> chosen = dialogs_.openFile(request);
    if (!chosen || shown_.empty() || nameLostInTheDialog(*chosen)) {
        return;
    }
    const CheckedRestore checked = checkRestore(
        PlanRestore(programFolder_, toStd(*chosen), shown_.savePath,
                    commonFileIsTheShownFolders() ? shown_.commonFile : std::filesystem::path()),
        shown_);
    if (!checked.refusal.isEmpty()) {
        showError(checked.refusal + kLineBreak + kLineBreak + kNothingReplaced);
        return;
    }
    const std::vector<RestoreContent>& contents = checked.contents;
    if (dialogs_.message(Dialogs::Kind::Confirmation, restoreQuestion(contents, applyPending()),
                         Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes) {
        return;
    }
    std::vector<std::filesystem::path> existing;
    std::vector<NewContent> files;
    for (const RestoreContent& content : contents) {
        if (content.current) {
            existing.push_back(content.step.target);
        }
        files.push_back({content.step.target, content.restored,
                         content.current.value_or(std::vector<std::uint8_t>())});
    }
    if (!keepSafetyCopies(existing) ||
        !replaceAndReload(files, ReplacingCommand::Restore, kNothingReplaced)) {
        return;
    }
    lastApply_.clear(); // the files no longer hold what that Apply wrote
    dialogs_.message(Dialogs::Kind::Information,
                     QStringLiteral("다음 파일을 백업에서 되살렸습니다") + stepLines(contents),
                     Dialogs::Buttons::Ok);
}

} // namespace velk::ui
