#pragma once
// Dialogs for the benchmarks of the window: every message is answered Yes or OK, no file is
// chosen.
#include "dialogs.h"

namespace velk::bench {

class AnsweringDialogs : public ui::Dialogs {
public:
    Answer message(Kind, const QString&, Buttons buttons) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileRequest&) override { return std::nullopt; }
    void openDocument(const QString&) override {}
    void showHelp(const QString&) override {}
};

} // namespace velk::bench
