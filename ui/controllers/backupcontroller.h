#pragma once
// Backups of the open save: its main file under a chosen name, or the three files of its slot
// in a new numbered folder in the program folder. Neither touches the save or the fields.
#include "editor.h"

namespace velk::ui {

class BackupController {
public:
    explicit BackupController(const Editor& editor) : e_(editor) {}

    void basicBackup();
    void fullBackup();

private:
    const Editor& e_;
};

} // namespace velk::ui
