#pragma once
// The window's fixed layout was measured under Fusion: a desktop style with larger metrics (wider
// tool buttons, taller tabs, more padding in fields) would clip its tool bar, tabs and numbers.
// Fusion draws every window of the editor, in the colours the desktop chose: the palette of its
// platform theme, or of its own style, is kept.
class QApplication;

namespace velk::ui {

void UseMeasuredStyle(QApplication& app);

} // namespace velk::ui
