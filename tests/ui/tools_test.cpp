// The officer page's stat tools (level fit, the two presets) and the reality/virtual meter driven
// by the mouse and its step buttons.
#include "editwindowtest.h"

#include "savelayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <array>
#include <vector>

namespace velk::test {
namespace {

constexpr int kFirstStatEdit = 21; // HP; MP, attack ... morale follow
constexpr int kStatCount = 7;
constexpr int kLevelEdit = 19;

// Officer 0 of the stable save: 경보병, level 10, every ability 60, with the first officers' bonus.
const std::array<const char*, kStatCount> kLevelFitStats = {"179", "29", "52", "61",
                                                            "52",  "52", "52"};

std::array<QString, kStatCount> statTexts(ui::MainWindow& form) {
    std::array<QString, kStatCount> texts;
    for (int i = 0; i < kStatCount; ++i) {
        texts[static_cast<std::size_t>(i)] = named::edit(form, kFirstStatEdit + i)->text();
    }
    return texts;
}

// ---- level fit ----

using LevelFit = EditWindowTest;

// The outputs are marked before the level is read, and keep their values.
TEST_F(LevelFit, EmptyLevelReportsTheTextAndLeavesTheStatsMarked) {
    openSave();
    const std::array<QString, kStatCount> before = statTexts(form());
    replaceText(kLevelEdit, QString());
    expectError(kEmptyFieldError);
    apply();
    ASSERT_FALSE(form().editsPending());
    expectError(QStringLiteral("'' is not a valid integer value"));
    named::button(form(), 7)->click();
    EXPECT_EQ(statTexts(form()), before);
    for (int n = kFirstStatEdit; n < kFirstStatEdit + kStatCount; ++n) {
        EXPECT_TRUE(isRed(n)) << "Edit" << n;
    }
    EXPECT_TRUE(form().editsPending());
}

// ---- presets ----

struct PresetCase {
    const char* name;
    int button;
    std::array<const char*, 11> values; // Edit21-Edit31
};

void PrintTo(const PresetCase& c, std::ostream* out) {
    *out << c.name;
}

const PresetCase kPresetCases[] = {
    {"Strong", 4, {"500", "255", "255", "255", "255", "255", "255", "9", "255", "9", "255"}},
    {"Weak", 6, {"10", "10", "10", "10", "10", "10", "10", "1", "0", "1", "0"}},
};

class Preset : public EditWindowTest, public ::testing::WithParamInterface<PresetCase> {};

// The level fit afterwards recomputes the unit stats and leaves the equipment levels alone.
TEST_P(Preset, SetsTheStatsAndEquipmentLevelsThenLevelFitRecomputesTheStats) {
    const PresetCase& c = GetParam();
    openSave();
    named::button(form(), c.button)->click();
    EXPECT_TRUE(form().editsPending());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const int n = kFirstStatEdit + static_cast<int>(i);
        EXPECT_EQ(named::edit(form(), n)->text(), QString::fromLatin1(c.values[i])) << "Edit" << n;
        EXPECT_TRUE(isRed(n)) << "Edit" << n;
    }
    EXPECT_EQ(text("Edit19"), QStringLiteral("10"));
    named::button(form(), 7)->click();
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const int n = kFirstStatEdit + static_cast<int>(i);
        const char* expected = i < kLevelFitStats.size() ? kLevelFitStats[i] : c.values[i];
        EXPECT_EQ(named::edit(form(), n)->text(), QString::fromLatin1(expected)) << "Edit" << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, Preset, ::testing::ValuesIn(kPresetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the meter ----

constexpr std::uint8_t kMeterMiddle = 50;

class MeterTest : public EditWindowTest {
protected:
    void openAt(std::uint8_t meter) {
        openSave(stableSave().set(save::kMeter, meter));
        named::pageControl(shownForm())->setCurrentIndex(0);
    }
    QWidget* leftBar() { return named::control(form(), QStringLiteral("Image1")); }
    static QPoint along(int x) { return {x, 6}; } // the bars are 13 pixels high
};

struct DragCase {
    const char* name;
    int pressAt;
    std::vector<int> moves;
    int releaseAt;
    int value;
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

// Positions along the left bar; the meter is 312 pixels, so 39 pixels make 13.
const DragCase kDragCases[] = {
    {"PastTheRightEndStopsAt100", 10, {400}, 400, 100},
    {"PastTheLeftEndStopsAt0", 100, {-40}, -40, 0},
    // The bar pressed keeps the mouse also after it has shrunk to nothing.
    {"BackFromTheLeftEndFollowsThePointer", 100, {-40, 39}, 39, 13},
    {"PressAndReleaseInOnePlace", 39, {}, 39, 13},
};

class MeterDrag : public MeterTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MeterDrag, SetsTheValueThatApplyWrites) {
    const DragCase& c = GetParam();
    openAt(kMeterMiddle);
    // Through the window, as the desktop delivers them: the bar that took the press keeps
    // the moves and the release wherever the pointer goes.
    QWindow* window = form().windowHandle();
    const auto at = [this](int x) { return leftBar()->mapTo(&form(), along(x)); };
    QTest::mousePress(window, Qt::LeftButton, {}, at(c.pressAt));
    EXPECT_TRUE(form().editsPending());
    for (const int x : c.moves) {
        QTest::mouseMove(window, at(x));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(c.releaseAt));
    EXPECT_EQ(form().meterValue(), c.value);
    EXPECT_EQ(text("Label43"), QString::number(c.value));
    apply();
    EXPECT_EQ(saveBytes()[save::kMeter], c.value);
}

INSTANTIATE_TEST_SUITE_P(Mouse, MeterDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepButtonCase {
    const char* name;
    std::uint8_t stored;
    const char* button;
    int value;
};

void PrintTo(const StepButtonCase& c, std::ostream* out) {
    *out << c.name;
}

// A stored value above 100 stays as it is on the way up and falls back into range on the way down.
const StepButtonCase kStepButtonCases[] = {
    {"UpFrom0", 0, "BitBtn1", 1},        {"DownAt0", 0, "BitBtn2", 0},
    {"UpAt100", 100, "BitBtn1", 100},    {"DownFrom100", 100, "BitBtn2", 99},
    {"UpAbove100", 150, "BitBtn1", 150}, {"DownAbove100", 150, "BitBtn2", 99},
};

class MeterStep : public MeterTest, public ::testing::WithParamInterface<StepButtonCase> {};

TEST_P(MeterStep, MovesByOneWithinTheRange) {
    const StepButtonCase& c = GetParam();
    openAt(c.stored);
    ASSERT_EQ(form().meterValue(), c.stored);
    qobject_cast<QPushButton*>(named::control(form(), QString::fromLatin1(c.button)))->click();
    EXPECT_EQ(form().meterValue(), c.value);
    EXPECT_EQ(text("Label43"), QString::number(c.value));
    EXPECT_TRUE(form().editsPending());
}

INSTANTIATE_TEST_SUITE_P(Buttons, MeterStep, ::testing::ValuesIn(kStepButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velk::test
