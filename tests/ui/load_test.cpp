// Loading a save into the window: the chapter title and header texts, the section list, the
// meter, the officer on screen and the common file's endings and catalogue.
#include "savewindowtest.h"

#include "artwork.h"
#include "barimage.h"
#include "failuretexts.h"
#include "fileaccess.h"
#include "savelayout.h"
#include "statusline.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velk::test {
namespace {

// Warning that `expectReload` queues before each click of tool button 2. The answer is Yes, so the
// reload goes ahead and reads the save and common file again.
const QString kReloadWarning =
    q("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다");
// Error that `expectCommonMissing` queues for each load that finds no common file in the save
// folder. `MissingCommonFileIsReportedOnEveryLoad` expects it on officer changes as well as on
// reloads.
const QString kCommonMissing = q("현재 폴더에서 보물도감 파일을 찾을 수 없습니다");

// Each test starts with the save folder remembered and a default common file written. Without
// these, every `openSlot` would raise the common-file error, which most tests never queue.
class LoadTest : public SaveWindowTest {
protected:
    LoadTest() {
        rememberSaveFolder();
        // Tests that need particular endings or catalogue bytes write their own common file over
        // this one before opening a slot.
        writeCommonFile(CommonFileBytes());
    }

    // Opens slot 1 holding the save, then shows the officer (the roster selection runs the
    // officer change; with nothing pending it asks nothing).
    void showOfficer(const SaveBuilder& save, int officerIndex) {
        // The slot must hold the save before `openSlot` reads it. Writing after the open would
        // show the bytes of the slot's earlier contents.
        writeSlot(1, save);
        openSlot(1);
        // Combo 1 is the roster. Setting its index to the officer wanted is what runs the officer
        // change.
        named::combo(form(), 1)->setCurrentIndex(officerIndex);
    }

    // The expectation has to be queued before the click, because the dialog appears while the
    // click is being handled.
    void expectReload() {
        dialogs.expectMessage(Kind::Warning, kReloadWarning, Buttons::YesCancel, Answer::Yes);
    }
    void expectCommonMissing() {
        dialogs.expectMessage(Kind::Error, kCommonMissing, Buttons::Ok, Answer::Ok);
    }
    // Reloads the current save through tool button 2, answering the warning with Yes.
    void reload() {
        expectReload();
        named::toolButton(form(), 2)->click();
    }

