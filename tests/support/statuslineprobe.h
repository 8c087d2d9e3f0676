#pragma once
// What a status line's panels look like, read from their labels (in the order they were made).
#include "statusline.h"

#include <QLabel>

namespace velk::test {

inline const QLabel* PanelOf(const ui::StatusLine& line, int i) {
    return line.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(i);
}

inline int PanelWidth(const ui::StatusLine& line, int i) {
    return PanelOf(line, i)->width();
}

inline Qt::Alignment PanelAlignment(const ui::StatusLine& line, int i) {
    return PanelOf(line, i)->alignment() & Qt::AlignHorizontal_Mask;
}

// The text, its frame and indent within the panel's width.
inline bool PanelTextFits(const ui::StatusLine& line, int i) {
    const QLabel* panel = PanelOf(line, i);
    return panel->sizeHint().width() <= panel->width();
}

} // namespace velk::test
