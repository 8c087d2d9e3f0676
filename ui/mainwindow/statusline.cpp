/*
 * Builds a row of sunken plain-text labels placed side by side at fixed widths, then keeps every
 * label as tall as the line whenever the line is resized; panel text is read and written by index.
 */
#include "statusline.h"

#include <QLabel>

namespace velk::ui {

StatusLine::StatusLine(std::span<const Panel> panels, QWidget* parent) : QFrame(parent) {
    int left = 0;
    for (const Panel& row : panels) {
        auto* panel = new QLabel(this);
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(row.alignment | Qt::AlignVCenter);
        panel->setIndent(2);
        // Each panel starts where the one before it ended: with widths 105 and 135, the second
        // panel spans 105 to 240. The height starts at 0 and is set by resizeEvent.
        panel->setGeometry(left, 0, row.width, 0);
        panels_.push_back(panel);
        left += row.width;
    }
}

void StatusLine::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    for (QLabel* panel : panels_) {
        // Only the height follows the line; widths stay as the table gave them.
        panel->resize(panel->width(), height());
    }
}

void StatusLine::setPanelText(int i, const QString& text) {
    // at() throws std::out_of_range for an index outside the panels, rather than reading past the
    // vector.
    panels_.at(static_cast<std::size_t>(i))->setText(text);
}

QString StatusLine::panelText(int i) const {
    return panels_.at(static_cast<std::size_t>(i))->text();
}

} // namespace velk::ui