    // Names such as N4 or N21 are menu items, which are `QAction`s rather than widgets, so they
    // are looked up first. Everything else falls back to a widget with that object name.
    bool enabled(const char* name) {
        if (QAction* item = named::menuItem(form(), q(name))) {
            return item->isEnabled();
        }
        return named::control(form(), q(name))->isEnabled();
    }
};

// ---- chapter title, header texts and section ----

// The save before each case shows stage 20 and two header texts of its own, so that a panel the
// new save leaves alone shows it still.
TEST_F(LoadTest, ChapterTitleFollowsTheStageAndTheHeaderStepComesAfterIt) {
    // One stage byte and the chapter title panel 1 must show after loading it.
    struct Case {
        int stage;
        const char* title;
    };
    // Slot 2 at stage 20 shows this title. It is also the expected title for stages 59 to 255,
    // because those loads leave panel 1 as it was.
    const char* const previous = "제 2 장 하북을 둘러싸고";
    // The stages sit on both sides of each change of title. For example, 14 and 15 divide the
    // first two chapters, 45 and 46 go back to the third, and 58 is the last stage with a title of
    // its own.
    const Case cases[] = {
        {0, ""},
        {1, "제 1 장 패왕 탄생"},
        {14, "제 1 장 패왕 탄생"},
        {15, "제 2 장 하북을 둘러싸고"},
        {24, "제 2 장 하북을 둘러싸고"},
        {25, "제 3 장 삼국정립"},
        {34, "제 3 장 삼국정립"},
        {35, "종장 천하통일"},
        {45, "종장 천하통일"},
        {46, "제 3 장 삼국정립"},
        {51, "제 3 장 삼국정립"},
        {52, "종장 마왕각성"},
        {57, "종장 마왕각성"},
        {58, "전작전 종료"},
        {59, previous},
        {60, previous},
        {255, previous},
    };
    // The second header line is filled here and emptied in slot 1, so panel 3 turning empty shows
    // the header step wrote it.
    writeSlot(2, plainSave().stage(20).headerText(1, "이전 머리말").headerText(2, "이전 둘째 줄"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        writeSlot(1, plainSave()
                         .stage(static_cast<std::uint8_t>(c.stage))
                         .headerText(1, "조조 군단 Lv10")
                         .headerText(2, ""));
        // Opening slot 2 on every round puts panel 1 back to `previous`. A stage that does not set
        // the title therefore shows `previous` instead of whatever the prior case left.
        openSlot(2);
        // Guards the premise of the case: a failure here means slot 2 did not load, not that slot
        // 1 showed the wrong title.
        ASSERT_EQ(named::statusBar(form(), 2)->panelText(1), q(previous));
        openSlot(1);

        EXPECT_EQ(named::statusBar(form(), 2)->panelText(1), q(c.title));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(2), q("조조 군단 Lv10"));
        EXPECT_TRUE(named::statusBar(form(), 2)->panelText(3).isEmpty());
        // The section row is stage + 2 up to row 60. For example, stage 14 gives row 16 and stage
        // 58 gives row 60, while stage 59 would give 61 and so selects no row (-1).
        EXPECT_EQ(named::sectionList(form())->currentRow(), c.stage + 2 <= 60 ? c.stage + 2 : -1);
    }
}

TEST_F(LoadTest, FirstBattleAndEndingAreTheSectionsOfTheFirstAndLastStage) {
    // Stage 0 gives row 2 and stage 58 gives row 60, the first battle and the ending.
    const std::pair<int, const char*> cases[] = {{0, "영천 전투"}, {58, "엔딩"}};
    for (const auto& [stage, section] : cases) {
        SCOPED_TRACE(stage);
        writeSlot(1, plainSave().stage(static_cast<std::uint8_t>(stage)));
        openSlot(1);
        // Asserted so that a stage that selects no row fails here rather than dereferencing a null
        // item.
        ASSERT_NE(named::sectionList(form())->currentItem(), nullptr);
        EXPECT_EQ(named::sectionList(form())->currentItem()->text(), q(section));
    }
}

TEST_F(LoadTest, HeaderTextsFillTheirRoomOrStayEmpty) {
    // The second case leaves the first header line empty while the second is filled, to show each
    // panel takes its own line and an empty first line does not shift the second up.
    const std::pair<const char*, const char*> cases[] = {
        {"가나다라마바사아자차1", ""}, // 21 bytes: the whole room
        {"", "조비 Lv 99"},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(first);
        // Stage 10 is an ordinary stage with a title, so the header step runs and fills panels 2
        // and 3 from the save.
        writeSlot(1, plainSave().stage(10).headerText(1, first).headerText(2, second));
        openSlot(1);
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(2), q(first));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(3), q(second));
    }
}

// Loads that no header step follows leave the ending's own texts at the last stage.
TEST_F(LoadTest, AtTheLastStageLoadsWithoutTheHeaderStepShowTheEnding) {
    // Both loads read the save again without the header step. Each must still end on the ending's
    // texts at stage 58.
    const std::pair<const char*, std::function<void()>> loads[] = {
        {"reload", [this] { reload(); }},
        {"officer change", [this] { named::combo(form(), 1)->setCurrentIndex(3); }},
    };
    // Stage 58 is the last stage (row 60). The header texts stored in the save are what the open
    // shows before the reload or officer change replaces them.
    writeSlot(1, plainSave().stage(58).headerText(1, "조조 군단").headerText(2, "위나라"));
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        // Each round opens the slot first so the save's own header texts are on screen, proving
        // the load that follows is what puts the ending's texts there.
        openSlot(1);
        ASSERT_EQ(named::statusBar(form(), 2)->panelText(2), q("조조 군단"));
        ASSERT_EQ(named::statusBar(form(), 2)->panelText(3), q("위나라"));
        load();
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(1), q("전작전 종료"));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(2), q("새로운 시대로"));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(3), q("엔딩"));
    }
}

// ---- the meter ----

