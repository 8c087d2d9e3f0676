#pragma once
// Closing the window: the manual's edits first, then the save's, then the last question; once
// it may close, the help viewer's index goes and the settings stay for the next start.
#include "applycontroller.h"
#include "editor.h"
#include "opencontroller.h"

namespace velk::ui {

class CloseController {
public:
    CloseController(const Editor& editor, ApplyController& apply, OpenController& open)
        : e_(editor), apply_(apply), open_(open) {}

    bool mayClose(); // false keeps the window open
    void finishClosing();

private:
    const Editor& e_;
    ApplyController& apply_;
    OpenController& open_;
};

} // namespace velk::ui
