/*
 * Shows one meter bar as a stretched picture and skips the repaint when the same meter picture is
 * asked for again. Each mouse press, move and release is passed on as a whole-pixel x position.
 */
#include "barimage.h"

#include "artwork.h"

#include <QMouseEvent>
#include <cmath>

namespace velk::ui {

namespace {

// Floored rather than truncated, so a point just left of the bar at x -0.5 gives -1, not 0.
int alongBar(const QMouseEvent* e) {
    return static_cast<int>(std::floor(e->position().x()));
}

} // namespace

BarImage::BarImage(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
}

void BarImage::setPicture(const QPixmap& picture) {
    picture_ = picture;
    // A picture set directly is no meter picture, so the next showPicture always paints.
    shown_.reset();
    setPixmap(picture);
}

void BarImage::showPicture(BarPicture picture) {
    if (shown_ == picture) {
        return;
    }
    setPicture(barPicture(picture));
    shown_ = picture;
}

void BarImage::mousePressEvent(QMouseEvent* e) {
    e->accept();
    emit pressed(alongBar(e));
}

void BarImage::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit moved(alongBar(e));
}

void BarImage::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    emit released(alongBar(e));
}

} // namespace velk::ui