TEST_F(LoadTest, MeterDrawsTheStoredValue) {
    using velk::BarPicture;
    // One stored meter value, the width of the left bar it should give, the pictures of both bars
    // and the colour of the number label.
    struct Case {
        int value;
        // Worked examples: 15 × 312 / 100 = 46.8, which rounds to 47, and 85 gives 265.2, which
        // rounds to 265. 150 gives 468, which is wider than the meter and is clamped below.
        int leftWidth; // round(value * 312 / 100)
        BarPicture left;
        BarPicture right;
        QColor label;
    };
    // The label is blue below 16, purple from 16 to 84 and red from 85 up. The right bar turns
    // yellow at 85, and the left bar is yellow only below 16.
    const QColor purple(128, 0, 128);
    const QColor blue(Qt::blue);
    const QColor red(Qt::red);
    const Case cases[] = {
        {0, 0, BarPicture::Yellow, BarPicture::Blue, blue},
        {15, 47, BarPicture::Yellow, BarPicture::Blue, blue},
        {16, 50, BarPicture::Red, BarPicture::Blue, purple},
        {50, 156, BarPicture::Red, BarPicture::Blue, purple},
        {84, 262, BarPicture::Red, BarPicture::Blue, purple},
        {85, 265, BarPicture::Red, BarPicture::Yellow, red},
        {100, 312, BarPicture::Red, BarPicture::Yellow, red},
        {150, 468, BarPicture::Red, BarPicture::Yellow, red},
    };
    // The left bar starts 28 pixels into `GroupBox6`, and the two bars together span 312 pixels.
    constexpr int kLeftEdge = 28;
    constexpr int kMeterWidth = 312;
    // A hidden bar counts as 0 wide. At value 0 the left bar, and at 100 and above the right bar,
    // may be hidden instead of sized to zero, and both forms pass.
    const auto drawnWidth = [](const QWidget* bar) { return bar->isHidden() ? 0 : bar->width(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The meter byte is written directly, so 150 checks a value past 100 that the editor would
        // not produce.
        writeSlot(1, plainSave().set(save::kMeter, static_cast<std::uint8_t>(c.value)));
        openSlot(1);
        auto* left = named::control<ui::BarImage>(form(), q("Image1"));
        auto* right = named::control<ui::BarImage>(form(), q("Image2"));
        const QWidget* box = named::control(form(), q("GroupBox6"));
        // Both bars must sit in the group box, since the x positions below are measured from the
        // box's left edge.
        ASSERT_EQ(left->parentWidget(), box);
        ASSERT_EQ(right->parentWidget(), box);

        EXPECT_EQ(form().meterValue(), c.value);
        EXPECT_EQ(named::label(form(), 43)->text(), QString::number(c.value));
        EXPECT_EQ(named::label(form(), 43)->palette().color(QPalette::WindowText), c.label);
        EXPECT_EQ(left->x(), kLeftEdge);
        // `min` clamps the expected width: at 150 the computed 468 is drawn as 312.
        EXPECT_EQ(drawnWidth(left), std::min(c.leftWidth, kMeterWidth));
        // `max` keeps the right bar from going negative: at 150, 312 − 468 would be −156, so 0 is
        // expected.
        EXPECT_EQ(drawnWidth(right), std::max(kMeterWidth - c.leftWidth, 0));
        // The right bar's position only matters while it shows. At 100 and 150 it has no width and
        // its x is not checked.
        if (drawnWidth(right) > 0) {
            EXPECT_EQ(right->x(), kLeftEdge + c.leftWidth);
        }
        // Both bars keep a height of 13. A shown bar must lie wholly inside the box, so no value
        // pushes it past the box's edge.
        for (const ui::BarImage* bar : {left, right}) {
            EXPECT_EQ(bar->height(), 13);
            if (!bar->isHidden()) {
                EXPECT_TRUE(box->rect().contains(bar->geometry()))
                    << bar->objectName().toStdString();
            }
        }
        // The pictures are compared as `QImage`s, which compares their pixels.
        EXPECT_EQ(left->picture().toImage(), ui::barPicture(c.left).toImage());
        EXPECT_EQ(right->picture().toImage(), ui::barPicture(c.right).toImage());
    }
}

// ---- the officer on screen ----

// Each step selects an officer; the swap mode and the paging commands follow the officer.
TEST_F(LoadTest, SwapModeAndPagingFollowTheOfficerShown) {
    // What the window must show once an officer is selected: the checked swap option (3 to 5),
    // which options are enabled, and whether the previous and next commands are on.
    struct Step {
        int officer;
        int mode;              // the selected swap option
        bool faceAndCharacter; // RadioButton3 enabled
        bool faceOnly;         // RadioButton4 enabled
        bool characterOnly;    // RadioButton5 enabled
        bool previous;         // N4 and ToolButton7
        bool next;             // N5 and ToolButton8
    };
    // The sequence moves back and forth between officers so each state is seen after different
    // predecessors. Officer 0 (first) turns previous off, officer 218 (last) turns next off, and
    // officers 5 and 218 have ordinary faces with every option open.
    const Step steps[] = {
        {0, 5, false, false, true, false, true}, {218, 3, true, true, true, true, false},
        {7, 4, false, true, false, true, true},  {0, 5, false, false, true, false, true},
        {5, 3, true, true, true, true, true},    {7, 4, false, true, false, true, true},
        {218, 3, true, true, true, true, false},
    };
    // Officers 0 and 7 wear a face without a character; only officer 7 is held to it.
    writeSlot(1, plainSave()
                     .officerByte(0, officer::kFace, 210)
                     .officerByte(7, officer::kFace, 210)
                     .officerByte(7, officer::kCharacter, 40));
    // Opened once: every step below changes officer within the same loaded save.
    openSlot(1);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.officer);
        // Selecting through the roster combo runs the officer change.
        named::combo(form(), 1)->setCurrentIndex(s.officer);
        // `loadedOfficer` confirms the change ran before its results are checked.
        ASSERT_EQ(form().loadedOfficer(), s.officer);
        // Exactly one of the three swap options is checked, the one the step names.
        for (int n = 3; n <= 5; ++n) {
            EXPECT_EQ(named::radio(form(), n)->isChecked(), n == s.mode) << "RadioButton" << n;
        }
        EXPECT_EQ(named::radio(form(), 3)->isEnabled(), s.faceAndCharacter);
        EXPECT_EQ(named::radio(form(), 4)->isEnabled(), s.faceOnly);
        EXPECT_EQ(named::radio(form(), 5)->isEnabled(), s.characterOnly);
        EXPECT_EQ(enabled("N4"), s.previous);
        EXPECT_EQ(enabled("ToolButton7"), s.previous);
        EXPECT_EQ(enabled("N5"), s.next);
        EXPECT_EQ(enabled("ToolButton8"), s.next);
        // Selecting an officer shows stored data only, so it must not mark anything as pending.
        EXPECT_FALSE(form().editsPending());
    }
}

