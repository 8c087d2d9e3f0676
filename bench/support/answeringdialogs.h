#pragma once
// Dialogs for the benchmarks of the window: every message is answered Yes or OK, every
// question of its own answers by its first; the save dialog
// chooses `savedFile`, the open dialog nothing.
#include "dialogs.h"

namespace velk::bench {

class AnsweringDialogs : public ui::Dialogs {
public:
    Answer message(Kind, const QString&, Buttons buttons) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    int choose(Kind, const QString&, const QStringList&) override { return 0; }
    std::optional<QString> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileRequest&) override { return savedFile; }
    void openDocument(const QString&) override {}
    void showHelp(const QString&) override {}

    std::optional<QString> savedFile;
};

} // namespace velk::bench
