#pragma once
// A replacement of several files that a crash cut short: the start after it, and any command
// that replaces files, finishes it or, when another program changed one of its files in the
// meantime, abandons it, and tells the user once which files it concerned.
#include "editor.h"

namespace velk::ui {

void FinishInterruptedReplacements(const Editor& editor);

} // namespace velk::ui
