// Undoing an Apply: the files the last Apply of this run wrote get back what they held before
// it, only while they still hold what it wrote, all of them or none, and then the save is
// loaded again.
#include "velkU.h"

#include "errors.h"
#include "fileaccess.h"
#include "replacetogether.h"
#include "textedge.h"

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");

} // namespace

void TForm1::U1Click() {
    const Command command(*this);
    finishInterruptedReplacements();
    // With nothing applied this run, it returns before asking anything.
    if (lastApply_.empty()) {
        return;
    }
    QString question = QStringLiteral("다음 파일을 마지막으로 적용하기 전으로 되돌립니다");
    for (const AppliedFile& file : lastApply_) {
        question += kLineBreak + fromPath(file.path);
    }
    if (applyPending()) {
        question += kLineBreak + kLineBreak + QStringLiteral("화면에서 고친 값은 버려집니다");
    }
    question += kLineBreak + kLineBreak + QStringLiteral("되돌릴까요?");
    if (dialogs_.message(Dialogs::Kind::Confirmation, question, Dialogs::Buttons::YesNoDefaultNo) !=
        Dialogs::Answer::Yes) {
        return;
    }
    std::vector<NewContent> files;
    // Every file is read and compared before any is replaced. The first unreadable or changed file
    // ends the command with nothing written.
    for (const AppliedFile& file : lastApply_) {
        std::vector<std::uint8_t> now;
        try {
            now = ReadFileBytes(file.path, kGameFileCap);
        } catch (const FileOpenError& e) {
            showError(fromStd(e.what()) + kLineBreak + kLineBreak +
                      QStringLiteral("아무 파일도 되돌리지 않았습니다"));
            return;
        }
        if (now != file.written) {
            dialogs_.message(
                Dialogs::Kind::Warning,
                QStringLiteral("마지막으로 적용한 뒤에 파일이 바뀌었습니다\n\r%1\n\r\n\r"
                               "아무 파일도 되돌리지 않았습니다")
                    .arg(fromPath(file.path)),
                Dialogs::Buttons::Ok);
            return;
        }
        // The file gets back its content from before the Apply, and what it must still hold is the
        // content the Apply wrote.
        files.push_back({file.path, file.before, file.written});
    }
    if (replaceAndReload(files, ReplacingCommand::Undo,
                         QStringLiteral("아무 파일도 되돌리지 않았습니다"))) {
        // The record is kept when replacing fails, so the same undo can be asked for again.
        lastApply_.clear();
    }
}

// This is shared by undo and restore. The failure text is added under the replace error, and the
// save is loaded again only after every file was replaced.
bool TForm1::replaceAndReload(std::span<const NewContent> files, ReplacingCommand command,
                              const QString& failure) {
    try {
        ReplaceTogether(files, programFolder_, command);
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()) + kLineBreak + kLineBreak + failure);
        return false;
    }
    // With no officer shown (a negative index), the reload selects officer 0.
    reloadShown(shown_.officer < 0 ? 0 : shown_.officer);
    return true;
}

} // namespace velk::ui
