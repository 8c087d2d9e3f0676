#include "filedrops.h"

#include "givenfile.h"

#include <QAction>
#include <QDropEvent>
#include <QTimer>
#include <QWidget>

namespace velk::ui {

FileDrops::FileDrops(QWidget& window, const QAction& openCommand, Open open)
    : QObject(&window), openCommand_(openCommand), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->acceptDrops()) {
            w->installEventFilter(this);
        }
    }
}

// The drop is opened once the drop has ended, so that the program the file came from is not
// kept waiting behind the open's questions.
bool FileDrops::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, e);
    }
    auto* drop = static_cast<QDropEvent*>(e);
    const std::optional<std::filesystem::path> file = DroppedFile(drop->mimeData());
    if (!file || !openCommand_.isEnabled()) {
        return QObject::eventFilter(watched, e);
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, path = *file] { open_(path); });
    }
    return true;
}

} // namespace velk::ui
