// Choosing officers: previous and next, the question about pending edits on a move and on opening
// another slot, cancel, the face/character swap modes and the weapon and armour rules.
#include "editwindowtest.h"
#include "failuretexts.h"

#include "fileaccess.h"
#include "savelayout.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <vector>

namespace velk::test {
namespace {

constexpr int kOfficerPage = 1;
// Edit numbers as named::edit and replaceText count them; the move test pairs kSortieEdit with
// officer::kSortieCount and kLevelEdit with officer::kLevel when it checks what the next officer
// shows.
constexpr int kItemEdit = 2; // 회복의 콩, the first item
constexpr int kLevelEdit = 19;
constexpr int kSortieEdit = 39;

// A command by its menu item or its tool button.
void run(ui::MainWindow& form, const char* command) {
    const QString name = QString::fromLatin1(command);
    if (QAction* item = named::menuItem(form, name)) {
        item->trigger();
        return;
    }
    qobject_cast<QAbstractButton*>(named::control(form, name))->click();
}

// Uses the same lookup order as run, so the state checked belongs to the object that run would
// trigger.
bool commandEnabled(ui::MainWindow& form, const char* command) {
    const QString name = QString::fromLatin1(command);
    if (QAction* item = named::menuItem(form, name)) {
        return item->isEnabled();
    }
    return named::control(form, name)->isEnabled();
}

// ---- previous and next ----

struct StepCase {
    const char* name;
    int from;
    const char* command;
    // Roster index expected on both ComboBox1 and loadedOfficer after the command; rosterName is
    // the text ComboBox1 must then show.
    int to;
    const char* rosterName;
    std::vector<const char*> disabled; // the commands that cannot pass the end
    std::vector<const char*> enabled;
};

// Gives gtest the case name to print in failure messages instead of a dump of the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case takes one step onto an end of the roster: from 1 with ToolButton7 to 0, and from 217
// with N5 to 218. N4 and ToolButton7 step back, N5 and ToolButton8 step forward, so at each end
// the pair pointing past it must be disabled and the other pair stay enabled.
const StepCase kStepCases[] = {
    {"PreviousReachesTheFirst",
     1,
     "ToolButton7",
     0,
     "조조",
     {"N4", "ToolButton7"},
     {"N5", "ToolButton8"}},
    {"NextReachesTheLast", 217, "N5", 218, "보병9", {"N5", "ToolButton8"}, {"N4", "ToolButton7"}},
};

class OfficerStep : public EditWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OfficerStep, StopsAtTheEndsOfTheRoster) {
    const StepCase& c = GetParam();
    openSave();
    named::pageControl(form())->setCurrentIndex(kOfficerPage);
    chooseOfficer(c.from);
    run(form(), c.command);
    // The roster list and the loaded officer must agree, so the command cannot just move the list
    // without loading the record.
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), c.to);
    EXPECT_EQ(form().loadedOfficer(), c.to);
    EXPECT_EQ(text("ComboBox1"), QString::fromUtf8(c.rosterName));
    for (const char* command : c.disabled) {
        EXPECT_FALSE(commandEnabled(form(), command)) << command;
    }
    for (const char* command : c.enabled) {
        EXPECT_TRUE(commandEnabled(form(), command)) << command;
    }
}

// The name generator labels each instantiation with its case name, for example
// Ends/OfficerStep.StopsAtTheEndsOfTheRoster/PreviousReachesTheFirst.
INSTANTIATE_TEST_SUITE_P(Ends, OfficerStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OtherPageCase {
    const char* name;
    int page;
    const char* command;
};

void PrintTo(const OtherPageCase& c, std::ostream* out) {
    *out << c.name;
}

// N4 from page 0 and ToolButton8 from page 2 must not step: the officer stays 5 and only the page
// changes to kOfficerPage.
const OtherPageCase kOtherPageCases[] = {
    {"PreviousFromTheItemsPage", 0, "N4"},
    {"NextFromTheManualPage", 2, "ToolButton8"},
};

class OfficerStepElsewhere : public EditWindowTest,
                             public ::testing::WithParamInterface<OtherPageCase> {};

TEST_P(OfficerStepElsewhere, OnlyBringsTheOfficerPageForward) {
    const OtherPageCase& c = GetParam();
    constexpr int kOfficer = 5;
    openSave();
    chooseOfficer(kOfficer);
    named::pageControl(form())->setCurrentIndex(c.page);
    // Confirms the page really left the officer page, so the later page check proves the command
    // brought it back.
    ASSERT_EQ(named::pageControl(form())->currentIndex(), c.page);
    run(form(), c.command);
    EXPECT_EQ(named::pageControl(form())->currentIndex(), kOfficerPage);
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), kOfficer);
    EXPECT_EQ(form().loadedOfficer(), kOfficer);
}

