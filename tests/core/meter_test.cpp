/*
 * Checks a meter that draws a 0–100 value as a 312-pixel bar split in two. MeterLayoutFor gives
 * each part's width and picture plus the label colour, MeterValueAt maps a pixel position back to
 * a value, and ClampMeter limits a value to 0–100. Applying MeterValueAt to every left width
 * returns its value, so a position read off the bar agrees with the layout that drew it.
 */
#include "meter.h"

#include <gtest/gtest.h>

#include <utility>

namespace velk {
namespace {

struct LayoutCase {
    int value;
    int leftWidth, rightWidth;
    BarPicture left, right;
    MeterLabelColour label;
};

class MeterGeometry : public testing::TestWithParam<LayoutCase> {};

// In every case the two widths add up to 312: for 15, 15 × 3.12 = 46.8 rounds to 47, leaving 265.
// Up to 15 the left part is yellow under a blue label. From 16 to 84 it turns red and the label
// purple, and from 85 the right part turns yellow under a red label.
TEST_P(MeterGeometry, SplitsTheMeterAndColoursItsParts) {
    const LayoutCase& c = GetParam();
    const MeterLayout layout = MeterLayoutFor(c.value);
    EXPECT_EQ(layout.leftWidth, c.leftWidth);
    EXPECT_EQ(layout.rightOffset, c.leftWidth) << "the right bar starts where the left one ends";
    EXPECT_EQ(layout.rightWidth, c.rightWidth);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.right, c.right);
    EXPECT_EQ(layout.label, c.label);
}

using enum BarPicture;
constexpr auto kPurple = MeterLabelColour::Purple;
constexpr auto kBlueLabel = MeterLabelColour::Blue;
constexpr auto kRedLabel = MeterLabelColour::Red;

INSTANTIATE_TEST_SUITE_P(
    Values, MeterGeometry,
    testing::Values(LayoutCase{0, 0, 312, Yellow, Blue, kBlueLabel},
                    LayoutCase{1, 3, 309, Yellow, Blue, kBlueLabel},
                    LayoutCase{15, 47, 265, Yellow, Blue, kBlueLabel},
                    LayoutCase{16, 50, 262, Red, Blue, kPurple},
                    LayoutCase{50, 156, 156, Red, Blue, kPurple},
                    LayoutCase{84, 262, 50, Red, Blue, kPurple},
                    LayoutCase{85, 265, 47, Red, Yellow, kRedLabel},
                    LayoutCase{100, 312, 0, Red, Yellow, kRedLabel},
                    // A stored byte above 100 runs past the meter and leaves no right bar.
                    LayoutCase{150, 468, -156, Red, Yellow, kRedLabel},
                    LayoutCase{255, 796, -484, Red, Yellow, kRedLabel},
                    // Rounded away from zero on both sides, so the split stays symmetric.
                    LayoutCase{-15, -47, 359, Yellow, Blue, kBlueLabel}));

// 39 maps to 39 × 100 / 312 = 12.5 exactly and rounds up to 13, while −2 (−0.64) gives 0 and −5
// gives −1.
TEST(MeterValueAt, RoundsHalvesUpAndKeepsJustLeftOfTheMeterAtZero) {
    const std::pair<int, int> cases[] = {{-2, 0},    {-1, 0},    {0, 0},     {1, 0},
                                         {2, 1},     {39, 13},   {156, 50},  {310, 99},
                                         {311, 100}, {312, 100}, {468, 150}, {-5, -1}};
    for (const auto& [p, value] : cases) {
        EXPECT_EQ(MeterValueAt(p), value) << "p = " << p;
    }
}

TEST(MeterValueAt, FindsTheValueAtTheEndOfEachLeftBar) {
    for (int v = 0; v <= 100; ++v) {
        EXPECT_EQ(MeterValueAt(MeterLayoutFor(v).leftWidth), v) << "v = " << v;
    }
}

TEST(ClampMeter, LimitsToZeroToHundred) {
    const std::pair<int, int> cases[] = {{-300, 0},  {-1, 0},    {0, 0},    {57, 57},
                                         {100, 100}, {101, 100}, {150, 100}};
    for (const auto& [value, clamped] : cases) {
        EXPECT_EQ(ClampMeter(value), clamped) << "value " << value;
    }
}

} // namespace
} // namespace velk
