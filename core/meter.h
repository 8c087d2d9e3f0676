#pragma once
// Geometry of the reality/virtual meter: two bars side by side over 312 pixels.
namespace velk {

inline constexpr int kMeterWidth = 312;

enum class BarPicture { Red, Blue, Yellow };
enum class MeterLabelColour { Purple, Blue, Red };

struct MeterLayout {
    int leftWidth;        // w1 = round(v * 312 / 100); may exceed 312 for a stored v > 100
    int rightOffset;      // right bar's left edge relative to the left bar's: w1
    int rightWidth;       // 312 - w1; negative for v > 100
    BarPicture left;
    BarPicture right;
    MeterLabelColour label;
};

MeterLayout MeterLayoutFor(int value);

// Value for a pointer p pixels from the meter's left end: p * 100 / 312 + 0.5, truncated toward
// zero (so -1 gives 0 and 312 gives 100).
int MeterValueAt(int p);

// Limits a value to 0-100, as moves and releases do.
int ClampMeter(int value);

} // namespace velk
