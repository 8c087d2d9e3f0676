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

void DiskWatch::watch(const QStringList& files) {
    files_.clear();
    for (const QString& file : files) {
        if (!file.isEmpty()) {
            files_ << file;
        }
    }
    rewatch();
}

void DiskWatch::rewatch() {
    QStringList wanted;
    for (const QString& file : files_) {
        wanted << file << QFileInfo(file).absolutePath();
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

} // namespace velk::ui
