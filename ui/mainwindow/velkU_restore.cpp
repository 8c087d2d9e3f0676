// Restoring from a backup: the user picks a basic backup, a safety copy or a file in a numbered
// full-backup folder; a question names every file replaced and with what; the files as they are
// are kept as safety copies first; then all are replaced together and the save is loaded again.
#include "velkU.h"

#include "errors.h"
#include "fileaccess.h"
#include "replacetogether.h"
#include "restore.h"
#include "textedge.h"

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");

QString restoreQuestion(const RestorePlan& plan, bool editsPending) {
    QString question = QStringLiteral("다음 파일을 백업으로 바꿉니다");
    for (const RestoreStep& step : plan.steps) {
        question += kLineBreak + fromPath(step.target) + kLineBreak + QStringLiteral("  ← ") +
                    fromPath(step.source);
    }
    question += kLineBreak + kLineBreak +
                QStringLiteral("지금 파일은 먼저 자동백업 폴더에 안전 사본으로 남깁니다");
    if (editsPending) {
        question += kLineBreak + QStringLiteral("화면에서 고친 값은 버려집니다");
    }
    return question + kLineBreak + kLineBreak + QStringLiteral("되살릴까요?");
}

} // namespace

void TForm1::R1Click() {
    const Command command(*this);
    finishInterruptedReplacements();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("되살릴 백업을 고릅니다");
    request.filter = QStringLiteral("보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*");
    request.initialFolder = fromPath(programFolder_);
    request.mustExist = true;
    const std::optional<QString> chosen = dialogs_.openFile(request);
    if (!chosen || shown_.empty()) {
        return;
    }
    const RestorePlan plan =
        PlanRestore(programFolder_, toStd(*chosen), shown_.savePath,
                    commonFileIsTheShownFolders() ? shown_.commonFile : std::filesystem::path());
    if (!plan.problem.empty()) {
        showError(fromStd(plan.problem) + kLineBreak + kLineBreak +
                  QStringLiteral("아무 파일도 바꾸지 않았습니다"));
        return;
    }
    if (dialogs_.message(Dialogs::Kind::Confirmation, restoreQuestion(plan, applyPending()),
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return;
    }
    std::vector<std::filesystem::path> targets;
    std::vector<NewContent> files;
    try {
        for (const RestoreStep& step : plan.steps) {
            std::vector<std::uint8_t> old;
            if (std::filesystem::exists(step.target)) {
                old = ReadFileBytes(step.target, kCopiedFileCap);
                targets.push_back(step.target);
            }
            files.push_back({step.target, ReadFileBytes(step.source, kCopiedFileCap), old});
        }
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()) + kLineBreak + kLineBreak +
                  QStringLiteral("아무 파일도 바꾸지 않았습니다"));
        return;
    }
    if (!keepSafetyCopies(targets)) {
        return;
    }
    if (replaceAndReload(files, ReplacingCommand::Restore,
                         QStringLiteral("아무 파일도 바꾸지 않았습니다"))) {
        lastApply_.clear(); // the files no longer hold what that Apply wrote
    }
}

} // namespace velk::ui
