#pragma once
// Watches the files the window shows for changes that other programs make: the game saving, a
// file manager copying over. The window tells it after every command which files it shows and
// the content it last read or wrote of each. A change counts once it has settled, when no notice
// has come for a while: a program writing a file in steps (emptied, then written) is never
// caught half way. It is reported once, when a file then holds content that is neither what the
// editor knows nor the content reported last, so that the editor's own writes and a rewrite of
// the same bytes never count and one change is asked about once.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace velk::ui {

class DiskWatch : public QObject {
    Q_OBJECT

public:
    struct Known {
        QString path;                             // empty: nothing shown of this kind
        const std::vector<std::uint8_t>& content; // what the editor last read or wrote of it
    };
    // How long a file must stay without a notice to count as written.
    static constexpr std::chrono::milliseconds kSettleTime{300};

    explicit DiskWatch(QObject* parent = nullptr);

    // Told after every command: the content is copied, and the names registered, only when they
    // differ from what the watch holds already.
    void watch(std::initializer_list<Known> files);
    // The first watched file whose content changed behind the editor and was not reported yet.
    std::optional<QString> takeChange();

signals:
    void changed(); // a change under a watched name has settled; takeChange() tells what

private:
    struct Watched {
        QString path;
        std::vector<std::uint8_t> content;
        std::optional<std::vector<std::uint8_t>> reported; // the content last reported
    };
    void rewatch();

    QStringList wanted_; // each watched file and its folder
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::vector<Watched> files_;
};

} // namespace velk::ui
