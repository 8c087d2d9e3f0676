// Start-up settings, opening a save through the dialog or by slot number.
#include "velkU.h"

#include "errors.h"
#include "fsutil.h"
#include "givenfile.h"
#include "idlehints.h"
#include "names.h"
#include "savelayout.h"
#include "statusline.h"
#include "textedge.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace velk::ui {

namespace {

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

std::filesystem::path TForm1::programFolder() const {
    return programFolder_;
}

QString TForm1::currentSavePath() const {
    return fromPath(shown_.savePath);
}

bool TForm1::settingsFileExists() const {
    return findFileNoCase(programFolder_, kSettingsFileName).has_value();
}

bool TForm1::manualFileExists() const {
    return findFileNoCase(programFolder_, kManualFileName).has_value();
}

// A settings file the start could not read may hold what the user still needs: it is never
// written over in that run.
void TForm1::writeSettingsFile() {
    if (!settingsUnread_) {
        WriteSettingsFile(pathNoCase(programFolder_, kSettingsFileName), settingsLines_);
    }
}

// The settings lines are taken from the file when there is one; line 1 always becomes the folder
// the program was started in, and the file is rewritten at once unless it holds those very bytes
// already, as it does on every start from the same folder. Without that folder there is nothing
// to work in: the program folder stays empty, which ends the program after the message. A file
// that cannot be read is said so once, here, and left as it is for the whole run.
void TForm1::loadSettingsAtStart() {
    std::error_code noFolder;
    programFolder_ = std::filesystem::current_path(noFolder);
    if (noFolder) {
        programFolder_.clear();
        showError(deletedWorkingFolderMessage());
        return;
    }
    try {
        if (settingsFileExists()) {
            settingsLines_ = ReadSettingsFile(pathNoCase(programFolder_, kSettingsFileName));
            openDialogFolder_ = fromStd(SettingsFolder(settingsLines_, 2));
        }
    } catch (const FileOpenError& e) {
        settingsUnread_ = true;
        showError(QString::fromStdString(e.what()) +
                  QStringLiteral("\n\r\n\r설정 파일을 읽지 못했으므로 이번 실행에서는 "
                                 "이 파일을 고쳐 쓰지 않습니다"));
    }
    SetSettingsFolder(settingsLines_, 1, programFolder_.string());
    if (settingsUnread_) {
        return;
    }
    try {
        UpdateSettingsFile(pathNoCase(programFolder_, kSettingsFileName), settingsLines_);
    } catch (const FileOpenError& e) {
        showError(QString::fromStdString(e.what()));
    }
}

// Re-reads the settings file when it still names the save folder on screen.
bool TForm1::settingsAgreeWithSaveFolder() {
    if (settingsUnread_ || !settingsFileExists() ||
        !SameFolder(SettingsFolder(settingsLines_, 2), shown_.folder)) {
        return false;
    }
    settingsLines_ = ReadSettingsFile(pathNoCase(programFolder_, kSettingsFileName));
    return true;
}

void TForm1::O1Click() {
    const Command command(*this);
    try {
        openThroughDialog();
    } catch (const FileOpenError& e) {
        showError(QString::fromStdString(e.what()));
    }
}

void TForm1::openThroughDialog() {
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
    request.fileName = currentSavePath();
    request.startInWorkingFolder = openDialogStartsInWorkingFolder_;
    const std::optional<QString> chosen = dialogs_.openFile(request);
    if (chosen && !nameLostInTheDialog(*chosen)) {
        openChosenFile(toStd(*chosen));
    }
}

// Qt's dialog cannot give back a name that is not UTF-8: the user is told how to open the file
// rather than shown a failure for a name no file has.
bool TForm1::nameLostInTheDialog(const QString& chosen) {
    const std::optional<std::filesystem::path> entry = EntryShownAs(toStd(chosen));
    if (entry) {
        dialogs_.message(Dialogs::Kind::Warning,
                         QStringLiteral("파일 대화상자로는 이름을 나타낼 수 없는 파일입니다\n\r%1"
                                        "\n\r\n\r파일을 창에 끌어다 놓거나 명령줄에서 "
                                        "이름을 주어 여십시오")
                             .arg(fromPath(*entry)),
                         Dialogs::Buttons::Ok);
    }
    return entry.has_value();
}

// A file handed to the window from outside opens as one chosen in the open dialog does, with
// the question about pending edits first; while opening waits (the manual is being edited) it
// is not taken.
void TForm1::OpenGivenFile(const std::filesystem::path& path) {
    const Command command(*this);
    if (!menuItem(QStringLiteral("O1"))->isEnabled()) {
        return;
    }
    try {
        if (settlePendingEdits()) {
            openChosenFile(path);
        }
    } catch (const FileOpenError& e) {
        showError(QString::fromStdString(e.what()));
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
    acceptsFileDrop(e);
}

void TForm1::dropEvent(QDropEvent* e) {
    acceptsFileDrop(e);
}

// A drag that carries one file is the window's, also over a field that would take it as text.
// The drop is opened once the drop has ended, so that the program the file came from is not
// kept waiting behind the open's questions.
bool TForm1::acceptsFileDrop(QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(e);
    const std::optional<std::filesystem::path> file = DroppedFile(drop->mimeData());
    if (!file || !menuItem(QStringLiteral("O1"))->isEnabled()) {
        return false;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, path = *file] { OpenGivenFile(path); });
    }
    return true;
}

