#include "artwork.h"

#include "picturetable.h"

#include <QImage>

namespace velk::ui {

namespace {

QPixmap storedPicture(int picture) {
    const int side = PictureSide(picture);
    const QImage pixels(reinterpret_cast<const uchar*>(StoredPicturePixels(picture)), side, side,
                        QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(pixels);
}

} // namespace

QIcon commandIcon(Icon icon) {
    return QIcon(storedPicture(PictureOf(icon)));
}

QIcon programIcon() {
    return QIcon(storedPicture(kProgramIconPicture));
}

QPixmap barPicture(BarPicture picture) {
    return storedPicture(PictureOf(picture));
}

QPixmap birdGlyph(Bird bird) {
    return storedPicture(PictureOf(bird));
}

QCursor newCursor() {
    return QCursor(storedPicture(kArrowCursorPicture), 0, 0);
}

QCursor newCursor2() {
    return QCursor(storedPicture(kHandCursorPicture), 7, 0);
}

} // namespace velk::ui