INSTANTIATE_TEST_SUITE_P(Pages, OfficerStepElsewhere, ::testing::ValuesIn(kOtherPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- moving with pending edits ----

struct MoveCase {
    const char* name;
    ui::Dialogs::Answer answer;
    bool emptyLevel;
    // Offsets expected to differ between the file before and after the move; empty when nothing
    // may be written.
    std::vector<std::size_t> written;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

// Yes writes the officer whose values were on screen, not the one chosen.
const MoveCase kMoveCases[] = {
    {"NoDiscardsTheEdits", ui::Dialogs::Answer::No, false, {}},
    {"YesWritesTheOfficerOnScreen",
     ui::Dialogs::Answer::Yes,
     false,
     {save::kItemStock, save::officerRecord(0) + officer::kSortieCount}},
    {"YesWithAnEmptyFieldWritesNothing", ui::Dialogs::Answer::Yes, true, {}},
};

class OfficerMove : public EditWindowTest, public ::testing::WithParamInterface<MoveCase> {};

// Officer 0 is on screen after openSave. The item stock and officer 0's sortie count are edited,
// then officer 3 is chosen, which raises the question about the pending edits.
TEST_P(OfficerMove, AsksAboutPendingEditsThenShowsTheFile) {
    const MoveCase& c = GetParam();
    constexpr int kNextOfficer = 3;
    openSave();
    const Bytes before = saveBytes();
    replaceText(kItemEdit, QStringLiteral("7"));
    replaceText(kSortieEdit, QStringLiteral("77"));
    if (c.emptyLevel) {
        replaceText(kLevelEdit, QString());
    }
    // The answer is queued before the move. With emptyLevel the Yes answer also meets the
    // empty-field error, so nothing is written, yet the move still reaches officer 3.
    expectQuestion(kSaveEditsQuestion, Buttons::YesNo, c.answer);
    if (c.emptyLevel) {
        expectError(kEmptyFieldError);
    }
    chooseOfficer(kNextOfficer);
    // Fails if a queued question or error was never shown.
    dialogs.verifyDone();
    const Bytes after = saveBytes();
    EXPECT_EQ(DifferingOffsets(before, after), c.written);
    EXPECT_EQ(form().loadedOfficer(), kNextOfficer);
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), kNextOfficer);
    // The item stock is a single save offset, while sortie count and level come from officer 3's
    // record, so each edit must show the byte now in the file and must not be marked red.
    const std::size_t record = save::officerRecord(kNextOfficer);
    const std::pair<int, std::size_t> shown[] = {
        {kItemEdit, save::kItemStock},
        {kSortieEdit, record + officer::kSortieCount},
        {kLevelEdit, record + officer::kLevel},
    };
    for (const auto& [edit, offset] : shown) {
        EXPECT_EQ(named::edit(form(), edit)->text(), QString::number(after[offset]))
            << "Edit" << edit;
        EXPECT_FALSE(isRed(edit)) << "Edit" << edit;
    }
    // Whatever the answer, the move leaves no edits pending.
    EXPECT_FALSE(form().editsPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, OfficerMove, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An Apply that could not write stops the move: the officer and the edits stay on screen.
TEST_F(EditWindowTest, OfficerMoveStopsWhenTheSaveCannotBeWritten) {
    openSave();
    const Bytes before = saveBytes();
    replaceText(kItemEdit, QStringLiteral("7"));
    {
        // The handle lives only until the closing brace, so the Yes answer's write meets a file
        // held by another, and the queued error must carry that open failure for slot 1.
        const FileAccess heldByTheGame(slotPath(1));
        expectQuestion(kSaveEditsQuestion, Buttons::YesNo, Answer::Yes);
        expectError(ApplyFailure(OpenFailure(slotPath(1), FileProblem::HeldByAnother)));
        chooseOfficer(3);
    }
    // The failed write changes no byte, officer 0 stays loaded and Edit2 keeps the typed 7.
    EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    EXPECT_EQ(form().loadedOfficer(), 0);
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 0);
    EXPECT_EQ(text("Edit2"), QStringLiteral("7"));
}

// Opening another slot settles the edits against the save they were made in.
struct SlotSwitchCase {
    const char* name;
    ui::Dialogs::Answer answer;
    bool written;
};

void PrintTo(const SlotSwitchCase& c, std::ostream* out) {
    *out << c.name;
}

const SlotSwitchCase kSlotSwitchCases[] = {
    {"YesWritesTheSaveThatWasOpen", ui::Dialogs::Answer::Yes, true},
    {"NoWritesNothing", ui::Dialogs::Answer::No, false},
};

class SlotSwitch : public EditWindowTest, public ::testing::WithParamInterface<SlotSwitchCase> {};

TEST_P(SlotSwitch, AsksAboutTheEditsOfTheSaveThatWasOpen) {
    const SlotSwitchCase& c = GetParam();
    constexpr int kOtherSlot = 2;
    // Slot 2 is written with a copy of the stable save before anything is opened, so its bytes can
    // be compared after the switch.
    writeSlot(kOtherSlot, stableSave());
    openSave();
    const Bytes first = saveBytes();
    const Bytes other = saveBytes(kOtherSlot);
    replaceText(kItemEdit, QStringLiteral("7"));
    expectQuestion(kSaveEditsQuestion, Buttons::YesNo, c.answer);
    openSlot(kOtherSlot);
    // Only the slot that was open may change, and only at kItemStock when the answer is Yes; slot
    // 2 must stay byte for byte as written.
    EXPECT_EQ(DifferingOffsets(first, saveBytes()),
              c.written ? std::vector<std::size_t>{save::kItemStock} : std::vector<std::size_t>{});
    EXPECT_EQ(DifferingOffsets(other, saveBytes(kOtherSlot)), std::vector<std::size_t>{});
    EXPECT_EQ(text("Edit33"), QStringLiteral("SV01D.E5S"));
    // Edit2 must now show slot 2's stored item stock, not the 7 typed in the first save.
    EXPECT_EQ(text("Edit2"), QString::number(other[save::kItemStock]));
    EXPECT_FALSE(form().editsPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, SlotSwitch, ::testing::ValuesIn(kSlotSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cancel ----

struct CancelCase {
    const char* name;
    std::optional<ui::Dialogs::Answer> answer; // none: nothing pending, nothing asked
    bool editKept;
};

void PrintTo(const CancelCase& c, std::ostream* out) {
    *out << c.name;
}

// With nothing pending no question is queued; Yes goes back to the stored value and clears the red
// mark, while No keeps the 7, its red mark and the pending state.
const CancelCase kCancelCases[] = {
    {"NothingPendingAsksNothing", std::nullopt, false},
    {"YesReturnsToTheFile", ui::Dialogs::Answer::Yes, false},
    {"NoKeepsTheEdits", ui::Dialogs::Answer::No, true},
};

class CancelEdits : public EditWindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelEdits, ReturnsToTheFileOnlyWhenConfirmed) {
    const CancelCase& c = GetParam();
    openSave();
    const QString stored = QString::number(saveBytes()[save::kItemStock]);
    if (c.answer) {
        replaceText(kItemEdit, QStringLiteral("7"));
        expectQuestion(QStringLiteral("초기 데이터로 돌아갑니다"), Buttons::YesNo, *c.answer);
    }
    // Button 2 is the cancel command in these cases.
    named::button(form(), 2)->click();
    EXPECT_EQ(text("Edit2"), c.editKept ? QStringLiteral("7") : stored);
    EXPECT_EQ(isRed(kItemEdit), c.editKept);
    EXPECT_EQ(form().editsPending(), c.editKept);
}

INSTANTIATE_TEST_SUITE_P(Answers, CancelEdits, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- face/character swaps ----

struct SwapCase {
    const char* name;
    int officer;
    // Indexes set on ComboBox6 one after another; the modes are judged again after each.
    std::vector<int> targets;    // chosen in this order
    int mode;                    // the RadioButton selected after the last one
    std::array<bool, 3> enabled; // RadioButton3, 4, 5
    std::uint8_t face;           // record bytes after Apply
    std::uint8_t character;
};

void PrintTo(const SwapCase& c, std::ostream* out) {
    *out << c.name;
}

// Officer 5 with target 206 can take only mode 4, so Apply writes face 206 and keeps character 5.
// Choosing 10 after 206 enables all three modes and selects mode 3, so both bytes become 10.
// Officer 0 with target 50 can take only mode 5: face stays 0 and character becomes 50.
const SwapCase kSwapCases[] = {
    {"TargetWithoutACharacterGivesOnlyItsFace", 5, {206}, 4, {false, true, false}, 206, 5},
    {"TargetWithACharacterAgainAllowsAllModes", 5, {206, 10}, 3, {true, true, true}, 10, 10},
    {"FirstOfficerTakesOnlyACharacter", 0, {50}, 5, {false, false, true}, 0, 50},
};

class SwapTarget : public EditWindowTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapTarget, ChoosesTheModeThatTheTargetAllows) {
    const SwapCase& c = GetParam();
    openSave();
    chooseOfficer(c.officer);
    for (int target : c.targets) {
        named::combo(form(), 6)->setCurrentIndex(target);
    }
    EXPECT_TRUE(form().editsPending());
    // n - 3 maps RadioButton3, 4 and 5 to indexes 0, 1 and 2 of enabled.
    for (int n = 3; n <= 5; ++n) {
        EXPECT_EQ(named::radio(form(), n)->isChecked(), n == c.mode) << "RadioButton" << n;
        EXPECT_EQ(named::radio(form(), n)->isEnabled(), c.enabled[static_cast<std::size_t>(n - 3)])
            << "RadioButton" << n;
    }
    apply();
    const Bytes after = saveBytes();
    const std::size_t record = save::officerRecord(c.officer);
    EXPECT_EQ(after[record + officer::kFace], c.face);
    EXPECT_EQ(after[record + officer::kCharacter], c.character);
}

INSTANTIATE_TEST_SUITE_P(Targets, SwapTarget, ::testing::ValuesIn(kSwapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- weapon and armour rules ----

struct EquipmentCase {
    const char* name;
    int list;
    int levelEdit;
    int experienceEdit;
};

void PrintTo(const EquipmentCase& c, std::ostream* out) {
    *out << c.name;
}

// The weapon list is ComboBox3 with level and experience in Edit28 and Edit29; the armour list is
// ComboBox4 with Edit30 and Edit31.
const EquipmentCase kEquipmentCases[] = {
    {"Weapon", 3, 28, 29},
    {"Armour", 4, 30, 31},
};

class EquipmentRule : public EditWindowTest, public ::testing::WithParamInterface<EquipmentCase> {
protected:
    void expectLevels(const char* level, const char* experience) {
        const EquipmentCase& c = GetParam();
        EXPECT_EQ(named::edit(form(), c.levelEdit)->text(), QString::fromLatin1(level));
        EXPECT_EQ(named::edit(form(), c.experienceEdit)->text(), QString::fromLatin1(experience));
    }
};

// None reads 255; equipping from there starts at 1 and 0; another item keeps a real level.
TEST_P(EquipmentRule, KeepsLevelAndExperienceWithTheChoice) {
    const EquipmentCase& c = GetParam();
    openSave();
    QComboBox* list = named::combo(form(), c.list);
    // The last entry is the one the rule gives 255 and 255; the change makes edits pending without
    // marking the level red.
    list->setCurrentIndex(list->count() - 1);
    expectLevels("255", "255");
    EXPECT_FALSE(isRed(c.levelEdit));
    EXPECT_TRUE(form().editsPending());
    // Going from that entry to index 0 must give level 1 and experience 0; after typing 7, moving
    // to index 1 keeps level 7 with experience 0.
    list->setCurrentIndex(0);
    expectLevels("1", "0");
    replaceText(c.levelEdit, QStringLiteral("7"));
    list->setCurrentIndex(1);
    expectLevels("7", "0");
}

INSTANTIATE_TEST_SUITE_P(Lists, EquipmentRule, ::testing::ValuesIn(kEquipmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every change of the shared handler's controls runs the weapon rule again.
TEST_F(EditWindowTest, AliveChoiceBringsBackTheLevelsOfNoWeapon) {
    openSave();
    QComboBox* weapons = named::combo(form(), 3);
    // The weapon is set to the last entry and the level overwritten with 5, so only a rerun of the
    // weapon rule can bring back 255.
    weapons->setCurrentIndex(weapons->count() - 1);
    replaceText(28, QStringLiteral("5"));
    // Radio 1 must start checked so that clicking radio 2 is a real change that runs the handler.
    ASSERT_TRUE(named::radio(form(), 1)->isChecked());
    named::radio(form(), 2)->click();
    EXPECT_EQ(text("Edit28"), QStringLiteral("255"));
    EXPECT_EQ(text("Edit29"), QStringLiteral("255"));
}

// The wheel over a closed list that does not have the focus once changed its entry, and over the
// roster started an officer change.
TEST_F(EditWindowTest, WheelChangesOnlyTheListThatHasTheFocus) {
    openSave();
    // The form is shown and made active before any focus is set, because focus on a window that is
    // not active does not decide which widget has it.
    MainWindow& window = shownForm();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    named::pageControl(window)->setCurrentIndex(1);
    // Sends one notch downward, an angle delta of -120, at the centre of the target without moving
    // the mouse.
    const auto wheel = [](QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    };
    // Focus goes to Edit19, so the roster, weapon and armour lists are all closed and unfocused
    // when the wheel reaches them.
    named::edit(window, 19)->setFocus();
    for (int n : {1, 3, 4}) {
        const int before = named::combo(window, n)->currentIndex();
        wheel(named::combo(window, n));
        EXPECT_EQ(named::combo(window, n)->currentIndex(), before) << "ComboBox" << n;
    }
    // The wheel over the roster must neither load another officer nor leave edits pending.
    EXPECT_EQ(window.loadedOfficer(), 0);
    EXPECT_FALSE(window.editsPending());
    // Once the weapon list has the focus, the same notch does change it, and it must end at entry
    // 1.
    named::combo(window, 3)->setFocus();
    wheel(named::combo(window, 3));
    EXPECT_EQ(named::combo(window, 3)->currentIndex(), 1);
}

// The swap modes that officer 0 cannot use were drawn in the same navy as the usable one, so that
// clicks on them silently did nothing. A disabled control is drawn greyed, an enabled caption navy.
TEST_F(EditWindowTest, DisabledOptionsLookDisabled) {
    const QColor navy(0, 0, 128);
    // Text pixels of a navy tint, antialiased or not; grey text has none.
    const auto countNavy = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                count += c.blue() - std::max(c.red(), c.green()) > 40 ? 1 : 0;
            }
        }
        return count;
    };
    openSave();
    named::pageControl(shownForm())->setCurrentIndex(1);
    // Officer 0 is loaded after openSave, so mode 3 must be disabled and mode 5 enabled, as in the
    // FirstOfficerTakesOnlyACharacter swap case.
    ASSERT_FALSE(named::radio(form(), 3)->isEnabled());
    ASSERT_TRUE(named::radio(form(), 5)->isEnabled());
    EXPECT_EQ(countNavy(named::radio(form(), 3)), 0);
    EXPECT_GT(countNavy(named::radio(form(), 5)), 0);
    // Beyond the pixels, the disabled text colour of radio 3 must not be navy, and the active text
    // colour of radio 5 must be exactly navy.
    EXPECT_NE(named::radio(form(), 3)->palette().color(QPalette::Disabled, QPalette::WindowText),
              navy);
    EXPECT_EQ(named::radio(form(), 5)->palette().color(QPalette::Active, QPalette::WindowText),
              navy);
}

} // namespace
} // namespace velk::test
