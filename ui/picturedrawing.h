#pragma once
// Every picture of the window, drawn in code; the build runs this once to make the picture
// table (tools/picturetable.cpp), the editor never does.
#include <QImage>

namespace velk::ui {

// The picture at `picture`'s place in the table (pictures.h), premultiplied ARGB.
QImage DrawPicture(int picture);

} // namespace velk::ui
