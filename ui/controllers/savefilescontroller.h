#pragma once
// The open save as it is on disk, beside another: compared with another save file (another slot,
// a backup, a safety copy or a file of a numbered folder), or written as a CSV table with the
// common file of its folder, for spreadsheet programs and for diffing two saves.
#include "editor.h"

class QWidget;

namespace velk::ui {

class CompareWindow;

class SaveFilesController {
public:
    SaveFilesController(const Editor& editor, QWidget& window) : e_(editor), window_(window) {}

    void compare(); // the window "세이브 비교" for the open save and a chosen file
    void exportCsv();

private:
    const Editor& e_;
    QWidget& window_;
    CompareWindow* compareWindow_ = nullptr;
};

} // namespace velk::ui