// 218 is the last index in the roster, so this reads the final record of the officer table.
TEST_F(LoadTest, LastOfficersRecordIsTheLastOfTheTable) {
    showOfficer(plainSave().officerByte(218, officer::kLevel, 77), 218);
    EXPECT_EQ(named::combo(form(), 1)->currentText(), q("보병9"));
    EXPECT_EQ(text("Edit19"), q("77"));
}

// Officer 9 is given face 210 with character 40, the same pairing officer 7 has in the step test.
// That pairing holds the swap mode to face-only, with options 3 and 5 off.
TEST_F(LoadTest, FaceWithoutACharacterShowsAsTheTargetInFaceOnlyMode) {
    showOfficer(
        plainSave().officerByte(9, officer::kFace, 210).officerByte(9, officer::kCharacter, 40), 9);
    // Combo 6 shows the face as the target, at index 210.
    EXPECT_EQ(named::combo(form(), 6)->currentIndex(), 210);
    EXPECT_EQ(named::combo(form(), 6)->currentText(), q("귀신장비#"));
    EXPECT_TRUE(named::radio(form(), 4)->isChecked());
    EXPECT_FALSE(named::radio(form(), 3)->isEnabled());
    EXPECT_FALSE(named::radio(form(), 5)->isEnabled());
}

