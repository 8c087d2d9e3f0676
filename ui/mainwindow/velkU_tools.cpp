// The stat tools of the officer page and the reality/virtual meter.
#include "velkU.h"

#include "barimage.h"
#include "convertU.h"
#include "errors.h"
#include "levelfit.h"
#include "meter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace velk::ui {

namespace {

// Each row pairs an edit field's number with the text the strong preset and the weak preset write
// into it.
struct PresetRow {
    int edit;
    const char* strong; // "무적": the maxima the fields' hints announce
    const char* weak;   // "허접"
};

// Covers edits 21 to 31. Edits 28 and 30 take 9 or 1, edits 29 and 31 take 255 or 0, and the rest
// take 255 or 10, except edit 21, which takes 500.
constexpr PresetRow kPresets[] = {
    {21, "500", "10"}, {22, "255", "10"}, {23, "255", "10"}, {24, "255", "10"},
    {25, "255", "10"}, {26, "255", "10"}, {27, "255", "10"}, {28, "9", "1"},
    {29, "255", "0"},  {30, "9", "1"},    {31, "255", "0"},
};

// The level-fit inputs in the order they are converted: level, then the five abilities.
constexpr int kLevelFitInputs[] = {19, 34, 35, 36, 37, 38};
// Edits 21 to 27 are the seven fields that Button7Click marks edited and fills, one for each
// level-fit result.
constexpr int kFirstStatEdit = 21;
constexpr int kLastStatEdit = 27;

} // namespace

void TForm1::bindToolHandlers() {
    connect(button(7), &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(button(4), &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(button(6), &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(control<QPushButton>(QStringLiteral("BitBtn1")), &QPushButton::clicked, this,
            &TForm1::BitBtn1Click);
    connect(control<QPushButton>(QStringLiteral("BitBtn2")), &QPushButton::clicked, this,
            &TForm1::BitBtn2Click);
    for (const char* name : {"Image1", "Image2"}) {
        BarImage* bar = control<BarImage>(QString::fromLatin1(name));
        // The bar is captured with each handler so that meterPosition can tell which half of the
        // meter the pointer is in.
        connect(bar, &BarImage::pressed, this, [this, bar](int x) { MeterPress(bar, x); });
        connect(bar, &BarImage::moved, this, [this, bar](int x) { MeterMove(bar, x); });
        connect(bar, &BarImage::released, this, [this, bar](int x) { MeterRelease(bar, x); });
    }
}

// Apply is set pending and the seven fields are marked edited before anything is read. A
// conversion error therefore returns with the fields marked but their text unchanged.
void TForm1::Button7Click() {
    SetApplyPending(true);
    for (int n = kFirstStatEdit; n <= kLastStatEdit; ++n) {
        markEdited(edit(n), true);
    }
    // Six entries, one per kLevelFitInputs element; in[0] is the level and in[1] to in[5] are the
    // abilities, in the order the call below passes them.
    std::array<int, std::size(kLevelFitInputs)> in{};
    try {
        for (std::size_t i = 0; i < in.size(); ++i) {
            in[i] = StrToInt(edit(kLevelFitInputs[i])->text().toStdString());
        }
    } catch (const ConvertError& e) {
        showError(QString::fromStdString(e.what()));
        return;
    }
    const LevelFitStats stats = ComputeLevelFitStats(combo(2)->currentIndex(), in[0], in[1], in[2],
                                                     in[3], in[4], in[5], combo(1)->currentIndex());
    const std::int64_t results[] = {stats.hp,     stats.mp,        stats.attack, stats.defence,
                                    stats.spirit, stats.quickness, stats.morale};
    // 27 - 21 + 1 = 7 passes. results[0] (hp) goes to edit 21 and results[6] (morale) to edit 27.
    for (int i = 0; i < kLastStatEdit - kFirstStatEdit + 1; ++i) {
        setFieldText(kFirstStatEdit + i, QString::number(results[i]));
    }
}

void TForm1::applyPreset(bool strong) {
    SetApplyPending(true);
    for (const PresetRow& row : kPresets) {
        markEdited(edit(row.edit), true);
        setFieldText(row.edit, QString::fromLatin1(strong ? row.strong : row.weak));
    }
}

void TForm1::Button4Click() {
    applyPreset(true);
}

void TForm1::Button6Click() {
    applyPreset(false);
}

// A negative value is first raised to 0 and then stepped, so -5 becomes 1. At 100 the value stays
// 100.
void TForm1::BitBtn1Click() {
    SetApplyPending(true);
    meterValue_ = std::max(meterValue_, 0);
    if (meterValue_ < 100) {
        ++meterValue_;
    }
    RefreshMeter();
}

// A value above 100 is first lowered to 100 and then stepped, so 120 becomes 99. At 0 the value
// stays 0.
void TForm1::BitBtn2Click() {
    SetApplyPending(true);
    meterValue_ = std::min(meterValue_, 100);
    if (meterValue_ > 0) {
        --meterValue_;
    }
    RefreshMeter();
}

// The pointer's distance from the meter's left end: the right bar starts where the left ends.
int TForm1::meterPosition(BarImage* bar, int x) const {
    const BarImage* left = control<BarImage>(QStringLiteral("Image1"));
    // If the left bar is 120 wide, x = 30 on the right bar gives 150.
    return bar == left ? x : x + left->width();
}

void TForm1::MeterPress(BarImage* bar, int x) {
    // The press starts the drag that MeterMove waits for; a release ends it.
    meterDragging_ = true;
    SetApplyPending(true);
    meterValue_ = MeterValueAt(meterPosition(bar, x));
    RefreshMeter();
}

void TForm1::MeterMove(BarImage* bar, int x) {
    // With no press first, pointer moves are ignored.
    if (!meterDragging_) {
        return;
    }
    SetApplyPending(true);
    meterValue_ = ClampMeter(MeterValueAt(meterPosition(bar, x)));
    RefreshMeter();
}

// The release keeps the value without redrawing: Label43 still shows the last move's value.
void TForm1::MeterRelease(BarImage* bar, int x) {
    meterValue_ = ClampMeter(MeterValueAt(meterPosition(bar, x)));
    meterDragging_ = false;
}

} // namespace velk::ui
