#pragma once
// Putting files back: the files of the last Apply as they were before it, or a backup in place
// of the files it copies. Each asks first, naming every file, and loads the save again after.
#include "editor.h"
#include "saveloader.h"

namespace velk::ui {

class RestoreController {
public:
    RestoreController(const Editor& editor, SaveLoader& loader) : e_(editor), loader_(loader) {}

    void undoLastApply();
    void restoreBackup();

private:
    const Editor& e_;
    SaveLoader& loader_;
};

} // namespace velk::ui
