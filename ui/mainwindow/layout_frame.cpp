// The window's frame: the tab control, the save folder, the bottom row over every page and the
// progress gauge over the save status line.
#include "layout.h"

namespace velk::ui::layout {

namespace {

using enum Kind;

const Row kFrame[] = {
    {"PageControl1", Tabs, "", {8, 24, 537, 417}, "", "에디팅의 종류를 고르거나 매뉴얼을 봅니다"},
    {"Edit41", FolderField, "", {312, 30, 233, 13}, "", "", Font::Gulim12},
    {"Edit33", NameField, "", {16, 412, 150, 21}, "", "현재 에디팅하고 있는 세이브 파일입니다"},
    {"Button5", Button, "", {216, 410, 75, 25}, "기본백업"},
    {"Button12", Button, "", {296, 410, 75, 25}, "전체백업"},
    {"Button2", Button, "", {376, 410, 75, 25}, "취소(&C)"},
    {"Button1", Button, "", {456, 410, 75, 25}, "적용(&A)"},
    {"GroupBox8", Panel, "", {0, 442, 105, 22}, "", "", Font::Inherit, Start::Hidden},
    {"Gauge1", Gauge, "GroupBox8", {0, 0, 105, 22}},
};

} // namespace

std::span<const Row> FrameRows() {
    return kFrame;
}

} // namespace velk::ui::layout
