// Which save the window names is the save every command uses: after an open that fails, Apply and
// both backups still act on the save on screen, and the names say so; the save folder is found
// however its line is spelled, and the backups take the names the window shows.
#include "editwindowtest.h"

#include "failuretexts.h"

#include "fileaccess.h"
#include "names.h"
#include "settings.h"
#include "statusline.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace velk::test {
namespace {

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

const char* const kSaveCommands[] = {"Button5", "Button12", "ToolButton3", "B1",      "N2",
                                     "N3",      "S1",       "N10",         "Button2", "ToolButton2",
                                     "Edit32",  "Button7",  "CheckBox2"};

class ShownSaveTest : public EditWindowTest {
protected:
    std::filesystem::path settingsPath() const {
        return programFolder() / std::string(kSettingsFileName);
    }
    // Slot 1, opened with money 111, is named and shown; an Apply writes it there.
    void expectSlotOneOnScreenAndApplied() {
        EXPECT_EQ(text("Edit33"), q("SV00D.E5S"));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), q("1번 세이브 파일"));
        EXPECT_EQ(text("Edit41"), pathText(saveFolder()));
        EXPECT_EQ(text("Edit1"), q("111"));
        EXPECT_EQ(form().currentSavePath(), pathText(slotPath(1)));
        replaceText(1, q("333"));
        apply();
        dialogs.verifyDone();
        EXPECT_EQ(saveBytes(1), stableSave().money(333).bytes());
    }
    void writeCompanions(int slot, std::uint8_t filler) const {
        const std::string stem = "SV0" + std::to_string(slot - 1);
        WriteBytes(saveFolder() / (stem + "E.E5S"), Bytes(50, filler));
        WriteBytes(saveFolder() / (stem + "S.E5S"), Bytes(60, filler));
    }
};

