#pragma once
// The window's pictures by their place in the picture table. The build draws each picture once
// (picturedrawing.cpp, run by tools/picturetable.cpp) and the editor keeps the pixels: drawing
// them all again at every start was a noticeable part of the start-up.
#include "meter.h"

namespace velk::ui {

enum class Icon {
    Open,
    Backup,
    Reload,
    Apply,
    PreviousOfficer,
    NextOfficer,
    FindOfficer,
    EditManual,
    ExportText,
    ExportRich,
    PreviousSection,
    NextSection,
    Help,
    About,
    Exit,
    ItemsTab,
    OfficerTab,
    ManualTab,
};

enum class Bird { Red, Blue };

// The table holds the icons in the order of Icon, the meter's bars in the order of BarPicture,
// the birds, the two cursors and the program icon; each picture is a square of PictureSide.
inline constexpr int kIconPictures = static_cast<int>(Icon::ManualTab) + 1;
inline constexpr int kBarPictures = static_cast<int>(BarPicture::Yellow) + 1;
inline constexpr int kBirdPictures = static_cast<int>(Bird::Blue) + 1;

constexpr int PictureOf(Icon icon) {
    return static_cast<int>(icon);
}
constexpr int PictureOf(BarPicture bar) {
    return kIconPictures + static_cast<int>(bar);
}
constexpr int PictureOf(Bird bird) {
    return kIconPictures + kBarPictures + static_cast<int>(bird);
}
inline constexpr int kArrowCursorPicture = kIconPictures + kBarPictures + kBirdPictures;
inline constexpr int kHandCursorPicture = kArrowCursorPicture + 1;
inline constexpr int kProgramIconPicture = kHandCursorPicture + 1;
inline constexpr int kPictureCount = kProgramIconPicture + 1;

constexpr int PictureSide(int picture) {
    return picture >= kArrowCursorPicture ? 32 : 16;
}

} // namespace velk::ui
