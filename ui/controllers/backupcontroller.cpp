/*
 * Runs the two backup commands and reports their results in message boxes. basicBackup asks for a
 * target name, proposed from the save's path, and copies the main file there. fullBackup copies
 * into a new folder under the program folder. Both show a progress gauge while copying and turn a
 * FileOpenError into an error box.
 */
#include "backupcontroller.h"

#include "backup.h"
#include "backupnames.h"
#include "errors.h"
#include "progressgauge.h"
#include "textedge.h"

namespace velk::ui {

namespace {

// Dialog texts in this program break lines as LF CR.
const QString kLineBreak = QStringLiteral("\n\r");

ProgressGauge gaugeOf(const Controls& controls) {
    return ProgressGauge(controls.gaugeHolder, controls.gauge);
}

// What was written, and after it what could not be found; never a name that was not copied.
QString fullBackupMessage(const FullBackupCopies& copies) {
    QString shown = QStringLiteral("다음 파일을 저장했습니다");
    for (const std::string& name : copies.written) {
        shown += kLineBreak + fromStd(name);
    }
    if (!copies.missing.empty()) {
        shown += kLineBreak + kLineBreak +
                 QStringLiteral("다음 파일은 찾을 수 없어 복사하지 못했습니다");
        for (const std::filesystem::path& missing : copies.missing) {
            shown += kLineBreak + fromPath(missing);
        }
    }
    return shown;
}

} // namespace

void BackupController::basicBackup() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("보르담 세이브 파일의 사본을 생성합니다");
    request.filter = QStringLiteral("보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*");
    request.filterIndex = 0;
    request.fileName = fromStd(ProposedBackupName(e_.session.shown().savePath.string()));
    request.defaultSuffix = QStringLiteral("VBK");
    request.askBeforeReplacing = true;
    const std::optional<QString> chosen = e_.dialogs.saveFile(request);
    // A cancelled dialog does nothing.
    if (!chosen) {
        return;
    }
    try {
        std::filesystem::path target;
        BasicBackupOutcome outcome{};
        {
            ProgressGauge gauge = gaugeOf(e_.controls);
            target = BasicBackupTarget(toStd(*chosen));
            // The messages show only the file name of the target that BasicBackupTarget derived
            // from the chosen name, not its full path.
            outcome = BasicBackup(e_.session.shown().savePath, target, gauge.progress());
        }
        const QString name = fromStd(target.filename().string());
        // Choosing the open save itself as the target makes no copy, which is reported as a
        // warning, not an error.
        if (outcome == BasicBackupOutcome::TargetIsSource) {
            e_.dialogs.message(
                Dialogs::Kind::Warning,
                name + QStringLiteral(" 은(는) 지금 에디팅하고 있는 세이브 파일입니다") +
                    kLineBreak + QStringLiteral("사본을 만들지 않았습니다"),
                Dialogs::Buttons::Ok);
            return;
        }
        e_.dialogs.message(Dialogs::Kind::Information, name + QStringLiteral(" 로 저장되었습니다"),
                           Dialogs::Buttons::Ok);
    } catch (const FileOpenError& error) {
        e_.showError(QString::fromStdString(error.what()));
    }
}

void BackupController::fullBackup() {
    try {
        FullBackupCopies copies;
        {
            ProgressGauge gauge = gaugeOf(e_.controls);
            copies = FullBackup(e_.session.shown().savePath, e_.session.programFolder(),
                                FullBackupNames(e_.session.shown().fileName()), gauge.progress());
        }
        // Two boxes are shown in turn: first the new folder, then the files written and any that
        // were not found.
        e_.dialogs.message(Dialogs::Kind::Information,
                           QStringLiteral("다음 폴더가 생성되었습니다") + kLineBreak +
                               fromPath(copies.folder),
                           Dialogs::Buttons::Ok);
        // Any missing file turns the second box into a warning.
        e_.dialogs.message(copies.missing.empty() ? Dialogs::Kind::Information
                                                  : Dialogs::Kind::Warning,
                           fullBackupMessage(copies), Dialogs::Buttons::Ok);
    } catch (const FileOpenError& error) {
        e_.showError(QString::fromStdString(error.what()));
    }
}

} // namespace velk::ui
