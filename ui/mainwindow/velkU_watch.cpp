// Noticing the game: the save and the common file on screen are watched, and a change another
// program made is asked about once, with the edits on screen in mind.
#include "velkU.h"

#include "diskwatch.h"
#include "fsutil.h"
#include "savelayout.h"
#include "textedge.h"

#include <QComboBox>
#include <QTimer>

namespace velk::ui {

namespace {

QString changedByOthers(const QString& path) {
    return QStringLiteral("게임이나 다른 프로그램이 세이브 파일을 바꾸었습니다\n\r%1\n\r\n\r")
        .arg(path);
}

} // namespace

// Called at the end of every command: what is watched follows what is shown, with the content
// the editor last read or wrote of each file.
void TForm1::watchShownFiles() {
    if (diskWatch_ == nullptr) {
        diskWatch_ = new DiskWatch(this);
        connect(diskWatch_, &DiskWatch::changed, this, &TForm1::NoticeDiskChange);
    }
    diskWatch_->watch({{fromPath(shown_.savePath), shown_.saveContent},
                       {fromPath(shown_.commonFile), shown_.commonContent}});
    if (diskCheckDue_) {
        diskCheckDue_ = false;
        QTimer::singleShot(0, this, &TForm1::NoticeDiskChange);
    }
}

// A change that arrives while a command runs (its questions keep the events going) waits for
// the command's end, which leaves the files it read or wrote known.
void TForm1::NoticeDiskChange() {
    if (commandDepth_ > 0) {
        diskCheckDue_ = true;
        return;
    }
    const Command command(*this);
    const std::optional<QString> changed = diskWatch_->takeChange();
    if (!changed) {
        return;
    }
    const QString question =
        applyPending() ? changedByOthers(*changed) +
                             QStringLiteral("편집한 내용은 이제 적용할 수 없습니다 (적용하면 "
                                            "아무것도 저장하지 않습니다)\n\r"
                                            "편집한 내용을 버리고 다시 불러올까요?\n\r"
                                            "아니요를 누르면 편집한 내용이 화면에 남습니다")
                       : changedByOthers(*changed) + QStringLiteral("다시 불러올까요?");
    if (dialogs_.message(Dialogs::Kind::Warning, question, Dialogs::Buttons::YesNo) ==
        Dialogs::Answer::Yes) {
        reloadShown(0);
    }
}

// As the reload command does, on the save the fields came from. A file that no longer has a
// save's length (written half way, or replaced by something else) is not shown: the screen
// stays as it was and the user is told why.
void TForm1::reloadShown(int officer) {
    const std::optional<std::uintmax_t> length = fileLength(shown_.savePath);
    if (length && *length != save::kFileSize) {
        dialogs_.message(Dialogs::Kind::Warning,
                         QStringLiteral("파일 크기가 맞지 않습니다\n\r%1\n\r"
                                        "세이브 파일이 손상되었거나 아직 쓰는 중일 수 있습니다"
                                        "\n\r\n\r다시 불러오지 않았습니다 (화면은 그대로입니다)")
                             .arg(fromPath(shown_.savePath)),
                         Dialogs::Buttons::Ok);
        return;
    }
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(officer);
    }
    if (LoadSave()) {
        ReadCommonFlags();
    }
}

} // namespace velk::ui
