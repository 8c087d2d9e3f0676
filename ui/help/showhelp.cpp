#include "showhelp.h"

#include "dialogs.h"
#include "errors.h"
#include "fileaccess.h"
#include "helpviewer.h"
#include "textedge.h"

#include <QFileInfo>
#include <QScreen>

#include <algorithm>

namespace velk::ui {

namespace {

// The first four bytes of every help file of the old binary format.
const QByteArray kOldBinaryHelpMagic = QByteArray::fromHex("3f5f0300");

void offerOldBinaryHelp(Dialogs& dialogs, const QString& path) {
    const QString question =
        text("도움말 파일 %1 은 예전 Windows 도움말 형식이어서 에디터의 도움말 창으로 볼 수 "
             "없습니다\n\r이 형식을 여는 프로그램으로 열어 볼까요?")
            .arg(QFileInfo(path).fileName());
    if (dialogs.message(Dialogs::Kind::Confirmation, question, Dialogs::Buttons::YesNo) ==
        Dialogs::Answer::Yes) {
        dialogs.openDocument(path);
    }
}

// Room left on the screen for the window manager's frame around the window: its title bar and
// borders, which are not known before the window is shown.
constexpr QSize kFrameAllowance{16, 40};

// Centred over the window that asked for it, and whole on its screen: no larger than the screen's
// free area, so that its buttons and its bottom stay in sight on a small screen.
void placeOver(QWidget& viewer, const QWidget& owner) {
    const QRect screen = owner.screen()->availableGeometry();
    viewer.resize(viewer.size()
                      .boundedTo(screen.size() - kFrameAllowance)
                      .expandedTo(viewer.minimumSizeHint()));
    QRect place(QPoint(), viewer.size());
    place.moveCenter(owner.frameGeometry().center());
    place.moveLeft(std::clamp(place.left(), screen.left(),
                              std::max(screen.left(), screen.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - place.height() + 1)));
    viewer.move(place.topLeft());
}

HelpViewer* viewerOf(QWidget* owner) {
    if (owner) {
        if (auto* open = owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly)) {
            return open;
        }
    }
    auto* viewer = new HelpViewer(owner);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) {
        placeOver(*viewer, *owner);
    }
    return viewer;
}

} // namespace

bool IsOldBinaryHelp(const QByteArray& head) {
    return head.startsWith(kOldBinaryHelpMagic);
}

void ShowHelpFile(Dialogs& dialogs, QWidget* owner, const QString& path) {
    // Read as every file is: only a regular file, never waiting on a pipe or a device under the
    // help file's name, and refused when it is too large to be our guide.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(toStd(path), kHelpFileCap);
    } catch (const FileOpenError& e) {
        dialogs.message(Dialogs::Kind::Error, fromStd(e.what()), Dialogs::Buttons::Ok);
        return;
    }
    const QByteArray head(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(std::min<std::size_t>(
                              bytes.size(), static_cast<std::size_t>(kOldBinaryHelpMagic.size()))));
    if (IsOldBinaryHelp(head)) {
        offerOldBinaryHelp(dialogs, path);
        return;
    }
    HelpViewer* viewer = viewerOf(owner);
    if (viewer->file() != path) {
        viewer->showFile(path);
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace velk::ui