void TForm1::openChosenFile(const std::filesystem::path& chosenPath) {
    if (fileLength(chosenPath) != save::kFileSize) {
        dialogs_.message(Dialogs::Kind::Warning,
                         QStringLiteral("파일 크기가 맞지 않습니다\n\r"
                                        "세이브 파일이 손상되었을 가능성이 있습니다"),
                         Dialogs::Buttons::Ok);
    }
    const std::filesystem::path saveFolder = chosenPath.parent_path();
    if (!loadSaveFrom(chosenPath, saveFolder)) {
        return;
    }

    statusBar(1)->setPanelText(0, text(kIdleHintAfterLoad));
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(0);
    }
    if (!settingsAgreeWithSaveFolder()) {
        SetSettingsFolder(settingsLines_, 2, saveFolder.string());
        writeSettingsFile();
    }

    const std::optional<int> slot = shown_.slot();
    if (!finishOpening()) {
        return;
    }
    dialogs_.message(Dialogs::Kind::Information,
                     slot ? editingMessage(*slot)
                          : QStringLiteral("세이브 파일의 번호를 알아오는데 실패했습니다"),
                     Dialogs::Buttons::Ok);
}

void TForm1::N11Click(QAction* slotItem) {
    const Command command(*this);
    const int slot = slotItem->data().toInt();
    const std::string saveFolder = SettingsFolder(settingsLines_, 2);
    const std::optional<std::filesystem::path> path =
        settingsLines_.size() < 2 || saveFolder.empty()
            ? std::nullopt
            : findFileNoCase(saveFolder, SlotFileName(slot));
    if (!path) {
        dialogs_.message(Dialogs::Kind::Information,
                         QStringLiteral("현재 설정된 폴더에서 해당 파일을 찾을 수 없습니다\n\r"
                                        "'파일->열기'로 세이브 데이터를 불러오세요"),
                         Dialogs::Buttons::Ok);
        return;
    }
    if (!settlePendingEdits()) {
        return;
    }

    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(0);
    }
    if (!loadSaveFrom(*path, saveFolder) || !ReadCommonFlags() || !finishOpening()) {
        return;
    }
    dialogs_.message(Dialogs::Kind::Information, editingMessage(slot), Dialogs::Buttons::Ok);
}

// The steps both opens share once the save has been loaded: the manual, a second load that
// shows the first officer and the stage's section, the header and the common file. The backups
// are there whenever a save is on screen, already while the open tells what it opened.
bool TForm1::finishOpening() {
    loadManualOrReport();
    if (!LoadSave()) {
        return false;
    }
    showProvenance();
    ShowSaveHeader();
    return ReadCommonFlags();
}

// Pending edits belong to the save and officer on screen: Yes applies them there before anything
// moves. An Apply refused by its checks lets the command go on (the edits are then dropped by
// the load); one that could not write stops it, so nothing is lost behind the error box.
bool TForm1::settlePendingEdits() {
    if (!applyPending() || dialogs_.message(Dialogs::Kind::Confirmation, kSaveEditsQuestion,
                                            Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return true;
    }
    return Button1Click() != ApplyOutcome::Failed;
}

void TForm1::loadManualOrReport() {
    if (!manualFileExists()) {
        dialogs_.message(Dialogs::Kind::Information,
                         QStringLiteral("매뉴얼 파일인 VELK.MNU 파일을 찾을 수 없습니다.\n\r\n\r"
                                        "매뉴얼 기능은 작동하지 않습니다.\n\r"
                                        "매뉴얼 기능을 작동시키려면 매뉴얼 파일을 에디터가 있는 "
                                        "경로에 복사하십시오."),
                         Dialogs::Buttons::Ok);
        return;
    }
    if (manualHooks_.loadManual) {
        manualHooks_.loadManual();
    }
}

// Select officer: the save prompt belongs to the officer on screen, then the whole save is
// loaded again for the new officer, and the common file after it.
bool TForm1::SelectOfficer(int officerIndex) {
    const Command command(*this);
    for (const char* name : {"N4", "N5", "ToolButton7", "ToolButton8"}) {
        setAvailable(named(QString::fromLatin1(name)), true);
    }
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(shown_.officer);
    }
    if (!settlePendingEdits()) {
        return false;
    }
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(officerIndex);
    }
    return LoadSave() && ReadCommonFlags();
}

} // namespace velk::ui