// The fields show the stored bytes: no equipment rule runs and nothing is left pending.
TEST_F(LoadTest, RecordBytesShowInTheirFields) {
    // Officer bytes to store as (offset, value) pairs, the field to read and the text it must
    // show.
    struct Case {
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
        const char* field;
        const char* shown;
    };
    // The hit points are two bytes, low then high: 244 + 1 × 256 = 500. A stored force of 50 shows
    // as 100. Weapon codes 255 and 38 both show the none entry while 37 shows a name. Codes
    // outside a list, such as armour 20, accessory 52, unit class 53 and face 221, show empty
    // text.
    const Case cases[] = {
        {{{officer::kHpLow, 244}, {officer::kHpHigh, 1}}, "Edit21", "500"},
        {{{officer::kForce, 50}}, "Edit34", "100"},
        {{{officer::kLuck, 0}}, "Edit38", "0"},
        {{{officer::kWeapon, 255}}, "ComboBox3", "없음"},
        {{{officer::kWeapon, 38}}, "ComboBox3", "없음"},
        {{{officer::kWeapon, 37}}, "ComboBox3", "성자보검"},
        {{{officer::kWeapon, 255}, {officer::kWeaponLevel, 3}, {officer::kWeaponExp, 4}},
         "Edit28",
         "3"},
        {{{officer::kWeapon, 255}, {officer::kWeaponLevel, 3}, {officer::kWeaponExp, 4}},
         "Edit29",
         "4"},
        {{{officer::kArmour, 20}}, "ComboBox4", ""},
        {{{officer::kArmour, 38}}, "ComboBox4", "가죽갑옷"},
        {{{officer::kArmour, 255}}, "ComboBox4", "없음"},
        {{{officer::kArmour, 255}, {officer::kArmourLevel, 3}}, "Edit30", "3"},
        {{{officer::kAccessory, 86}}, "ComboBox5", "백호보옥"},
        {{{officer::kAccessory, 52}}, "ComboBox5", ""},
        {{{officer::kUnitClass, 52}}, "ComboBox2", "민중"},
        {{{officer::kUnitClass, 53}}, "ComboBox2", ""},
        {{{officer::kFace, 221}}, "ComboBox6", ""},
        {{{officer::kSortieCount, 200}, {officer::kRetreatCount, 201}}, "Edit39", "200"},
        {{{officer::kSortieCount, 200}, {officer::kRetreatCount, 201}}, "Edit40", "201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.shown);
        // A fresh save for each case, so bytes written by an earlier case never reach a later one.
        SaveBuilder save = plainSave();
        for (const auto& [offset, value] : c.bytes) {
            save.officerByte(9, offset, value);
        }
        // Officer 9 is loaded through the roster, so the fields show its record.
        showOfficer(save, 9);
        EXPECT_EQ(text(c.field), q(c.shown));
        // Button 1 and tool button 4 are the Apply controls checked in
        // `LoadingClearsPendingEditsAndTheirMarks`. Staying off proves the load left nothing
        // pending.
        EXPECT_FALSE(named::button(form(), 1)->isEnabled());
        EXPECT_FALSE(named::toolButton(form(), 4)->isEnabled());
    }
}

TEST_F(LoadTest, AliveByteSelectsOneOfTheTwoOptions) {
    // The nonzero values 7 and 255 select option 2, and 0 selects option 1. Returning to 0 after
    // 255 checks the switch works in both directions.
    const std::pair<std::uint8_t, int> cases[] = {{7, 2}, {0, 1}, {255, 2}, {0, 1}};
    for (const auto& [value, option] : cases) {
        SCOPED_TRACE(value);
        showOfficer(plainSave().officerByte(9, officer::kAlive, value), 9);
        EXPECT_EQ(named::radio(form(), 1)->isChecked(), option == 1);
        EXPECT_EQ(named::radio(form(), 2)->isChecked(), option == 2);
        EXPECT_FALSE(form().editsPending());
    }
}

// A load ends every pending edit: the fields turn black and Apply turns off.
TEST_F(LoadTest, LoadingClearsPendingEditsAndTheirMarks) {
    writeSlot(1, plainSave());
    openSlot(1);
    // Edit fields of the form, chosen from different parts of it. Each is typed into and must turn
    // red.
    const int fields[] = {1, 18, 19, 21, 40};
    for (const int n : fields) {
        // Typing a value marks the field red and sets the pending flag asserted after the loop.
        type(n, q("1"));
        ASSERT_EQ(named::edit(form(), n)->palette().color(QPalette::Text), QColor(Qt::red)) << n;
    }
    ASSERT_TRUE(form().editsPending());
    // The reload is answered Yes. It must turn each field black and clear the pending state.
    reload();
    for (const int n : fields) {
        EXPECT_EQ(named::edit(form(), n)->palette().color(QPalette::Text), QColor(Qt::black)) << n;
    }
    EXPECT_FALSE(named::button(form(), 1)->isEnabled());
    EXPECT_FALSE(named::toolButton(form(), 4)->isEnabled());
}

// ---- the common file ----

TEST_F(LoadTest, CommonFileShowsTheEndingsSeenAndACompleteCatalogue) {
    // Three ending bytes, an optional offset in the common file set to 0 after the catalogue is
    // filled with 1, the three ending boxes expected checked, and whether the complete option is
    // checked.
    struct Case {
        std::array<std::uint8_t, 3> endings;
        std::optional<std::size_t> zeroAt; // one catalogue byte 0, the others 1
        std::array<bool, 3> checked;
        bool complete;
    };
    // Only an ending byte of 1 checks its box, while 0, 2 and 255 leave it clear. A 0 at offset 73
    // or 24 makes the catalogue incomplete, while 74 lies past the entries that are read.
    const Case cases[] = {
        {{1, 0, 2}, std::nullopt, {true, false, false}, true},
        {{0, 1, 1}, 73, {false, true, true}, false},
        {{1, 1, 1}, 74, {true, true, true}, true}, // past the entries that are read
        {{2, 255, 0}, 24, {false, false, false}, false},
    };
    for (const Case& c : cases) {
        // The case with no zero is traced as 0.
        SCOPED_TRACE(c.zeroAt.value_or(0));
        Bytes common = CommonFileBytes();
        // The three ending bytes are copied in order from `kEnding1`.
        std::copy(c.endings.begin(), c.endings.end(), common.begin() + common::kEnding1);
        // `kCatalogueWritten` bytes are filled, which may reach past the `kCatalogueRead` entries.
        // That is what lets the 74 case land on a byte that is not read.
        std::fill_n(common.begin() + common::kCatalogue, common::kCatalogueWritten, 1);
        if (c.zeroAt) {
            common.at(*c.zeroAt) = 0;
        }
        writeCommonFile(common);
        writeSlot(1, plainSave());
        openSlot(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(named::check(form(), 2 + i)->isChecked(),
                      c.checked[static_cast<std::size_t>(i)])
                << "CheckBox" << 2 + i;
        }
        // An incomplete catalogue leaves both options clear rather than checking option 6.
        EXPECT_EQ(named::radio(form(), 7)->isChecked(), c.complete);
        // Option 6 is never checked by a load in any of these cases.
        EXPECT_FALSE(named::radio(form(), 6)->isChecked());
        for (const char* name :
             {"CheckBox2", "CheckBox3", "CheckBox4", "RadioButton6", "RadioButton7"}) {
            // With the common file read, all five of its controls are enabled.
            EXPECT_TRUE(enabled(name)) << name;
        }
        EXPECT_FALSE(form().editsPending());
    }
}

// Alternating 1 and 2 over every entry that is read checks that 2 counts as collected like 1. The
// catalogue is still shown as complete.
TEST_F(LoadTest, CatalogueEntriesOtherThanZeroCountAsCollected) {
    Bytes common = CommonFileBytes();
    for (std::size_t i = 0; i < common::kCatalogueRead; ++i) {
        common.at(common::kCatalogue + i) = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 2);
    }
    writeCommonFile(common);
    writeSlot(1, plainSave());
    openSlot(1);
    EXPECT_TRUE(named::radio(form(), 7)->isChecked());
}

