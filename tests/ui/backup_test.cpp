// Backups from the window: the commands waiting for an open save, the basic backup's dialog and
// the name it writes, the full backup's numbered folder and messages, the gauge, and failures
// that name their file with no success message after them.
#include "editwindowtest.h"

#include "failuretexts.h"
#include "restrictions.h"

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <vector>

namespace velk::test {
namespace {

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

const char* const kBackupCommands[] = {"Button5", "Button12", "ToolButton3", "B1",
                                       "N2",      "N3",       "S1",          "N10"};

class BackupWindowTest : public EditWindowTest {
protected:
    std::filesystem::path companion(const char* name) const { return saveFolder() / name; }
    void writeCompanions() const {
        WriteBytes(companion("SV00E.E5S"), Bytes(5000, 0x45));
        WriteBytes(companion("SV00S.E5S"), Bytes(123, 0x53));
    }
    void basicBackup() { named::button(form(), 5)->click(); }
    void fullBackup() { named::button(form(), 12)->click(); }
};

// Each command name is streamed into its expectation so a failure says which of the named controls
// or menu items was in the wrong state, both before any save is open and after one is.
TEST_F(BackupWindowTest, CommandsWaitForAnOpenSave) {
    rememberSaveFolder();
    for (const char* command : kBackupCommands) {
        EXPECT_FALSE(enabled(command)) << command;
    }
    openSave();
    for (const char* command : kBackupCommands) {
        EXPECT_TRUE(enabled(command)) << command;
    }
}

TEST_F(BackupWindowTest, BasicAsksForANameBesideTheSave) {
    openSave();
    const std::vector<std::string> before = EntryNames(saveFolder());
    // A nullopt answer makes the save dialog come back as cancelled, so the request it received
    // can be checked without a copy being made.
    dialogs.expectSaveFile(std::nullopt);
    basicBackup();

    ASSERT_EQ(dialogs.fileRequests().size(), 1U);
    const Dialogs::FileRequest& request = dialogs.fileRequests().back();
    EXPECT_EQ(request.title, q("보르담 세이브 파일의 사본을 생성합니다"));
    EXPECT_EQ(request.filter, q("보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*"));
    EXPECT_EQ(request.filterIndex, 0);
    // The proposed name is the open slot's SV00D name with the backup extension, placed beside the
    // save rather than in the program folder.
    EXPECT_EQ(request.fileName, pathText(saveFolder() / "SV00D.VBK"));
    EXPECT_EQ(request.defaultSuffix, q("VBK"));
    EXPECT_TRUE(request.askBeforeReplacing);
    EXPECT_EQ(EntryNames(saveFolder()), before); // cancelled: nothing written
}

TEST_F(BackupWindowTest, BasicWritesTheChosenNameInUpperCase) {
    // Each case gives the path chosen in the dialog, the path expected on disk and the information
    // text; the chosen name is upper-cased, and VBK is added only where no extension was typed.
    const struct {
        const char* name;
        const char* chosen; // under the program folder
        const char* written;
        const char* shown;
    } cases[] = {
        {"the default extension", "backup1", "BACKUP1.VBK", "BACKUP1.VBK 로 저장되었습니다"},
        {"an extension of its own", "copy.sav", "COPY.SAV", "COPY.SAV 로 저장되었습니다"},
        {"a folder of another letter case", "BACKUPS/old", "Backups/OLD.VBK",
         "OLD.VBK 로 저장되었습니다"},
        {"an earlier copy replaced", "earlier.vbk", "EARLIER.VBK", "EARLIER.VBK 로 저장되었습니다"},
    };
    openSave();
    // Backups exists beforehand so the third case, chosen as BACKUPS, must write into this folder
    // as it is cased on disk; the check on BACKUPS below confirms no second folder was made.
    std::filesystem::create_directory(programFolder() / "Backups");
    // A ten-byte EARLIER.VBK is already there, so the fourth case, chosen in lower case, proves
    // the old copy is replaced by the whole save.
    WriteBytes(programFolder() / "EARLIER.VBK", Bytes(10, 1));
    for (const auto& c : cases) {
        dialogs.expectSaveFile(pathText(programFolder() / c.chosen));
        expectInformation(q(c.shown));
        basicBackup();
        dialogs.verifyDone();
        EXPECT_EQ(ReadBytes(programFolder() / c.written), saveBytes()) << c.name;
    }
    EXPECT_EQ(saveBytes().size(), 21724U);
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "BACKUPS"));
    // GroupBox8 is the holder of the gauge, so the basic backup must leave it hidden.
    EXPECT_TRUE(named::control(form(), q("GroupBox8"))->isHidden());
}