// Slot 2 held by another program: the open fails, and the window goes on naming slot 1, whose
// fields it shows; Apply writes slot 1 and the backups copy slot 1, never slot 2.
TEST_F(ShownSaveTest, AFailedOpenLeavesEveryCommandOnTheSaveOnScreen) {
    openSave(stableSave().money(111));
    writeCompanions(1, 0x11);
    writeSlot(2, stableSave().money(222));
    writeCompanions(2, 0x22);
    const Bytes slotTwo = saveBytes(2);
    {
        const FileAccess game(slotPath(2));
        expectError(OpenFailure(slotPath(2), FileProblem::HeldByAnother));
        named::menuItem(form(), q("N21"))->trigger();
        dialogs.verifyDone();
    }
    expectSlotOneOnScreenAndApplied();
    EXPECT_EQ(saveBytes(2), slotTwo);

    dialogs.expectSaveFile(pathText(programFolder() / "copy"));
    expectInformation(q("COPY.VBK 로 저장되었습니다"));
    named::button(form(), 5)->click();
    dialogs.verifyDone();
    EXPECT_EQ(dialogs.fileRequests().back().fileName, pathText(saveFolder() / "SV00D.VBK"));
    EXPECT_EQ(ReadBytes(programFolder() / "COPY.VBK"), saveBytes(1));

    const std::filesystem::path folder = programFolder() / "1";
    expectInformation(q("다음 폴더가 생성되었습니다\n\r") + pathText(folder));
    expectInformation(q("다음 파일을 저장했습니다\n\rSV00D.E5S\n\rSV00E.E5S\n\rSV00S.E5S"));
    named::button(form(), 12)->click();
    dialogs.verifyDone();
    for (const char* name : {"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}) {
        EXPECT_EQ(ReadBytes(folder / name), ReadBytes(saveFolder() / name)) << name;
    }
}

// The same through the open dialog: the locked file is not named as the one being edited.
TEST_F(ShownSaveTest, AFailedDialogOpenNamesTheSaveStillOnScreen) {
    openSave(stableSave().money(111));
    const std::filesystem::path other = programFolder() / "other";
    std::filesystem::create_directories(other);
    const std::filesystem::path locked = stableSave().money(999).writeTo(other / "SV05D.E5S");
    {
        const FileAccess game(locked);
        dialogs.expectOpenFile(pathText(locked));
        expectError(OpenFailure(locked, FileProblem::HeldByAnother));
        named::menuItem(form(), q("O1"))->trigger();
        dialogs.verifyDone();
    }
    expectSlotOneOnScreenAndApplied();
    EXPECT_EQ(ReadBytes(locked), stableSave().money(999).bytes());
}

// With nothing on screen before it, a failed open leaves nothing named and the save commands off.
TEST_F(ShownSaveTest, AFailedFirstOpenLeavesNothingNamedAndTheSaveCommandsOff) {
    rememberSaveFolder();
    writeManual();
    writeSlot(1, stableSave());
    writeCommonFile(CommonFileBytes());
    {
        const FileAccess game(slotPath(1));
        expectError(OpenFailure(slotPath(1), FileProblem::HeldByAnother));
        named::menuItem(form(), q("N11"))->trigger();
        dialogs.verifyDone();
    }
    EXPECT_TRUE(text("Edit33").isEmpty());
    EXPECT_TRUE(text("Edit41").isEmpty());
    EXPECT_TRUE(named::statusBar(form(), 2)->panelText(0).isEmpty());
    EXPECT_TRUE(form().currentSavePath().isEmpty());
    for (const char* command : kSaveCommands) {
        EXPECT_FALSE(enabled(command)) << command;
    }
    EXPECT_FALSE(form().editsPending());
}

// A save folder line that code page 949 cannot read is the folder's own bytes: start-up and
// closing leave the settings file as it was, and the slots are found in that folder.
TEST_F(ShownSaveTest, ASaveFolderLineOfBytesThatAreNoTextKeepsWorking) {
    writeManual();
    const struct {
        std::string line; // as the settings file holds it
        std::string name; // the folder on disk
    } cases[] = {
        {"x\xA2\xE8", "x\xA2\xE8"},
        {"saves\xFF\xFE\x80", "saves\xFF\xFE\x80"},
        {"y\xB0\xA1\xC9\xA1\xA4", "y가\xC9\xA1\xA4"}, // a code page 949 letter among them
    };
    for (const auto& [line, name] : cases) {
        const std::filesystem::path folder = programFolder() / name;
        std::filesystem::create_directories(folder);
        stableSave().money(4321).writeTo(folder / "SV00D.E5S");
        WriteBytes(folder / "SVCMN.E5S", CommonFileBytes());
        const Bytes settings =
            bytesOf(programFolder().string() + "\r\n" + programFolder().string() + "/" + line +
                    "\r\nthird \xA2\xE8\r\n");
        WriteBytes(settingsPath(), settings);
        {
            MainWindow window(dialogs);
            EXPECT_EQ(ReadBytes(settingsPath()), settings);
            expectInformation(q("1번 세이브 파일을 에디팅합니다"));
            named::menuItem(window, q("N11"))->trigger();
            dialogs.verifyDone();
            EXPECT_EQ(named::edit(window, 1)->text(), q("4321"));
            EXPECT_TRUE(named::check(window, 2)->isEnabled()) << "the common file of that folder";
            dialogs.expectMessage(Kind::Confirmation, q("종료하시겠습니까?"), Buttons::YesCancel,
                                  Answer::Yes);
            window.close();
            dialogs.verifyDone();
        }
        EXPECT_EQ(ReadBytes(settingsPath()), settings);
    }
}

// "…/saves/" names the folder "…/saves": the endings of its common file are shown and written.
TEST_F(ShownSaveTest, ASaveFolderWithATrailingSeparatorKeepsTheEndings) {
    SettingsLines lines;
    SetSettingsFolder(lines, 1, programFolder().string());
    SetSettingsFolder(lines, 2, saveFolder().string() + "/");
    WriteSettingsFile(settingsPath(), lines);
    writeManual();
    writeSlot(1, stableSave());
    Bytes common = CommonFileBytes();
    common[0] = common[1] = common[2] = 0;
    common[24] = 0; // a catalogue not complete, which Apply leaves alone
    writeCommonFile(common);
    openSlot(1);
    dialogs.verifyDone();
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{
             named::check(form(), 2), named::check(form(), 3), named::check(form(), 4),
             named::radio(form(), 6), named::radio(form(), 7)}) {
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    named::check(form(), 3)->click();
    apply();
    dialogs.verifyDone();
    common[1] = 1;
    EXPECT_EQ(ReadBytes(commonPath()), common);
}

// Files spelled in lower case on disk: a full backup copies them under the names the window
// shows and its message names; a basic backup goes to the chosen name in capitals when that
// spelling is there beside a lower-case one.
TEST_F(ShownSaveTest, BackupsTakeTheNamesTheWindowShows) {
    rememberSaveFolder();
    writeManual();
    writeCommonFile(CommonFileBytes());
    stableSave().money(77).writeTo(saveFolder() / "sv02d.e5s");
    WriteBytes(saveFolder() / "sv02e.e5s", Bytes(7, 0x45));
    WriteBytes(saveFolder() / "sv02s.e5s", Bytes(9, 0x53));
    openSlot(3);
    dialogs.verifyDone();
    EXPECT_EQ(text("Edit33"), q("SV02D.E5S"));

    const std::filesystem::path folder = programFolder() / "1";
    expectInformation(q("다음 폴더가 생성되었습니다\n\r") + pathText(folder));
    expectInformation(q("다음 파일을 저장했습니다\n\rSV02D.E5S\n\rSV02E.E5S\n\rSV02S.E5S"));
    named::button(form(), 12)->click();
    dialogs.verifyDone();
    EXPECT_EQ(EntryNames(folder),
              (std::vector<std::string>{"SV02D.E5S", "SV02E.E5S", "SV02S.E5S"}));
    EXPECT_EQ(ReadBytes(folder / "SV02D.E5S"), ReadBytes(saveFolder() / "sv02d.e5s"));
    EXPECT_EQ(ReadBytes(folder / "SV02E.E5S"), Bytes(7, 0x45));
    EXPECT_EQ(ReadBytes(folder / "SV02S.E5S"), Bytes(9, 0x53));

    WriteBytes(programFolder() / "backup1.vbk", {1});
    WriteBytes(programFolder() / "BACKUP1.VBK", {2});
    dialogs.expectSaveFile(pathText(programFolder() / "backup1.vbk"));
    expectInformation(q("BACKUP1.VBK 로 저장되었습니다"));
    named::button(form(), 5)->click();
    dialogs.verifyDone();
    EXPECT_EQ(ReadBytes(programFolder() / "BACKUP1.VBK"), ReadBytes(saveFolder() / "sv02d.e5s"));
    EXPECT_EQ(ReadBytes(programFolder() / "backup1.vbk"), Bytes{1});
}

} // namespace
} // namespace velk::test