// A catalogue choice the user made is dropped by the next load, which shows the file again.
TEST_F(LoadTest, NextLoadDropsTheCatalogueChoice) {
    // A 0 in the first entry makes the file's catalogue incomplete, so choosing complete is a
    // change and becomes pending.
    Bytes common = CommonFileBytes();
    common.at(common::kCatalogue) = 0;
    writeCommonFile(common);
    writeSlot(1, plainSave());
    openSlot(1);
    named::radio(form(), 7)->click();
    ASSERT_TRUE(named::radio(form(), 7)->isChecked());
    ASSERT_TRUE(form().editsPending());
    // The reload reads the file again. The incomplete catalogue leaves both options clear,
    // dropping the user's choice.
    reload();
    EXPECT_FALSE(named::radio(form(), 6)->isChecked());
    EXPECT_FALSE(named::radio(form(), 7)->isChecked());
}

// A common file held by another opener ends the open that reads it: the catalogue options are
// cleared, nothing is read, the open goes no further, and the controls stay off, since they no
// longer show what the file holds.
TEST_F(LoadTest, LockedCommonFileEndsTheOpen) {
    // The endings are zeroed so check box 2 starts clear. The click below then makes a change that
    // reading the file would undo.
    Bytes common = CommonFileBytes();
    std::fill_n(common.begin() + common::kEnding1, common::kEndingCount, 0);
    writeCommonFile(common);
    writeSlot(1, plainSave().stage(20));
    openSlot(1);
    named::check(form(), 2)->click();
    named::radio(form(), 6)->click();
    ASSERT_TRUE(form().editsPending());
    // Stage 30 gives a title different from slot 1's stage 20, so panel 1 shows whether slot 2's
    // save was read.
    writeSlot(2, plainSave().stage(30));
    // `holder` keeps the common file open for as long as it lives, so the open meets it as held by
    // another.
    const FileAccess holder(commonPath());
    // The pending edits make the open ask to save first. No discards them and lets the open go on.
    dialogs.expectMessage(Kind::Confirmation, q("변경사항을 저장합니까?"), Buttons::YesNo,
                          Answer::No);
    dialogs.expectMessage(Kind::Error, OpenFailure(commonPath(), FileProblem::HeldByAnother),
                          Buttons::Ok, Answer::Ok);
    // Triggering N21 runs the open whose results are checked below.
    named::menuItem(form(), q("N21"))->trigger();

    // Edit33 naming the slot-2 file and the stage-30 title show the save was read before the
    // common file stopped the open.
    EXPECT_EQ(text("Edit33"), q("SV01D.E5S"));
    EXPECT_EQ(named::statusBar(form(), 2)->panelText(1), q("제 3 장 삼국정립"));
    // Check box 2 keeps the user's click, which shows the endings were not read.
    EXPECT_TRUE(named::check(form(), 2)->isChecked()) << "the endings are not read";
    EXPECT_FALSE(named::radio(form(), 6)->isChecked());
    for (const char* name :
         {"CheckBox2", "CheckBox3", "CheckBox4", "RadioButton6", "RadioButton7"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
}

// Without the common file every load says so, also each change of officer; its controls turn
// off and keep what they showed.
TEST_F(LoadTest, MissingCommonFileIsReportedOnEveryLoad) {
    // The endings are set to 1 so the boxes start checked. They must stay checked after the file
    // is gone.
    Bytes common = CommonFileBytes();
    std::fill_n(common.begin() + common::kEnding1, common::kEndingCount, 1);
    writeCommonFile(common);
    writeSlot(1, plainSave());
    openSlot(1);
    // The file is removed only after the first open, so that open succeeds and every later load
    // meets the missing file.
    std::filesystem::remove(commonPath());

    // Each load queues its dialogs in the order they appear: a reload first warns and then reports
    // the missing file.
    const std::pair<const char*, std::function<void()>> loads[] = {
        {"officer 3",
         [this] {
             expectCommonMissing();
             named::combo(form(), 1)->setCurrentIndex(3);
         }},
        {"officer 4",
         [this] {
             expectCommonMissing();
             named::combo(form(), 1)->setCurrentIndex(4);
         }},
        {"reload",
         [this] {
             expectReload();
             expectCommonMissing();
             named::toolButton(form(), 2)->click();
         }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        load();
        // Checks that each queued dialog of this load was shown before the next load queues its
        // own.
        dialogs.verifyDone();
        for (int n = 2; n <= 4; ++n) {
            EXPECT_FALSE(named::check(form(), n)->isEnabled()) << n;
            EXPECT_TRUE(named::check(form(), n)->isChecked()) << n;
        }
        EXPECT_FALSE(named::radio(form(), 6)->isEnabled());
        EXPECT_FALSE(named::radio(form(), 7)->isEnabled());
        EXPECT_FALSE(form().editsPending());
    }
}

} // namespace
} // namespace velk::test
