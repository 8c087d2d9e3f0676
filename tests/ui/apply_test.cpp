// The numeric fields' key filter, Apply with its checks, what the save writer and the common-file
// writer put on disk, reload, and the question on closing.
#include "editwindowtest.h"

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
    c.keys(form().edit(kLevelEdit));
    EXPECT_EQ(text("Edit19"), QString::fromUtf8(c.text));
    EXPECT_EQ(isRed(kLevelEdit), c.red);
    EXPECT_EQ(form().applyPending(), c.applyPending);
    EXPECT_EQ(form().toolButton(4)->isEnabled(), c.applyPending);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFilter, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save cut short inside officer 0's record leaves the retreat count empty and unmarked.
TEST_F(EditWindowTest, BackspaceInAnEmptyFieldMarksItAndEnablesApply) {
    constexpr int kRetreatEdit = 40;
    openSave(stableSave().truncate(officer0(officer::kRetreatCount)));
    ASSERT_EQ(text("Edit40"), QString());
    ASSERT_FALSE(isRed(kRetreatEdit));
    QTest::keyClick(form().edit(kRetreatEdit), Qt::Key_Backspace);
    EXPECT_EQ(text("Edit40"), QString());
    EXPECT_TRUE(isRed(kRetreatEdit));
    EXPECT_TRUE(form().applyPending());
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
    ASSERT_EQ(form().edit(c.edit)->text(), value);
    const Bytes before = saveBytes();
    if (c.asks) {
        expectQuestion(kExceedsQuestion, Buttons::YesNo, Answer::No);
    }
    apply();
    dialogs.verifyDone();
    EXPECT_FALSE(form().applyPending());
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
    {"Item256", 2, "256", true, {{save::kItemStock, 0x00}}},
    {"Mp300", 22, "300", true, {{officer0(officer::kMp), 44}}},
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
    EXPECT_FALSE(form().applyPending());
}

INSTANTIATE_TEST_SUITE_P(Values, ApplyWrites, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without edits only the swap byte of the mode and officer 0's level mirror change: the record's
// character id becomes its face id.
struct UneditedCase {
    const char* name;
    int officer;
    std::vector<std::size_t> changed;
};

void PrintTo(const UneditedCase& c, std::ostream* out) {
    *out << c.name;
}

const UneditedCase kUneditedCases[] = {
    {"FirstOfficerCharacterOnly", 0, {save::kOfficer0LevelMirror, officer0(officer::kCharacter)}},
    {"OtherOfficerFaceAndCharacter", 5, {save::officerRecord(5) + officer::kCharacter}},
};

class ApplyUnedited : public EditWindowTest, public ::testing::WithParamInterface<UneditedCase> {};

TEST_P(ApplyUnedited, RewritesTheSaveAsItWasButForTheSwapRule) {
    const UneditedCase& c = GetParam();
    constexpr std::uint8_t kOtherCharacter = 40;
    SaveBuilder save = plainSave();
    save.set(save::kUnitsAllowed, 10).officerByte(c.officer, officer::kCharacter, kOtherCharacter);
    openSave(save);
    chooseOfficer(c.officer);
    typeLetter(kLevelEdit);
    apply();
    const Bytes after = saveBytes();
    EXPECT_EQ(DifferingOffsets(save.bytes(), after), c.changed);
    EXPECT_EQ(after[save::officerRecord(c.officer) + officer::kCharacter],
              after[save::officerRecord(c.officer) + officer::kFace]);
}

INSTANTIATE_TEST_SUITE_P(Officers, ApplyUnedited, ::testing::ValuesIn(kUneditedCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // The filler's endings 1, 2, 3 read as seen, not seen, not seen; its catalogue as complete.
    common[0] = 1;
    common[1] = 0;
    common[2] = 0;
    std::fill(common.begin() + 24, common.begin() + 90, 1);
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_FALSE(form().applyPending());
}

TEST_F(ApplyRefusal, NoToTheExceedQuestionKeepsTheEditsUntilTheNextKey) {
    openSave();
    const Bytes before = saveBytes();
    replaceText(kLevelEdit, QStringLiteral("51"));
    expectQuestion(kExceedsQuestion, Buttons::YesNo, Answer::No);
    apply();
    EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    EXPECT_FALSE(form().applyPending());
    EXPECT_FALSE(form().toolButton(4)->isEnabled());
    EXPECT_EQ(text("Edit19"), QStringLiteral("51"));
    EXPECT_TRUE(isRed(kLevelEdit));
    typeLetter(20);
    EXPECT_TRUE(form().applyPending());
    EXPECT_TRUE(form().toolButton(4)->isEnabled());
}

// The game holding the save: the toolkit's error names it, nothing is written, and the edit stays
// on screen without its mark.
TEST_F(ApplyRefusal, SaveThatCannotBeOpenedIsNotWritten) {
    openSave();
    const Bytes before = saveBytes();
    replaceText(1, QStringLiteral("123"));
    {
        const FileAccess heldByTheGame(slotPath(1));
        expectError(QStringLiteral("Cannot open file ") +
                    QString::fromStdString(slotPath(1).string()));
        apply();
    }
    EXPECT_EQ(DifferingOffsets(before, saveBytes()), std::vector<std::size_t>{});
    EXPECT_FALSE(form().applyPending());
    EXPECT_EQ(text("Edit1"), QStringLiteral("123"));
    EXPECT_FALSE(isRed(1));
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

TEST_P(CommonFileApply, RewritesTheEndingsAndTheChosenCatalogue) {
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
    ASSERT_TRUE(form().check(2)->isChecked());
    ASSERT_FALSE(form().check(4)->isChecked());
    if (c.catalogueOption != 0) {
        form().radio(c.catalogueOption)->click();
    } else {
        typeLetter(kLevelEdit);
    }
    apply();
    common[2] = 0;
    if (c.filledWith) {
        std::fill(common.begin() + 24, common.begin() + 90, *c.filledWith);
    }
    EXPECT_EQ(DifferingOffsets(common, ReadBytes(commonPath())), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(Options, CommonFileApply, ::testing::ValuesIn(kCommonCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    form().toolButton(2)->click();
    EXPECT_EQ(text("Edit2"), QString::number(saveBytes()[save::kItemStock]));
    EXPECT_FALSE(isRed(2));
    EXPECT_EQ(form().combo(1)->currentIndex(), 0);
    EXPECT_EQ(form().loadedOfficer(), 0);
    EXPECT_FALSE(form().applyPending());
    EXPECT_FALSE(form().toolButton(4)->isEnabled());
}

TEST_F(Reload, AnsweredCancelLeavesTheEditToTheApplyButton) {
    openSave();
    replaceText(2, QStringLiteral("7"));
    dialogs.expectMessage(ui::Dialogs::Kind::Warning, kReloadWarning, Buttons::YesCancel,
                          Answer::Cancel);
    form().toolButton(2)->click();
    EXPECT_EQ(text("Edit2"), QStringLiteral("7"));
    EXPECT_TRUE(isRed(2));
    EXPECT_TRUE(form().button(1)->isEnabled());
    EXPECT_FALSE(form().toolButton(4)->isEnabled());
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
    ui::TForm1& window = shownForm();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.pageControl()->setCurrentIndex(1);
    window.edit(kLevelEdit)->setFocus();
    expectQuestion(QStringLiteral("종료하시겠습니까?"), Buttons::YesCancel, Answer::Cancel);
    QTest::keyClick(window.edit(kLevelEdit), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text("Edit19"), QStringLiteral("10"));
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace velk::test
