#pragma once
// The manual view draws styled lines: each line in its style's colour, size and weight, lines
// before any style line in the view's base font.
#include "manualrender.h"

#include <span>

class QTextEdit;

namespace velk::ui {

// Empties the view, draws the lines and scrolls back to the top.
void DrawManualLines(QTextEdit* view, std::span<const StyledLine> lines);

} // namespace velk::ui
