#include "opencontroller.h"

#include "errors.h"
#include "fsutil.h"
#include "idlehints.h"
#include "names.h"
#include "officerpage.h"
#include "savelayout.h"
#include "statusline.h"
#include "textedge.h"
#include "windowstate.h"

#include <QAction>
#include <QTabWidget>

namespace velk::ui {

namespace {

constexpr int kOfficerTab = 1;
const QString kSaveEditsQuestion = QStringLiteral("변경사항을 저장합니까?");

QString editingMessage(int slot) {
    return QString::number(slot) + QStringLiteral("번 세이브 파일을 에디팅합니다");
}

// The folder the program was started in, deleted since: the working folder cannot be taken, and
// the kernel still knows its last name.
QString deletedWorkingFolderMessage() {
    std::error_code error;
    const std::string name = std::filesystem::read_symlink("/proc/self/cwd", error).string();
    return QStringLiteral("에디터를 시작한 폴더를 찾을 수 없습니다\n\r%1\n\r에디터를 종료합니다")
        .arg(fromStd(error ? std::string() : name));
}

} // namespace

bool OpenController::settingsFileExists() const {
    return findFileNoCase(e_.session.programFolder(), kSettingsFileName).has_value();
}

// A settings file the start could not read may hold what the user still needs: it is never
// written over in that run.
void OpenController::writeSettingsFile() const {
    if (!settingsUnread_) {
        WriteSettingsFile(pathNoCase(e_.session.programFolder(), kSettingsFileName),
                          settingsLines_);
    }
}

// The settings lines are taken from the file when there is one; line 1 always becomes the folder
// the program was started in, and the file is rewritten at once unless it holds those very bytes
// already, as it does on every start from the same folder. Without that folder there is nothing
// to work in: the program folder stays empty, which ends the program after the message. A file
// that cannot be read is said so once, here, and left as it is for the whole run.
void OpenController::loadSettingsAtStart() {
    std::error_code noFolder;
    const std::filesystem::path workingFolder = std::filesystem::current_path(noFolder);
    if (noFolder) {
        e_.showError(deletedWorkingFolderMessage());
        return;
    }
    e_.session.setProgramFolder(workingFolder);
    const std::filesystem::path settingsFile = pathNoCase(workingFolder, kSettingsFileName);
    try {
        if (settingsFileExists()) {
            settingsLines_ = ReadSettingsFile(settingsFile);
            openDialogFolder_ = fromStd(SettingsFolder(settingsLines_, 2));
        }
    } catch (const FileOpenError& error) {
        settingsUnread_ = true;
        e_.showError(QString::fromStdString(error.what()) +
                     QStringLiteral("\n\r\n\r설정 파일을 읽지 못했으므로 이번 실행에서는 "
                                    "이 파일을 고쳐 쓰지 않습니다"));
    }
    SetSettingsFolder(settingsLines_, 1, workingFolder.string());
    if (settingsUnread_) {
        return;
    }
    try {
        UpdateSettingsFile(settingsFile, settingsLines_);
    } catch (const FileOpenError& error) {
        e_.showError(QString::fromStdString(error.what()));
    }
}

bool OpenController::settingsAgreeWithSaveFolder() {
    if (settingsUnread_ || !settingsFileExists() ||
        !SameFolder(SettingsFolder(settingsLines_, 2), e_.session.shown().folder)) {
        return false;
    }
    settingsLines_ = ReadSettingsFile(pathNoCase(e_.session.programFolder(), kSettingsFileName));
    return true;
}

void OpenController::open() {
    const WindowState::Command command(e_.state);
    try {
        openThroughDialog();
    } catch (const FileOpenError& error) {
        e_.showError(QString::fromStdString(error.what()));
    }
}

void OpenController::openThroughDialog() {
    if (!settlePendingEdits()) {
        return;
    }
    if (settingsAgreeWithSaveFolder()) {
        openDialogFolder_ = fromStd(SettingsFolder(settingsLines_, 2));
    } else {
        openDialogStartsInWorkingFolder_ = true;
    }

    Dialogs::FileRequest request;
    request.title = QStringLiteral("보르담 세이브 데이터를 엽니다");
    request.filter = QStringLiteral("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|"
                                    "보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*");
    request.filterIndex = 0;
    request.initialFolder = openDialogFolder_;
    request.fileName = fromPath(e_.session.shown().savePath);
    request.startInWorkingFolder = openDialogStartsInWorkingFolder_;
    const std::optional<QString> chosen = e_.dialogs.openFile(request);
    if (chosen && !e_.nameLostInTheDialog(*chosen)) {
        openChosenFile(toStd(*chosen));
    }
}

// A file handed to the window from outside opens as one chosen in the open dialog does, with
// the question about pending edits first; while opening waits (the manual is being edited) it
// is not taken.
void OpenController::openGivenFile(const std::filesystem::path& path) {
    const WindowState::Command command(e_.state);
    if (!e_.controls.open->isEnabled()) {
        return;
    }
    try {
        if (settlePendingEdits()) {
            openChosenFile(path);
        }
    } catch (const FileOpenError& error) {
        e_.showError(QString::fromStdString(error.what()));
    }
}

void OpenController::openChosenFile(const std::filesystem::path& chosenPath) {
    if (fileLength(chosenPath) != save::kFileSize) {
        e_.dialogs.message(Dialogs::Kind::Warning,
                           QStringLiteral("파일 크기가 맞지 않습니다\n\r"
                                          "세이브 파일이 손상되었을 가능성이 있습니다"),
                           Dialogs::Buttons::Ok);
    }
    const std::filesystem::path saveFolder = chosenPath.parent_path();
    if (!loader_.loadFrom(chosenPath, saveFolder)) {
        return;
    }

    e_.controls.hints->setPanelText(0, text(kIdleHintAfterLoad));
    e_.officer.selectOfficer(0);
    if (!settingsAgreeWithSaveFolder()) {
        SetSettingsFolder(settingsLines_, 2, saveFolder.string());
        writeSettingsFile();
    }

    const std::optional<int> slot = e_.session.shown().slot();
    if (!finishOpening()) {
        return;
    }
    e_.dialogs.message(Dialogs::Kind::Information,
                       slot ? editingMessage(*slot)
                            : QStringLiteral("세이브 파일의 번호를 알아오는데 실패했습니다"),
                       Dialogs::Buttons::Ok);
}

void OpenController::openSlot(int slot) {
    const WindowState::Command command(e_.state);
    const std::string saveFolder = SettingsFolder(settingsLines_, 2);
    const std::optional<std::filesystem::path> path =
        settingsLines_.size() < 2 || saveFolder.empty()
            ? std::nullopt
            : findFileNoCase(saveFolder, SlotFileName(slot));
    if (!path) {
        e_.dialogs.message(Dialogs::Kind::Information,
                           QStringLiteral("현재 설정된 폴더에서 해당 파일을 찾을 수 없습니다\n\r"
                                          "'파일->열기'로 세이브 데이터를 불러오세요"),
                           Dialogs::Buttons::Ok);
        return;
    }
    if (!settlePendingEdits()) {
        return;
    }

    e_.officer.selectOfficer(0);
    if (!loader_.loadFrom(*path, saveFolder) || !loader_.readCommonFlags() || !finishOpening()) {
        return;
    }
    e_.dialogs.message(Dialogs::Kind::Information, editingMessage(slot), Dialogs::Buttons::Ok);
}

// The steps both opens share once the save has been loaded: the manual, the save shown again
// from the bytes just read with the first officer and the stage's section, the header and the
// common file. The backups are there whenever a save is on screen, already while the open tells
// what it opened.
bool OpenController::finishOpening() {
    loader_.loadManualOrReport();
    loader_.showLoadedAgain();
    e_.state.show();
    loader_.showSaveHeader();
    return loader_.readCommonFlags();
}

// An Apply refused by its checks lets the command go on (the edits are then dropped by the
// load); one that could not write stops it, so nothing is lost behind the error box.
bool OpenController::settlePendingEdits() {
    if (!e_.session.editsPending() ||
        e_.dialogs.message(Dialogs::Kind::Confirmation, kSaveEditsQuestion,
                           Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return true;
    }
    return apply_.apply() != ApplyController::Outcome::Failed;
}

// The save prompt belongs to the officer on screen, then the whole save is loaded again for the
// new officer, and the common file after it.
bool OpenController::selectOfficer(int officer) {
    const WindowState::Command command(e_.state);
    e_.commands.set({commands::Command::PreviousOfficer, commands::Command::NextOfficer}, true);
    e_.officer.selectOfficer(e_.session.shown().officer);
    if (!settlePendingEdits()) {
        return false;
    }
    e_.officer.selectOfficer(officer);
    return loader_.loadShown() && loader_.readCommonFlags();
}

void OpenController::stepOfficer(int step) {
    if (e_.controls.pages->currentIndex() != kOfficerTab) {
        e_.controls.pages->setCurrentIndex(kOfficerTab);
        return;
    }
    selectOfficer(e_.officer.selectedOfficer() + step);
}

} // namespace velk::ui
