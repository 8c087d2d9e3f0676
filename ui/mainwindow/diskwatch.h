#pragma once
// Watches the files the window shows for changes that other programs make: the game saving, a
// file manager copying over. The window tells it after every command which files it shows. A
// change counts once it has settled, when no notice has come for a while: a program writing a
// file in steps (emptied, then written) is never caught half way. What changed, if anything, the
// session tells.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>

namespace velk::ui {

class DiskWatch : public QObject {
    Q_OBJECT

public:
    // How long a file must stay without a notice to count as written.
    static constexpr std::chrono::milliseconds kSettleTime{300};

    explicit DiskWatch(QObject* parent = nullptr);

    void watch(const QStringList& files); // an empty name: nothing shown of that kind

signals:
    void changed(); // a change under a watched name has settled

private:
    void rewatch();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QStringList files_;
    QStringList wanted_; // each file and its folder
};

} // namespace velk::ui
