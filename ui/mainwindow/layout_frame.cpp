// The window's frame: the tab control, the save folder, the bottom row over every page, the
// progress gauge over the save status line, and the two status lines.
#include "layout.h"
#include "layout_names.h"
#include "statusline.h"

namespace velk::ui::layout {

namespace {

using enum Kind;

const Row kFrame[] = {
    {name::kPages, Tabs, "", {8, 24, 537, 417}, "", "에디팅의 종류를 고르거나 매뉴얼을 봅니다"},
    {name::kSaveFolder, FolderField, "", {312, 30, 233, 13}, "", "", Font::Gulim12},
    {name::kSaveName,
     NameField,
     "",
     {16, 412, 150, 21},
     "",
     "현재 에디팅하고 있는 세이브 파일입니다"},
    {"Button5", Button, "", {216, 410, 75, 25}, "기본백업"},
    {"Button12", Button, "", {296, 410, 75, 25}, "전체백업"},
    {"Button2", Button, "", {376, 410, 75, 25}, "취소(&C)"},
    {"Button1", Button, "", {456, 410, 75, 25}, "적용(&A)"},
    {name::kGaugeHolder, Panel, "", {0, 442, 105, 22}, "", "", Font::Inherit, Start::Hidden},
    {name::kGauge, Gauge, "GroupBox8", {0, 0, 105, 22}},
};

constexpr StatusLine::Panel kMainPanels[] = {
    {375, Qt::AlignLeft},  // hints and prompts
    {170, Qt::AlignRight}, // the clock
    {165, Qt::AlignRight},
};
constexpr StatusLine::Panel kSavePanels[] = {
    {105, Qt::AlignLeft}, // slot
    {135, Qt::AlignLeft}, // chapter title
    {135, Qt::AlignLeft}, // header texts
    {170, Qt::AlignLeft}, {50, Qt::AlignLeft},
};

struct StatusLineRow {
    const char* name;
    QRect place;
    std::span<const StatusLine::Panel> panels;
};
const StatusLineRow kStatusLines[] = {
    {name::kSaveLine, {0, 445, 554, 19}, kSavePanels},
    {name::kHints, {0, 464, 554, 19}, kMainPanels},
};

} // namespace

std::span<const Row> FrameRows() {
    return kFrame;
}

void BuildStatusLines(QWidget* clientArea, ControlMap& controls) {
    for (const StatusLineRow& row : kStatusLines) {
        auto* line = new StatusLine(row.panels, clientArea);
        line->setObjectName(QString::fromLatin1(row.name));
        line->setGeometry(row.place);
        controls.insert(line->objectName(), line);
    }
}

} // namespace velk::ui::layout
