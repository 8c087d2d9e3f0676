#pragma once
// The manual view draws styled lines: each line in its style's colour, size and weight, lines
// before any style line in the view's base font.
#include "manualrender.h"

#include <span>

class QTextEdit;

namespace velk::ui {

// Replaces the view's content with the lines and shows it from its top. The lines are laid into
// a document of their own away from the view, which then takes it whole: a view that reflowed at
// every line would cost many times more for a long section.
void DrawManualLines(QTextEdit* view, std::span<const StyledLine> lines);

// Shows the view from its top with the caret at the start and nothing selected.
void ShowManualTop(QTextEdit* view);

} // namespace velk::ui
