#include "diskwatch.h"

#include "errors.h"
#include "fileaccess.h"

#include <QFileInfo>
#include <QStringList>

namespace velk::ui {

namespace {

// The file's content as the editor's reads see it; nothing when it cannot be read now (removed
// for a moment, or replaced by something that is no save), which is looked at again at the next
// change.
std::optional<std::vector<std::uint8_t>> contentOnDisk(const QString& path) {
    try {
        return ReadFileBytes(path.toStdString(), kGameFileCap);
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
}

} // namespace

DiskWatch::DiskWatch(QObject* parent) : QObject(parent) {
    // A notice only puts the settling off: a program rewriting the file many times a second costs
    // a timer restart each, and the file is read once it has stayed as it is. A file replaced by
    // a rename is a new file that the old watch does not follow, and one written anew after being
    // removed is seen only through its folder: once settled, the names are watched again.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleTime);
    const auto putOff = [this] { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, putOff);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, putOff);
    connect(&settle_, &QTimer::timeout, this, [this] {
        rewatch();
        emit changed();
    });
}

void DiskWatch::watch(const std::vector<Known>& files) {
    std::vector<Watched> next;
    for (const Known& known : files) {
        if (known.path.isEmpty()) {
            continue;
        }
        Watched entry{known, std::nullopt};
        for (const Watched& old : files_) {
            if (old.known.path == known.path && old.known.content == known.content) {
                entry.reported = old.reported;
            }
        }
        next.push_back(entry);
    }
    files_ = std::move(next);
    rewatch();
}

void DiskWatch::rewatch() {
    QStringList wanted;
    for (const Watched& file : files_) {
        wanted << file.known.path << QFileInfo(file.known.path).absolutePath();
    }
    wanted.removeDuplicates();
    QStringList stale = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted) {
        stale.removeAll(path);
    }
    if (!stale.isEmpty()) {
        watcher_.removePaths(stale);
    }
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted) {
        if (!watched.contains(path) && QFileInfo::exists(path)) {
            watcher_.addPath(path);
        }
    }
}

std::optional<QString> DiskWatch::takeChange() {
    for (Watched& file : files_) {
        std::optional<std::vector<std::uint8_t>> now = contentOnDisk(file.known.path);
        if (now && *now == file.known.content) {
            file.reported.reset(); // back to what the editor knows: a change from here is new
            continue;
        }
        if (!now || now == file.reported) {
            continue;
        }
        file.reported = std::move(now);
        return file.known.path;
    }
    return std::nullopt;
}

} // namespace velk::ui
