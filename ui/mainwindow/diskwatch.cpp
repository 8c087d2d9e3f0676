#include "diskwatch.h"

#include <QFileInfo>
#include <QStringList>

namespace velk::ui {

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

// Told after every command, mostly of the same files: the names are registered only when they
// change, and a name the watcher dropped meanwhile is taken up again once its notice settles.
void DiskWatch::watch(const QStringList& files) {
    QStringList shown;
    for (const QString& file : files) {
        if (!file.isEmpty()) {
            shown << file;
        }
    }
    if (shown == files_) {
        return;
    }
    files_ = shown;
    wanted_.clear();
    for (const QString& file : files_) {
        wanted_ << file << QFileInfo(file).absolutePath();
    }
    wanted_.removeDuplicates();
    rewatch();
}

void DiskWatch::rewatch() {
    QStringList stale = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted_) {
        stale.removeAll(path);
    }
    if (!stale.isEmpty()) {
        watcher_.removePaths(stale);
    }
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted_) {
        if (!watched.contains(path) && QFileInfo::exists(path)) {
            watcher_.addPath(path);
        }
    }
}

} // namespace velk::ui
