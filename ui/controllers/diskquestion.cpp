#include "diskquestion.h"

#include "diskwatch.h"
#include "textedge.h"
#include "windowstate.h"

#include <QTimer>

namespace velk::ui {

namespace {

QString changedByOthers(const QString& path) {
    return QStringLiteral("게임이나 다른 프로그램이 세이브 파일을 바꾸었습니다\n\r%1\n\r\n\r")
        .arg(path);
}

} // namespace

DiskQuestion::DiskQuestion(const Editor& editor, SaveLoader& loader, QObject* parent)
    : QObject(parent), e_(editor), loader_(loader) {
    connect(&e_.state, &WindowState::refreshed, this, &DiskQuestion::watchShownFiles);
}

// The watch is made at the end of the first command, not at start-up, which it would slow.
void DiskQuestion::watchShownFiles() {
    if (watch_ == nullptr) {
        watch_ = new DiskWatch(this);
        connect(watch_, &DiskWatch::changed, this, &DiskQuestion::noticeChange);
    }
    const ShownSave& shown = e_.session.shown();
    watch_->watch({fromPath(shown.savePath), fromPath(shown.commonFile)});
    if (checkDue_) {
        checkDue_ = false;
        QTimer::singleShot(0, this, &DiskQuestion::noticeChange);
    }
}

// A change that arrives while a command runs (its questions keep the events going) waits for
// the command's end, which leaves the files it read or wrote known.
void DiskQuestion::noticeChange() {
    if (e_.state.commandRunning()) {
        checkDue_ = true;
        return;
    }
    const WindowState::Command command(e_.state);
    const std::optional<std::filesystem::path> file = e_.session.takeChangeOnDisk();
    if (!file) {
        return;
    }
    const QString changed = fromPath(*file);
    const QString question =
        e_.session.editsPending()
            ? changedByOthers(changed) +
                  QStringLiteral("편집한 내용은 이제 적용할 수 없습니다 (적용하면 "
                                 "아무것도 저장하지 않습니다)\n\r"
                                 "편집한 내용을 버리고 다시 불러올까요?\n\r"
                                 "아니요를 누르면 편집한 내용이 화면에 남습니다")
            : changedByOthers(changed) + QStringLiteral("다시 불러올까요?");
    if (e_.dialogs.message(Dialogs::Kind::Warning, question, Dialogs::Buttons::YesNo) ==
        Dialogs::Answer::Yes) {
        loader_.reloadShown();
    }
}

} // namespace velk::ui
