#pragma once
// The window's fixed layout was measured under Fusion: a desktop style with larger metrics (wider
// tool buttons, taller tabs, more padding in fields) would clip its tool bar, tabs and numbers.
// Fusion draws every window of the editor, in the colours the desktop chose: the palette of its
// platform theme, or of its own style, is kept.
class QApplication;
class QStyle;

namespace velk::ui {

// A new instance of the style the layout was measured for.
QStyle* NewMeasuredStyle();

void UseMeasuredStyle(QApplication& app);

} // namespace velk::ui
