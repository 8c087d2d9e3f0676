// The numeric fields' key filter, Apply with its checks, what the save writer and the common-file
// writer put on disk, reload, and the question on closing.
#include "editwindowtest.h"
#include "failuretexts.h"

#include "fieldlimits.h"
#include "fileaccess.h"
#include "savelayout.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace velk::test {
namespace {

constexpr int kLevelEdit = 19;
const QString kReloadWarning =
    QStringLiteral("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다");
const QString kExitQuestion = QStringLiteral("변경사항을 저장한 후 프로그램을 끝냅니까?");

std::size_t officer0(std::size_t offsetInRecord) {
    return save::officerRecord(0) + offsetInRecord;
}

// ---- the key filter ----

void pasteOver(QLineEdit* field, const QString& clip) {
    QGuiApplication::clipboard()->setText(clip);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

struct KeyCase {
    const char* name;
    void (*keys)(QLineEdit* level); // on the level field, which shows "10"
    const char* text;
    bool red;
    bool applyPending;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

const KeyCase kKeyCases[] = {
    {"LetterIsDroppedButEnablesApply",
     [](QLineEdit* f) { QTest::keyClicks(f, QStringLiteral("x")); }, "10", false, true},
    {"DigitIsAnEdit", [](QLineEdit* f) { QTest::keyClicks(f, QStringLiteral("5")); }, "105", true,
     true},
    {"EnterIsDroppedButEnablesApply", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return); },
     "10", false, true},
    {"DeleteIsAnEdit",
     [](QLineEdit* f) {
         QTest::keyClick(f, Qt::Key_Home);
         QTest::keyClick(f, Qt::Key_Delete);
     },
     "0", true, true},
    {"PasteOfDigitsIsAnEdit", [](QLineEdit* f) { pasteOver(f, QStringLiteral("12")); }, "12", true,
     true},
    {"PasteWithALetterIsRefused", [](QLineEdit* f) { pasteOver(f, QStringLiteral("12a")); }, "10",
     false, false},
};

class KeyFilter : public EditWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFilter, ChangesTheFieldOnlyByDigitsAndEditingKeys) {
    const KeyCase& c = GetParam();
    openSave();
    c.keys(named::edit(form(), kLevelEdit));
    EXPECT_EQ(text("Edit19"), QString::fromUtf8(c.text));
    EXPECT_EQ(isRed(kLevelEdit), c.red);
    EXPECT_EQ(form().editsPending(), c.applyPending);
    EXPECT_EQ(named::toolButton(form(), 4)->isEnabled(), c.applyPending);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFilter, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save cut short inside officer 0's record leaves the retreat count empty and unmarked.
TEST_F(EditWindowTest, BackspaceInAnEmptyFieldMarksItAndEnablesApply) {
    constexpr int kRetreatEdit = 40;
    openSave(stableSave().truncate(officer0(officer::kRetreatCount)));
    ASSERT_EQ(text("Edit40"), QString());
    ASSERT_FALSE(isRed(kRetreatEdit));
    QTest::keyClick(named::edit(form(), kRetreatEdit), Qt::Key_Backspace);
    EXPECT_EQ(text("Edit40"), QString());
    EXPECT_TRUE(isRed(kRetreatEdit));
    EXPECT_TRUE(form().editsPending());
}

// ---- Apply's limits ----

struct LimitCase {
    const char* name;
    int edit;
    const char* value;
    bool asks;
    // Where the value is stored in officer 0's record instead of being typed: a field the user
    // cannot type it into.
    std::optional<std::size_t> storedAt;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

const LimitCase kLimitCases[] = {
    {"Level50", 19, "50", false, {}},
    {"Level51", 19, "51", true, {}},
    {"Hp500", 21, "500", false, {}},
    {"Hp501", 21, "501", true, {}},
    {"Units15", 32, "15", false, {}},
    {"Units16", 32, "16", true, {}},
    {"Force100", 34, "100", false, {}},
    {"Force101", 34, "101", true, {}},
    {"WeaponLevel255", 28, "255", false, officer::kWeaponLevel},
    {"WeaponLevel10", 28, "10", true, officer::kWeaponLevel},
    {"Money999999", 1, "999999", false, {}},
};

class ApplyLimits : public EditWindowTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ApplyLimits, AskBeforeSavingAValueOverItsLimit) {
    const LimitCase& c = GetParam();
    const QString value = QString::fromLatin1(c.value);
    SaveBuilder save = stableSave();
    if (c.storedAt) {
        save.officerByte(0, *c.storedAt, static_cast<std::uint8_t>(value.toInt()));
    }
    openSave(save);
    if (c.storedAt) {
        typeLetter(c.edit);
    } else {
        replaceText(c.edit, value);
    }
    ASSERT_EQ(named::edit(form(), c.edit)->text(), value);
    const Bytes before = saveBytes();
    if (c.asks) {
        expectQuestion(kExceedsQuestion, Buttons::YesNo, Answer::No);
    }
    apply();
    dialogs.verifyDone();
    EXPECT_FALSE(form().editsPending());
    // Refused, the typed mark stays; written, every mark is cleared.
    EXPECT_EQ(isRed(c.edit), c.asks && !c.storedAt);
    if (c.asks) {
        EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, ApplyLimits, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what Apply writes ----

struct WriteCase {
    const char* name;
    int edit;
    const char* value;
    bool confirmed; // over the limit: asked, and answered Yes
    std::vector<std::pair<std::size_t, std::uint8_t>> written;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

const WriteCase kWriteCases[] = {
    {"Money999999", 1, "999999", false, {{50, 0x3F}, {51, 0x42}, {52, 0x0F}}},
    {"Item255", 2, "255", false, {{save::kItemStock, 0xFF}}},
    {"Mp255", 22, "255", false, {{officer0(officer::kMp), 255}}},
    {"Level60Confirmed",
     19,
     "60",
     true,
     {{save::kOfficer0LevelMirror, 60}, {officer0(officer::kLevel), 60}}},
};

class ApplyWrites : public EditWindowTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ApplyWrites, OnlyTheEditedBytes) {
    const WriteCase& c = GetParam();
    openSave();
    const Bytes before = saveBytes();
    replaceText(c.edit, QString::fromLatin1(c.value));
    if (c.confirmed) {
        expectQuestion(kExceedsQuestion, Buttons::YesNo, Answer::Yes);
    }
    apply();
    const Bytes after = saveBytes();
    std::vector<std::size_t> offsets;
    for (const auto& [offset, value] : c.written) {
        offsets.push_back(offset);
        EXPECT_EQ(after.at(offset), value) << "offset " << offset;
    }
    EXPECT_EQ(DifferingOffsets(before, after), offsets);
    EXPECT_FALSE(isRed(c.edit));
    EXPECT_FALSE(form().editsPending());
}

INSTANTIATE_TEST_SUITE_P(Values, ApplyWrites, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- values never wrap ----

// Money loaded as 16777215: its first digit replaced by 9 once went in as 12891135; HP 65535 as
// "95535" stored 29999; units 255 as "955" stored 187. The field takes no edit that would make
// it longer than its digit count, while the long value stays whole and may be shortened.
struct LongValueCase {
    const char* name;
    int edit;
    std::size_t offset; // where the loaded value lies
    Bytes bytes;
    const char* loaded;
    const char* shortened; // after one backspace at the end
};

void PrintTo(const LongValueCase& c, std::ostream* out) {
    *out << c.name;
}

const LongValueCase kLongValueCases[] = {
    {"Money", 1, save::kMoney, {0xFF, 0xFF, 0xFF}, "16777215", "1677721"},
    {"Hp", 21, officer0(officer::kHpLow), {0xFF, 0xFF}, "65535", "6553"},
    {"Units", 32, save::kUnitsAllowed, {0xFF}, "255", "25"},
};

class LongLoadedValue : public EditWindowTest,
                        public ::testing::WithParamInterface<LongValueCase> {};

TEST_P(LongLoadedValue, TakesNoDigitPastItsCountButMayBeShortened) {
    const LongValueCase& c = GetParam();
    SaveBuilder save = stableSave();
    for (std::size_t i = 0; i < c.bytes.size(); ++i) {
        save.set(c.offset + i, c.bytes[i]);
    }
    openSave(save);
    QLineEdit* field = named::edit(form(), c.edit);
    ASSERT_EQ(field->text(), q(c.loaded));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(field, QStringLiteral("9"));
    EXPECT_EQ(field->text(), q(c.loaded)) << "a digit typed over the first";
    pasteOver(field, QStringLiteral("99999999"));
    EXPECT_EQ(field->text(), q(c.loaded)) << "a long paste";
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), q(c.shortened));
    QTest::keyClicks(field, QStringLiteral("9"));
    EXPECT_EQ(field->text(), q(c.shortened)) << "still longer than its digits";
}

INSTANTIATE_TEST_SUITE_P(Fields, LongLoadedValue, ::testing::ValuesIn(kLongValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A confirmed 300 in an item field once went in as 44: a value its bytes cannot hold is refused,
// naming the field, before anything is written or asked.
TEST_F(EditWindowTest, ValueItsBytesCannotHoldIsRefusedNamingTheField) {
    openSave();
    const Bytes save = saveBytes();
    const Bytes common = ReadBytes(commonPath());
    replaceText(2, QStringLiteral("300"));
    replaceText(kLevelEdit, QStringLiteral("51"));
    expectError(q("회복의 콩 항목의 값 300 은(는) 세이브 파일에 저장할 수 없는 크기입니다\n\r"
                  "아무것도 저장하지 않았습니다"));
    apply();
    EXPECT_EQ(saveBytes(), save);
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_TRUE(isRed(2));
}

// An ability loaded from byte 150 shows 300, over its limit of 100: Yes to the limit question
// about another field stores it as it was (150), not as 22.
TEST_F(EditWindowTest, LoadedAbilityOverItsLimitIsStoredAsItWas) {
    constexpr std::uint8_t kHalfOf300 = 150;
    openSave(stableSave().officerByte(0, officer::kForce, kHalfOf300));
    ASSERT_EQ(text("Edit34"), QStringLiteral("300"));
    const Bytes before = saveBytes();
    replaceText(kLevelEdit, QStringLiteral("51"));
    expectQuestion(kExceedsQuestion, Buttons::YesNo, Answer::Yes);
    apply();
    const Bytes after = saveBytes();
    EXPECT_EQ(after[officer0(officer::kForce)], kHalfOf300);
    EXPECT_EQ(DifferingOffsets(before, after),
              (std::vector<std::size_t>{save::kOfficer0LevelMirror, officer0(officer::kLevel)}));
}

// ---- swaps ----

// An Apply that changes something else writes no swap byte: a face and character that differ
// stay as they are, and so does officer 0's character.
struct UneditedCase {
    const char* name;
    int officer;
};

void PrintTo(const UneditedCase& c, std::ostream* out) {
    *out << c.name;
}

const UneditedCase kUneditedCases[] = {
    {"FirstOfficer", 0},
    {"OtherOfficer", 5},
};

class ApplyUnedited : public EditWindowTest, public ::testing::WithParamInterface<UneditedCase> {};

TEST_P(ApplyUnedited, RewritesTheSaveAsItWas) {
    const UneditedCase& c = GetParam();
    constexpr std::uint8_t kOtherCharacter = 40;
    const SaveBuilder save =
        stableSave().officerByte(c.officer, officer::kCharacter, kOtherCharacter);
    openSave(save);
    chooseOfficer(c.officer);
    typeLetter(kLevelEdit);
    apply();
    EXPECT_EQ(DifferingOffsets(save.bytes(), saveBytes()), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(Officers, ApplyUnedited, ::testing::ValuesIn(kUneditedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Officer 2's character swapped to 20 with "캐릭터만 바꾸기" once went back to 2 when a later Apply
// only changed money.
TEST_F(EditWindowTest, LaterApplyKeepsAnEarlierSwap) {
    constexpr int kOfficer = 2;
    constexpr int kTarget = 20;
    const std::size_t record = save::officerRecord(kOfficer);
    openSave();
    chooseOfficer(kOfficer);
    named::combo(form(), 6)->setCurrentIndex(kTarget);
    named::radio(form(), 5)->click();
    apply();
    ASSERT_EQ(saveBytes()[record + officer::kCharacter], kTarget);
    ASSERT_EQ(saveBytes()[record + officer::kFace], kOfficer);
    const Bytes before = saveBytes();
    chooseOfficer(kOfficer + 1);
    chooseOfficer(kOfficer);
    ASSERT_EQ(named::combo(form(), 6)->currentIndex(), kOfficer);
    ASSERT_TRUE(named::radio(form(), 3)->isChecked());
    replaceText(1, QStringLiteral("123"));
    apply();
    EXPECT_EQ(DifferingOffsets(before, saveBytes()),
              (std::vector<std::size_t>{save::kMoney, save::kMoney + 1, save::kMoney + 2}));
}

// ---- refusals ----

using ApplyRefusal = EditWindowTest;

// The common file goes first, whatever the checks find after it.
TEST_F(ApplyRefusal, EmptyFieldWritesTheCommonFileButNotTheSave) {
    constexpr int kRetreatEdit = 40;
    openSave();
    const Bytes before = saveBytes();
    Bytes common = ReadBytes(commonPath());
    replaceText(kRetreatEdit, QString());
    expectError(kEmptyFieldError);
    apply();
    EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    // The filler's endings keep their bytes, as nobody turned their boxes; its catalogue reads
    // as complete.
    std::fill(common.begin() + 24, common.begin() + 90, 1);
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_FALSE(form().editsPending());
}

TEST_F(ApplyRefusal, NoToTheExceedQuestionKeepsTheEditsUntilTheNextKey) {
    openSave();
    const Bytes before = saveBytes();
    replaceText(kLevelEdit, QStringLiteral("51"));
    expectQuestion(kExceedsQuestion, Buttons::YesNo, Answer::No);
    apply();
    EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    EXPECT_FALSE(form().editsPending());
    EXPECT_FALSE(named::toolButton(form(), 4)->isEnabled());
    EXPECT_EQ(text("Edit19"), QStringLiteral("51"));
    EXPECT_TRUE(isRed(kLevelEdit));
    typeLetter(20);
    EXPECT_TRUE(form().editsPending());
    EXPECT_TRUE(named::toolButton(form(), 4)->isEnabled());
}

// The game holding the save: the toolkit's error names it, nothing is written, and the edit stays
// pending on screen, still marked, so that closing still asks to save it.
TEST_F(ApplyRefusal, SaveThatCannotBeOpenedIsNotWritten) {
    openSave();
    const Bytes before = saveBytes();
    replaceText(1, QStringLiteral("123"));
    {
        const FileAccess heldByTheGame(slotPath(1));
        expectError(ApplyFailure(OpenFailure(slotPath(1), FileProblem::HeldByAnother)));
        apply();
    }
    EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    EXPECT_TRUE(form().editsPending());
    EXPECT_EQ(text("Edit1"), QStringLiteral("123"));
    EXPECT_TRUE(isRed(1));
    expectQuestion(kExitQuestion, Buttons::YesNoCancel, Answer::Cancel);
    EXPECT_FALSE(form().close());
}

// ---- a save that changed on disk ----

QString changedOnDisk(const std::filesystem::path& save) {
    return QStringLiteral("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다\n\r%1\n\r\n\r"
                          "아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?")
        .arg(QString::fromStdString(save.string()));
}

struct ChangedCase {
    const char* name;
    std::optional<std::size_t> cutTo; // nothing: the game saved over it
};

void PrintTo(const ChangedCase& c, std::ostream* out) {
    *out << c.name;
}

// Cut to 1000 or 5350 bytes, money was once stored and HP not, without a word; cut to 0, nothing,
// silently. Nothing is written, not even the common file, and the edits stay pending.
const ChangedCase kChangedCases[] = {
    {"CutTo1000", 1000}, {"CutTo5350", 5350}, {"CutTo0", 0}, {"SavedByTheGame", std::nullopt}};

class SaveChangedOnDisk : public EditWindowTest,
                          public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(SaveChangedOnDisk, IsNotWrittenAndTheEditsStay) {
    const ChangedCase& c = GetParam();
    openSave();
    const Bytes common = ReadBytes(commonPath());
    replaceText(1, QStringLiteral("123"));
    replaceText(21, QStringLiteral("99"));
    named::check(form(), 4)->click();
    SaveBuilder changed = stableSave().money(777);
    if (c.cutTo) {
        changed.truncate(*c.cutTo);
    }
    writeSlot(1, changed);
    dialogs.expectMessage(Kind::Warning, changedOnDisk(slotPath(1)), Buttons::YesNo, Answer::No);
    apply();
    EXPECT_EQ(saveBytes(), changed.bytes());
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_TRUE(form().editsPending());
    EXPECT_TRUE(isRed(1));
    EXPECT_EQ(text("Edit1"), QStringLiteral("123"));
}

INSTANTIATE_TEST_SUITE_P(Changes, SaveChangedOnDisk, ::testing::ValuesIn(kChangedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditWindowTest, SaveChangedOnDiskCanBeLoadedAgainInstead) {
    openSave();
    chooseOfficer(5);
    replaceText(1, QStringLiteral("123"));
    const SaveBuilder changed = stableSave().money(777);
    writeSlot(1, changed);
    dialogs.expectMessage(Kind::Warning, changedOnDisk(slotPath(1)), Buttons::YesNo, Answer::Yes);
    apply();
    EXPECT_EQ(saveBytes(), changed.bytes());
    EXPECT_EQ(text("Edit1"), QStringLiteral("777"));
    EXPECT_EQ(form().loadedOfficer(), 5);
    EXPECT_FALSE(form().editsPending());
    // Loaded again, the save takes the next Apply.
    replaceText(1, QStringLiteral("124"));
    apply();
    EXPECT_EQ(saveBytes()[save::kMoney], 124);
}

// A write of its own does not count as a change: two Applies in a row both land.
TEST_F(EditWindowTest, ApplyAfterApplyWritesAgain) {
    openSave();
    replaceText(1, QStringLiteral("5"));
    apply();
    replaceText(1, QStringLiteral("6"));
    apply();
    EXPECT_EQ(saveBytes()[save::kMoney], 6);
}

// ---- the common file ----

struct CommonCase {
    const char* name;
    bool catalogueComplete;                 // as the file holds it before
    int catalogueOption;                    // the RadioButton clicked, or 0 for none
    std::optional<std::uint8_t> filledWith; // bytes 24-89 after Apply; none: untouched
};

void PrintTo(const CommonCase& c, std::ostream* out) {
    *out << c.name;
}

const CommonCase kCommonCases[] = {
    {"EndingsOnly", false, 0, {}},
    {"CatalogueEmptied", true, 6, 0},
    {"CatalogueCompleted", false, 7, 1},
};

class CommonFileApply : public EditWindowTest, public ::testing::WithParamInterface<CommonCase> {};

// The endings nobody turned keep their bytes, the game's 2 included.
TEST_P(CommonFileApply, KeepsTheEndingsNobodyTurnedAndWritesTheChosenCatalogue) {
    const CommonCase& c = GetParam();
    constexpr std::size_t kCatalogueGap = 30;
    Bytes common = CommonFileBytes();
    common[0] = 1;
    common[1] = 0;
    common[2] = 2;
    if (!c.catalogueComplete) {
        common[kCatalogueGap] = 0;
    }
    openSave(stableSave(), common);
    ASSERT_TRUE(named::check(form(), 2)->isChecked());
    ASSERT_FALSE(named::check(form(), 4)->isChecked());
    if (c.catalogueOption != 0) {
        named::radio(form(), c.catalogueOption)->click();
    } else {
        typeLetter(kLevelEdit);
    }
    apply();
    if (c.filledWith) {
        std::fill(common.begin() + 24, common.begin() + 90, *c.filledWith);
    }
    EXPECT_EQ(DifferingOffsets(common, ReadBytes(commonPath())), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(Options, CommonFileApply, ::testing::ValuesIn(kCommonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A common file shorter than the catalogue grows to take it, the new bytes between staying 0;
// the save keeps its length.
TEST_F(EditWindowTest, ShortCommonFileGrowsToTakeTheCompletedCatalogue) {
    Bytes common = CommonFileBytes(40);
    common[0] = 1;
    openSave(stableSave(), common);
    const std::size_t saveSize = saveBytes().size();
    named::radio(form(), 7)->click();
    apply();
    const Bytes after = ReadBytes(commonPath());
    ASSERT_EQ(after.size(), 90u);
    EXPECT_EQ(after[0], 1);
    EXPECT_TRUE(std::equal(common.begin() + 3, common.begin() + 24, after.begin() + 3));
    EXPECT_TRUE(
        std::all_of(after.begin() + 24, after.end(), [](std::uint8_t b) { return b == 1; }));
    EXPECT_EQ(saveBytes().size(), saveSize);
}

TEST_F(EditWindowTest, MissingCommonFileIsNotCreatedByApply) {
    openSave(stableSave(), std::nullopt);
    replaceText(2, QStringLiteral("7"));
    apply();
    EXPECT_FALSE(std::filesystem::exists(commonPath()));
    EXPECT_EQ(saveBytes()[save::kItemStock], 7);
}

// ---- reload ----

using Reload = EditWindowTest;

TEST_F(Reload, AnsweredYesShowsTheFirstOfficerAndTheFileAgain) {
    openSave();
    chooseOfficer(5);
    replaceText(2, QStringLiteral("7"));
    dialogs.expectMessage(ui::Dialogs::Kind::Warning, kReloadWarning, Buttons::YesCancel,
                          Answer::Yes);
    named::toolButton(form(), 2)->click();
    EXPECT_EQ(text("Edit2"), QString::number(saveBytes()[save::kItemStock]));
    EXPECT_FALSE(isRed(2));
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 0);
    EXPECT_EQ(form().loadedOfficer(), 0);
    EXPECT_FALSE(form().editsPending());
    EXPECT_FALSE(named::toolButton(form(), 4)->isEnabled());
}

TEST_F(Reload, AnsweredCancelLeavesTheEditToTheApplyButton) {
    openSave();
    replaceText(2, QStringLiteral("7"));
    dialogs.expectMessage(ui::Dialogs::Kind::Warning, kReloadWarning, Buttons::YesCancel,
                          Answer::Cancel);
    named::toolButton(form(), 2)->click();
    EXPECT_EQ(text("Edit2"), QStringLiteral("7"));
    EXPECT_TRUE(isRed(2));
    EXPECT_TRUE(named::button(form(), 1)->isEnabled());
    EXPECT_FALSE(named::toolButton(form(), 4)->isEnabled());
    apply();
    EXPECT_EQ(saveBytes()[save::kItemStock], 7);
}

// ---- closing with pending edits ----

struct ExitCase {
    const char* name;
    ui::Dialogs::Answer answer;
    const char* money; // the pending edit
    bool closes;
    bool moneyWritten;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

// An Apply that writes nothing keeps the window open, so that no edit is lost behind its error.
const ExitCase kExitCases[] = {
    {"YesAppliesAndCloses", ui::Dialogs::Answer::Yes, "123", true, true},
    {"YesWithAnEmptyFieldStaysOpen", ui::Dialogs::Answer::Yes, "", false, false},
    {"NoClosesWithoutWriting", ui::Dialogs::Answer::No, "123", true, false},
    {"CancelStaysOpen", ui::Dialogs::Answer::Cancel, "123", false, false},
};

class ExitWithEdits : public EditWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitWithEdits, AsksWhetherToSaveFirst) {
    const ExitCase& c = GetParam();
    openSave();
    const Bytes before = saveBytes();
    const QString money = QString::fromLatin1(c.money);
    replaceText(1, money);
    expectQuestion(kExitQuestion, Buttons::YesNoCancel, c.answer);
    if (money.isEmpty()) {
        expectError(kEmptyFieldError);
    }
    EXPECT_EQ(form().close(), c.closes);
    dialogs.verifyDone();
    const std::vector<std::size_t> moneyBytes = {50, 51, 52};
    EXPECT_EQ(DifferingOffsets(before, saveBytes()),
              c.moneyWritten ? moneyBytes : std::vector<std::size_t>{});
    if (!c.closes) {
        EXPECT_EQ(text("Edit1"), money);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitWithEdits, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's Ctrl+X comes before the field's own cut.
TEST_F(EditWindowTest, ExitShortcutWorksFromANumberField) {
    openSave();
    ui::MainWindow& window = shownForm();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    named::pageControl(window)->setCurrentIndex(1);
    named::edit(window, kLevelEdit)->setFocus();
    expectQuestion(QStringLiteral("종료하시겠습니까?"), Buttons::YesCancel, Answer::Cancel);
    QTest::keyClick(named::edit(window, kLevelEdit), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text("Edit19"), QStringLiteral("10"));
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace velk::test
