#pragma once
// Noticing the game: the save and the common file on screen are watched, and a change another
// program made is asked about once, with the edits on screen in mind.
#include "editor.h"
#include "saveloader.h"

#include <QObject>

namespace velk::ui {

class DiskWatch;

class DiskQuestion : public QObject {
    Q_OBJECT

public:
    DiskQuestion(const Editor& editor, SaveLoader& loader, QObject* parent);

    // At the end of every command: what is watched follows what is shown, with the content the
    // editor last read or wrote of each file.
    void watchShownFiles();
    void noticeChange();

private:
    void askAboutEdits(const QString& changed);

    const Editor& e_;
    SaveLoader& loader_;
    DiskWatch* watch_ = nullptr;
    bool checkDue_ = false; // a change noticed while a command ran, looked at after it
};

} // namespace velk::ui
