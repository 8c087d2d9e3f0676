#pragma once
// One bar of the reality/virtual meter: its picture stretched to its size, and the mouse
// reported as positions along the bar. The bar that takes a press keeps the moves and the
// release until the button is let go, also while the pointer is outside it.
#include "meter.h"

#include <QLabel>
#include <optional>

namespace velk::ui {

class BarImage : public QLabel {
    Q_OBJECT

public:
    explicit BarImage(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // The meter's picture: painted only when the bar shows another one, since every load of
    // the save sets both bars.
    void showPicture(BarPicture picture);
    // The picture last set; the bar shows it stretched.
    QPixmap picture() const { return picture_; }

signals:
    // x in pixels from the bar's own left edge; negative or past its width outside it.
    void pressed(int x);
    void moved(int x);
    void released(int x);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    std::optional<BarPicture> shown_; // the meter picture picture_ holds, if any
};

} // namespace velk::ui