TEST_F(BackupWindowTest, BasicOntoTheOpenCopyCopiesNothing) {
    rememberSaveFolder();
    writeManual();
    writeCommonFile(CommonFileBytes());
    // The copy being edited is itself a VBK file in the save folder; the open prompt below calls
    // it save 8.
    const std::filesystem::path copy = stableSave().money(4321).writeTo(saveFolder() / "SV07D.VBK");
    dialogs.expectOpenFile(pathText(copy));
    expectOpenPrompts(q("8번 세이브 파일을 에디팅합니다"), false);
    named::menuItem(form(), q("O1"))->trigger();
    dialogs.verifyDone();

    const Bytes before = ReadBytes(copy);
    // The same file chosen in lower case must still be recognised as the copy being edited, so the
    // window warns and writes nothing.
    dialogs.expectSaveFile(pathText(saveFolder() / "sv07d.vbk"));
    dialogs.expectMessage(Kind::Warning,
                          q("SV07D.VBK 은(는) 지금 에디팅하고 있는 세이브 파일입니다\n\r"
                            "사본을 만들지 않았습니다"),
                          Buttons::Ok, Answer::Ok);
    basicBackup();
    EXPECT_EQ(ReadBytes(copy), before);
    // Only the opened copy and the common file remain, so no second copy was made under any case
    // of the name.
    EXPECT_EQ(EntryNames(saveFolder()), (std::vector<std::string>{"SV07D.VBK", "SVCMN.E5S"}));
}

TEST_F(BackupWindowTest, BasicFailureNamesTheFileAndNothingFollows) {
    openSave();
    // The folder does not exist, so the write fails as Missing, and the error names the backup
    // file; no folder is created on the way.
    const std::filesystem::path nowhere = programFolder() / "nowhere" / "B.VBK";
    dialogs.expectSaveFile(pathText(nowhere));
    expectError(WriteFailure(nowhere, FileProblem::Missing));
    basicBackup();
    dialogs.verifyDone();
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "nowhere"));

    // With slot 1 removed, the save cannot be read back, so this time the error names the slot
    // file and no backup file is left behind.
    std::filesystem::remove(slotPath(1));
    dialogs.expectSaveFile(pathText(programFolder() / "B.VBK"));
    expectError(OpenFailure(slotPath(1), FileProblem::Missing));
    basicBackup();
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "B.VBK"));
    EXPECT_TRUE(named::control(form(), q("GroupBox8"))->isHidden());
}

// present lists the numbered folders made before the backup; created is the folder the backup is
// expected to make.
struct FolderCase {
    const char* name;
    std::vector<const char*> present;
    const char* created;
};

// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class FullBackupFolder : public BackupWindowTest,
                         public ::testing::WithParamInterface<FolderCase> {};

