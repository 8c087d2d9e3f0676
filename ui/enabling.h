#pragma once
// Every load enables the pages and commands it shows. A widget keeps whether it was disabled
// itself; saying so again still costs it a round of checks, so a widget that already stands as
// asked is left alone (one disabled only through its parent stands enabled by its own account).
#include <QWidget>

namespace velk::ui {

inline void setWidgetEnabled(QWidget& widget, bool on) {
    if (widget.testAttribute(Qt::WA_ForceDisabled) == on) {
        widget.setEnabled(on);
    }
}

} // namespace velk::ui
