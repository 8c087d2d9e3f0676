#include "meter.h"

#include <algorithm>

namespace velk {

namespace {

constexpr int kMeterMax = 100;
// Up to this value the left (reality) side is short enough to be marked yellow; from the upper
// mark on the right (virtual) side is.
constexpr int kShortLeftMax = 15;
constexpr int kShortRightMin = 85;

// value * 312 / 100 rounded to the nearest pixel, halves away from zero; the product is taken in
// 64 bits so that no stored value can overflow it.
int PixelsFor(int value) {
    const long long scaled = static_cast<long long>(value) * kMeterWidth;
    const long long rounded = scaled >= 0 ? (scaled + kMeterMax / 2) / kMeterMax
                                          : -((-scaled + kMeterMax / 2) / kMeterMax);
    return static_cast<int>(rounded);
}

} // namespace

MeterLayout MeterLayoutFor(int value) {
    const int w1 = PixelsFor(value);
    MeterLayout layout{
        w1, w1, kMeterWidth - w1, BarPicture::Red, BarPicture::Blue, MeterLabelColour::Purple};
    if (value <= kShortLeftMax) {
        layout.left = BarPicture::Yellow;
        layout.label = MeterLabelColour::Blue;
    } else if (value >= kShortRightMin) {
        layout.right = BarPicture::Yellow;
        layout.label = MeterLabelColour::Red;
    }
    return layout;
}

int MeterValueAt(int p) {
    // The cast drops the fraction toward zero, so a pointer just left of the meter still gives 0.
    return static_cast<int>(p * static_cast<double>(kMeterMax) / kMeterWidth + 0.5);
}

int ClampMeter(int value) {
    return std::clamp(value, 0, kMeterMax);
}

} // namespace velk
