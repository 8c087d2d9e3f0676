#include "diskwatch.h"

#include "errors.h"
#include "fileaccess.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <ranges>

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

void DiskWatch::watch(std::initializer_list<Known> files) {
    const bool samePaths = std::ranges::equal(
        files_, std::views::filter(files, [](const Known& k) { return !k.path.isEmpty(); }), {},
        &Watched::path, &Known::path);
    std::vector<Watched> next;
    for (const Known& known : files) {
        if (known.path.isEmpty()) {
            continue;
        }
        const auto old = std::ranges::find_if(files_, [&known](const Watched& w) {
            return w.path == known.path && w.content == known.content;
        });
        if (old != files_.end()) {
            next.push_back(std::move(*old)); // what was reported of it still holds
        } else {
            next.push_back({known.path, known.content, std::nullopt});
        }
    }
    files_ = std::move(next);
    if (samePaths) {
        return;
    }
    wanted_.clear();
    for (const Watched& file : files_) {
        wanted_ << file.path << QFileInfo(file.path).absolutePath();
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

std::optional<QString> DiskWatch::takeChange() {
    for (Watched& file : files_) {
        std::optional<std::vector<std::uint8_t>> now = contentOnDisk(file.path);
        if (now && *now == file.content) {
            file.reported.reset(); // back to what the editor knows: a change from here is new
            continue;
        }
        if (!now || now == file.reported) {
            continue;
        }
        file.reported = std::move(now);
        return file.path;
    }
    return std::nullopt;
}

} // namespace velk::ui