// With 1 and 2 present the backup uses 3; with only 2 present it uses 1, so the lowest missing
// number is taken, not one past the highest.
TEST_P(FullBackupFolder, TakesTheFirstFreeNumberAndCopiesTheSlot) {
    const FolderCase& c = GetParam();
    openSave();
    writeCompanions();
    for (const char* folder : c.present) {
        std::filesystem::create_directory(programFolder() / folder);
    }
    const std::filesystem::path created = programFolder() / c.created;
    // The two messages come in this order: the new folder first, then the copied files in D, E, S
    // order.
    expectInformation(q("다음 폴더가 생성되었습니다\n\r") + pathText(created));
    expectInformation(q("다음 파일을 저장했습니다\n\rSV00D.E5S\n\rSV00E.E5S\n\rSV00S.E5S"));
    fullBackup();

    EXPECT_EQ(EntryNames(created),
              (std::vector<std::string>{"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}));
    for (const char* name : {"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}) {
        EXPECT_EQ(ReadBytes(created / name), ReadBytes(saveFolder() / name)) << name;
    }
}

// The name function turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Folders, FullBackupFolder,
                         ::testing::Values(FolderCase{"FoldersOneAndTwo", {"1", "2"}, "3"},
                                           FolderCase{"OnlyTwo", {"2"}, "1"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                             return info.param.name;
                         });

TEST_F(BackupWindowTest, FullPassesOverAFileNamedOne) {
    openSave();
    writeCompanions();
    // A plain file named 1 takes up that name, so the backup must create folder 2 and leave the
    // file's four bytes as they were.
    WriteBytes(programFolder() / "1", Bytes(4, 9));
    expectInformation(q("다음 폴더가 생성되었습니다\n\r") + pathText(programFolder() / "2"));
    expectInformation(q("다음 파일을 저장했습니다\n\rSV00D.E5S\n\rSV00E.E5S\n\rSV00S.E5S"));
    fullBackup();
    EXPECT_EQ(ReadBytes(programFolder() / "1"), Bytes(4, 9));
}

TEST_F(BackupWindowTest, FullNamesAMissingCompanionInsteadOfCopyingIt) {
    openSave();
    // Only the E companion is written, so S is missing and the final message turns from
    // information into a warning that names the missing file's full path.
    WriteBytes(companion("SV00E.E5S"), Bytes(5000, 0x45));
    const std::filesystem::path created = programFolder() / "1";
    expectInformation(q("다음 폴더가 생성되었습니다\n\r") + pathText(created));
    dialogs.expectMessage(Kind::Warning,
                          q("다음 파일을 저장했습니다\n\rSV00D.E5S\n\rSV00E.E5S\n\r\n\r"
                            "다음 파일은 찾을 수 없어 복사하지 못했습니다\n\r") +
                              pathText(companion("SV00S.E5S")),
                          Buttons::Ok, Answer::Ok);
    fullBackup();
    EXPECT_EQ(EntryNames(created), (std::vector<std::string>{"SV00D.E5S", "SV00E.E5S"}));
}

TEST_F(BackupWindowTest, FullInAReadOnlyProgramFolderFailsNamingTheFolder) {
    openSave();
    writeCompanions();
    // The folder stays read-only while readOnly is in scope, so creating folder 1 fails with a
    // permission problem that names the program folder.
    const ReadOnlyFolder readOnly(programFolder());
    expectError(q("Cannot create folder ") + pathText(programFolder()) + q("\n\r") +
                QString::fromStdString(ProblemText(FileProblem::NoPermission)));
    fullBackup();
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "1"));
}

// How often the gauge is drawn depends on how long the copy takes (GaugePaceTest); whatever
// the pace, it is drawn only while it stands, in bounded steps, and it goes away.
TEST_F(BackupWindowTest, GaugeDrawsOnlyWhileShownInBoundedStepsAndGoesAway) {
    openSave();
    // An 8 MiB companion (8 << 20 bytes) makes the copy large enough that the gauge has steps to
    // draw.
    WriteBytes(companion("SV00E.E5S"), Bytes(std::size_t{8} << 20, 0x45));
    WriteBytes(companion("SV00S.E5S"), Bytes(123, 0x53));
    auto* gauge = named::control<QProgressBar>(form(), q("Gauge1"));
    QWidget* holder = named::control(form(), q("GroupBox8"));
    std::vector<int> values;
    bool hiddenWhileDrawn = false;
    // Each value change is recorded, along with whether the holder was hidden at that moment.
    QObject::connect(gauge, &QProgressBar::valueChanged, [&](int value) {
        values.push_back(value);
        hiddenWhileDrawn |= holder->isHidden();
    });
    expectInformation(q("다음 폴더가 생성되었습니다\n\r") + pathText(programFolder() / "1"));
    expectInformation(q("다음 파일을 저장했습니다\n\rSV00D.E5S\n\rSV00E.E5S\n\rSV00S.E5S"));
    fullBackup();

    EXPECT_FALSE(hiddenWhileDrawn);
    EXPECT_TRUE(holder->isHidden());
    // The gauge may change value at most 102 times for each of the three files copied.
    EXPECT_LE(values.size(), 3U * 102U);
}

} // namespace
} // namespace velk::test
