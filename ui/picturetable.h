#pragma once
// The pixels of every picture of the window, as the build drew them (picturetable.cpp is made by
// tools/picturetable.cpp): premultiplied ARGB, row by row, PictureSide square.
#include <cstdint>

namespace velk::ui {

const std::uint32_t* StoredPicturePixels(int picture);

} // namespace velk::ui
