// Basic and full backups: where a chosen copy lands, the copy onto the open save itself, the
// numbered folders and the three files of a slot.
#include "backup.h"
#include "backupnames.h"
#include "errors.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "restrictions.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::SaveBuilder;
using test::TempFolder;
using test::WriteBytes;

// A progress callback that ignores its calls, for the tests that do not look at progress.
const CopyProgress kQuiet = [](std::uintmax_t, std::uintmax_t) {};

// Each test gets a fresh temporary folder holding empty "saves" and "program" folders. `folder` is
// declared first, so it exists before `saves` and `program` are built from it.
class Backup : public ::testing::Test {
protected:
    Backup() : saves(folder / "saves"), program(folder / "program") {
        std::filesystem::create_directories(saves);
        std::filesystem::create_directories(program);
    }
    TempFolder folder;
    std::filesystem::path saves;
    std::filesystem::path program;
};

// The target keeps the letter case the folders already have on disk, whatever case the chosen path
// used. The file name comes out in capitals, unless a file whose name differs only in case already
// exists there.
TEST_F(Backup, BasicTargetIsUpperCaseInTheFoldersAsTheyAre) {
    std::filesystem::create_directories(folder / "Backups" / "old");
    WriteBytes(folder / "Backups" / "keep.vbk", {1});
    WriteBytes(folder / "Backups" / "both.vbk", {2});
    // A lower-case and a capital name both exist, to show which one the target takes.
    WriteBytes(folder / "Backups" / "BOTH.VBK", {3});
    const struct {
        std::filesystem::path chosen;
        std::filesystem::path target;
    } cases[] = {
        {folder / "Backups" / "backup1.VBK", folder / "Backups" / "BACKUP1.VBK"},
        {folder / "BACKUPS" / "backup1.VBK", folder / "Backups" / "BACKUP1.VBK"},
        {folder / "backups" / "OLD" / "a.vbk", folder / "Backups" / "old" / "A.VBK"},
        {folder / "Backups" / "세이브.vbk", folder / "Backups" / "세이브.VBK"},
        // an earlier copy of the name in another letter case is the one replaced
        {folder / "Backups" / "KEEP.VBK", folder / "Backups" / "keep.vbk"},
        {folder / "Backups" / "Keep.vbk", folder / "Backups" / "keep.vbk"},
        // ...unless the name in capitals is there too: that is the name the copy takes
        {folder / "Backups" / "both.vbk", folder / "Backups" / "BOTH.VBK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BasicBackupTarget(c.chosen), c.target) << c.chosen;
    }
}

// A folder that does not exist makes BasicBackupTarget throw before anything is written, and
// neither letter case of the folder is created.
TEST_F(Backup, BasicTargetInAFolderThatIsNotThereIsRefusedAndNothingCreated) {
    const std::filesystem::path chosen = folder / "nowhere" / "b.vbk";
    try {
        BasicBackupTarget(chosen);
        ADD_FAILURE() << "a target in a missing folder";
    } catch (const FileWriteError& e) {
        // The message is "Cannot write file", then the path, then "\n\r" in that order, then the
        // problem's text.
        EXPECT_EQ(e.what(), "Cannot write file " + chosen.string() + "\n\r" +
                                ProblemText(FileProblem::Missing));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
    EXPECT_FALSE(std::filesystem::exists(folder / "NOWHERE"));
}

// A plain copy reproduces the save exactly, under the target's capital name.
TEST_F(Backup, BasicCopyOfASaveIsEqualByteForByte) {
    const std::filesystem::path save = SaveBuilder().money(1234).writeTo(saves / "SV03D.E5S");
    const std::filesystem::path target = BasicBackupTarget(saves / "backup1.VBK");
    EXPECT_EQ(BasicBackup(save, target, kQuiet), BasicBackupOutcome::Copied);
    EXPECT_EQ(ReadBytes(saves / "BACKUP1.VBK"), ReadBytes(save));
    // The size check ensures that the equality is not met by two empty files.
    EXPECT_EQ(ReadBytes(saves / "BACKUP1.VBK").size(), 21724U);
}

// Choosing the open save itself, in either letter case, reports TargetIsSource and leaves the file
// alone.
TEST_F(Backup, BasicCopyOntoTheOpenSaveCopiesNothing) {
    const SaveBuilder bytes = SaveBuilder().money(77);
    const std::filesystem::path open = bytes.writeTo(saves / "SV07D.VBK");
    const auto inode = [&] { return std::filesystem::hard_link_count(open); };
    const auto before = inode();
    bool copied = false;
    // Set on any progress call, so that `copied` staying false shows that no copy began.
    const CopyProgress noticing = [&](std::uintmax_t, std::uintmax_t) { copied = true; };
    for (const std::filesystem::path& chosen : {saves / "SV07D.VBK", saves / "sv07d.vbk"}) {
        EXPECT_EQ(BasicBackup(open, BasicBackupTarget(chosen), noticing),
                  BasicBackupOutcome::TargetIsSource)
            << chosen;
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(ReadBytes(open), bytes.bytes());
    // The open save's link count must come out as it went in.
    EXPECT_EQ(inode(), before);
}

// The full backup's folder takes the lowest positive number that no entry uses, whether that entry
// is a file or a folder. A file that holds a number keeps its bytes.
TEST_F(Backup, FolderNumberIsTheFirstThatNamesNoEntry) {
    const struct {
        const char* name;
        std::vector<const char*> folders;
        std::vector<const char*> files;
        const char* created;
    } cases[] = {
        {"folders 1 and 2", {"1", "2"}, {}, "3"},           {"only 2", {"2"}, {}, "1"},
        {"1, 2 and 4", {"1", "2", "4"}, {}, "3"},           {"a file named 1", {}, {"1"}, "2"},
        {"folder 1 and a file named 2", {"1"}, {"2"}, "3"}, {"nothing", {}, {}, "1"},
    };
    for (const auto& c : cases) {
        // Each case gets its own temporary folder, so entries left by one case cannot change the
        // number chosen in another.
        const TempFolder place;
        for (const char* name : c.folders) {
            std::filesystem::create_directory(place / name);
        }
        for (const char* name : c.files) {
            WriteBytes(place / name, {9});
        }
        const std::filesystem::path save = SaveBuilder().writeTo(place / "SV00D.E5S");
        EXPECT_EQ(FullBackup(save, place.path(), FullBackupNames(save.filename().string()), kQuiet)
                      .folder,
                  place / c.created)
            << c.name;
        EXPECT_EQ(ReadBytes(place / c.created / "SV00D.E5S"), ReadBytes(save)) << c.name;
        for (const char* name : c.files) {
            EXPECT_EQ(ReadBytes(place / name), Bytes{9}) << c.name;
        }
    }
}

// When the numbered folder cannot be created, FileOpenError names the program folder with the
// permission problem, and the program folder stays empty.
TEST_F(Backup, FolderThatCannotBeCreatedIsReportedNamingIt) {
    const std::filesystem::path save = SaveBuilder().writeTo(saves / "SV00D.E5S");
    const test::ReadOnlyFolder readOnly(program);
    try {
        FullBackup(save, program, FullBackupNames(save.filename().string()), kQuiet);
        ADD_FAILURE() << "a folder in a read-only program folder";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.what(), "Cannot create folder " + program.string() + "\n\r" +
                                ProblemText(FileProblem::NoPermission));
    }
    EXPECT_TRUE(std::filesystem::is_empty(program));
}

// The folder is made under a hidden name until it is complete, but the user only ever hears of
// the numbered folder the backup was making.
TEST_F(Backup, FullThatCannotWriteNamesTheNumberedFolder) {
    const std::filesystem::path save = SaveBuilder().writeTo(saves / "SV00D.E5S");
    std::filesystem::create_directory(program / "1");
    try {
        // A write is made to fail with ENOSPC. Folder 1 is already taken, so the message names the
        // save's path under folder 2.
        const test::InjectedFailure full(test::Call::Write, 1, ENOSPC);
        FullBackup(save, program, FullBackupNames(save.filename().string()), kQuiet);
        ADD_FAILURE() << "a write that failed was reported as done";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.what(), "Cannot write file " + (program / "2" / "SV00D.E5S").string() +
                                "\n\r디스크에 남은 공간이 없습니다");
    }
    // Only the folder 1 that was there before remains.
    EXPECT_EQ(test::EntryNames(program), std::vector<std::string>{"1"});
}

// A copy that fails half-way (here the second file, a folder under a companion's name) leaves
// no numbered folder and nothing hidden either; the next backup takes number 1.
TEST_F(Backup, FullThatFailsLeavesNoNumberedFolder) {
    const std::filesystem::path save = SaveBuilder().writeTo(saves / "SV00D.E5S");
    // A directory under the E companion's name makes that file's copy fail.
    std::filesystem::create_directory(saves / "SV00E.E5S");
    EXPECT_THROW(FullBackup(save, program, FullBackupNames(save.filename().string()), kQuiet),
                 FileOpenError);
    EXPECT_TRUE(std::filesystem::is_empty(program));
    // Once the directory is gone, the same backup succeeds and takes number 1, so the failed
    // attempt used up no number.
    std::filesystem::remove(saves / "SV00E.E5S");
    EXPECT_EQ(FullBackup(save, program, FullBackupNames(save.filename().string()), kQuiet).folder,
              program / "1");
}

// Only the slot's own three files are copied, in the order D, E, S. Another slot's E file beside
// them is not copied.
TEST_F(Backup, FullCopiesTheThreeFilesOfASlotUnderTheirNames) {
    const std::filesystem::path save = SaveBuilder().stage(3).writeTo(saves / "SV00D.E5S");
    WriteBytes(saves / "SV00E.E5S", Bytes(5000, 0x45));
    WriteBytes(saves / "SV00S.E5S", Bytes(3, 0x53));
    WriteBytes(saves / "SV01E.E5S", Bytes(1, 1)); // another slot's
    const FullBackupCopies copies =
        FullBackup(save, program, FullBackupNames(save.filename().string()), kQuiet);
    const std::filesystem::path into = copies.folder;
    EXPECT_EQ(into, program / "1");
    EXPECT_EQ(copies.written, (std::vector<std::string>{"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}));
    EXPECT_TRUE(copies.missing.empty());
    for (const char* name : {"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}) {
        EXPECT_EQ(ReadBytes(into / name), ReadBytes(saves / name)) << name;
    }
    // The folder holds exactly the three copies and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(into), {}), 3);
}

// A companion is found in any letter case and copied under the slot's own name.
TEST_F(Backup, FullLeavesOutAMissingCompanionAndNamesIt) {
    const std::filesystem::path save = SaveBuilder().writeTo(saves / "sv03d.e5s");
    WriteBytes(saves / "sv03s.e5s", Bytes(10, 0x53));
    // The names come from the capital form, while the save on disk is lower case.
    const FullBackupCopies copies = FullBackup(save, program, FullBackupNames("SV03D.E5S"), kQuiet);
    const std::filesystem::path into = copies.folder;
    EXPECT_EQ(into, program / "1");
    EXPECT_EQ(copies.written, (std::vector<std::string>{"SV03D.E5S", "SV03S.E5S"}));
    // The missing path keeps the save file's own "sv03" and takes the letter and extension from
    // the names in capitals.
    EXPECT_EQ(copies.missing, (std::vector<std::filesystem::path>{saves / "sv03E.E5S"}));
    EXPECT_FALSE(std::filesystem::exists(into / "SV03E.E5S"));
    EXPECT_EQ(ReadBytes(into / "SV03S.E5S"), Bytes(10, 0x53));
    EXPECT_EQ(ReadBytes(into / "SV03D.E5S"), ReadBytes(save));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(into), {}), 2);
}

// A save with another name keeps that name in the backup. Its companions come from swapping the
// stem's last letter for E and S with extension E5S, so BACKUP.VBK looks for BACKUE.E5S and
// BACKUS.E5S.
TEST_F(Backup, FullOfAnOpenedCopyKeepsItsNameAndLooksForCompanionsByTheSameRule) {
    const std::filesystem::path save = SaveBuilder().writeTo(saves / "BACKUP.VBK");
    WriteBytes(saves / "BACKUS.E5S", Bytes(4, 0x53));
    const FullBackupCopies copies =
        FullBackup(save, program, FullBackupNames(save.filename().string()), kQuiet);
    const std::filesystem::path into = copies.folder;
    EXPECT_EQ(into, program / "1");
    EXPECT_EQ(copies.written, (std::vector<std::string>{"BACKUP.VBK", "BACKUS.E5S"}));
    EXPECT_EQ(copies.missing, (std::vector<std::filesystem::path>{saves / "BACKUE.E5S"}));
    EXPECT_EQ(ReadBytes(into / "BACKUP.VBK"), ReadBytes(save));
}

// Progress starts again from zero for each file, and each start carries that file's own size as
// the total.
TEST_F(Backup, FullProgressStartsAgainForEachFile) {
    const std::filesystem::path save = SaveBuilder().writeTo(saves / "SV03D.E5S");
    WriteBytes(saves / "SV03E.E5S", Bytes(100, 1));
    WriteBytes(saves / "SV03S.E5S", Bytes(7, 1));
    std::vector<std::uintmax_t> starts;
    FullBackup(save, program, FullBackupNames("SV03D.E5S"),
               [&](std::uintmax_t done, std::uintmax_t total) {
                   if (done == 0) {
                       starts.push_back(total);
                   }
               });
    // The save comes first, then the E and S companions; the save's total matches the size the
    // byte-for-byte copy test expects.
    EXPECT_EQ(starts, (std::vector<std::uintmax_t>{21724, 100, 7}));
}

} // namespace
} // namespace velk
