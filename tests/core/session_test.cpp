// The open save as the editor holds it: loads, Apply with its checks and safety copies, undo of
// the last Apply, restore, and the officer a reload keeps, without a window.
#include "errors.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "safetycopy.h"
#include "savelayout.h"
#include "session.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::WriteBytes;

constexpr std::uint8_t kPlainLevel = 10;
constexpr std::uint8_t kUnitsWithinLimit = 10;

class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        std::filesystem::create_directories(programFolder());
        std::filesystem::create_directories(saveFolder());
        test::SaveBuilder save;
        for (int i = 0; i < save::kOfficerCount; ++i) {
            save.plainOfficer(i);
        }
        save.set(save::kUnitsAllowed, kUnitsWithinLimit)
            .set(save::kOfficer0LevelMirror, kPlainLevel)
            .writeTo(savePath());
        Bytes common = test::CommonFileBytes();
        common[0] = 1;
        common[1] = 0;
        common[2] = 1;
        common[30] = 0;
        WriteBytes(commonPath(), common);
    }

    std::filesystem::path programFolder() const { return folder / "program"; }
    std::filesystem::path saveFolder() const { return folder / "saves"; }
    std::filesystem::path savePath() const { return saveFolder() / "SV00D.E5S"; }
    std::filesystem::path commonPath() const { return saveFolder() / "SVCMN.E5S"; }

    // Officer 0 and the common file shown, as an open leaves them.
    ApplyValues openShown() {
        const LoadedSave loaded = session.open(savePath(), saveFolder(), 0);
        session.showOfficer(0);
        const std::optional<CommonFlags> flags = session.readCommonFile();
        ApplyValues values;
        values.general = {loaded.general.money, loaded.general.items, loaded.general.unitsAllowed,
                          loaded.general.meter};
        values.officer = *loaded.officer;
        values.endings = flags->endings;
        return values;
    }

    // Money and the second ending changed, so that both files are written.
    void applyEdits(ApplyValues values) {
        values.general.money = "4321";
        values.endings[1] = true;
        const WritePlan plan = session.planApply(values);
        session.requireUnchanged(plan);
        session.keepSafetyCopiesBeforeApply();
        session.store(plan, true);
    }

    std::vector<std::string> safetyCopies() const {
        return test::EntryNames(programFolder() / std::string(kSafetyFolderName));
    }

    test::TempFolder folder;
    SaveSession session{programFolder()};
};

TEST_F(SessionTest, OpenShowsOneContentAndForgetsTheUndoOfAnotherSave) {
    EXPECT_FALSE(session.loaded());
    EXPECT_EQ(session.officerToKeep(), 0);
    applyEdits(openShown());
    ASSERT_TRUE(session.canUndo());

    // The same save read again keeps its undo; the reload keeps the officer on screen.
    session.showOfficer(7);
    EXPECT_EQ(session.officerToKeep(), 7);
    session.setEditsPending(true);
    const LoadedSave again = session.reload(session.officerToKeep());
    EXPECT_EQ(again.general.money, "4321");
    EXPECT_TRUE(again.officer.has_value());
    EXPECT_FALSE(session.editsPending());
    EXPECT_TRUE(session.canUndo());
    EXPECT_EQ(session.shown().saveContent, ReadBytes(savePath()));

    // A save that cannot be opened changes nothing.
    EXPECT_THROW(session.open(saveFolder() / "SV01D.E5S", saveFolder(), 0), FileOpenError);
    EXPECT_EQ(session.shown().savePath, savePath());
    EXPECT_TRUE(session.canUndo());

    test::SaveBuilder().writeTo(saveFolder() / "SV01D.E5S");
    const LoadedSave other = session.open(saveFolder() / "SV01D.E5S", saveFolder(), -1);
    EXPECT_FALSE(other.officer.has_value());
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.shown().slot(), 2);
}

TEST_F(SessionTest, ApplyRefusesAFileThatChangedAndKeepsSafetyCopiesOncePerSave) {
    const ApplyValues values = openShown();
    Bytes game = ReadBytes(commonPath());
    game.at(2) ^= 4;
    WriteBytes(commonPath(), game);
    try {
        session.requireUnchanged(session.planApply(values));
        FAIL() << "a changed common file was not noticed";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.problem(), FileProblem::Changed);
        EXPECT_EQ(e.path(), commonPath());
    }

    ASSERT_NO_THROW(session.readCommonFile());
    applyEdits(values);
    EXPECT_EQ(safetyCopies().size(), 2u);
    applyEdits(values);
    EXPECT_EQ(safetyCopies().size(), 2u) << "the run's second Apply copied again";
}

TEST_F(SessionTest, NoCommonFileMeansNoneIsShownOrWritten) {
    std::filesystem::remove(commonPath());
    session.open(savePath(), saveFolder(), 0);
    EXPECT_FALSE(session.readCommonFile().has_value());
    EXPECT_TRUE(session.shown().commonFile.empty());
    const WritePlan plan = session.planApply({});
    EXPECT_EQ(plan.file(commonPath()), nullptr);
}

TEST_F(SessionTest, UndoPutsBothFilesBackOnlyWhileTheyHoldWhatTheApplyWrote) {
    const Bytes save = ReadBytes(savePath());
    const Bytes common = ReadBytes(commonPath());
    applyEdits(openShown());
    const Bytes applied = ReadBytes(savePath());
    ASSERT_NE(applied, save);
    ASSERT_EQ(session.lastApply().size(), 2u);

    // Halfway through, the second replacement fails: the first gets back what the Apply wrote.
    {
        const test::InjectedFailure secondRename(test::Call::Rename, 2);
        EXPECT_THROW(session.undoLastApply(), FileWriteError);
    }
    EXPECT_EQ(ReadBytes(savePath()), applied);
    EXPECT_TRUE(session.canUndo());

    // A file the game changed since: nothing is put back.
    Bytes game = ReadBytes(commonPath());
    game.at(2) ^= 4;
    WriteBytes(commonPath(), game);
    try {
        session.undoLastApply();
        FAIL() << "undo went over a changed file";
    } catch (const ChangedSinceApply& e) {
        EXPECT_EQ(e.path(), commonPath());
    }
    EXPECT_EQ(ReadBytes(savePath()), applied);

    // Back to what the Apply wrote, the undo goes through.
    for (const SaveSession::AppliedFile& file : session.lastApply()) {
        WriteBytes(file.path, file.written);
    }
    session.undoLastApply();
    EXPECT_EQ(ReadBytes(savePath()), save);
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_FALSE(session.canUndo());
}

TEST_F(SessionTest, RestoreKeepsTheFilesAsTheyAreThenReplacesThemAndForgetsTheUndo) {
    applyEdits(openShown());
    const Bytes backup = test::SaveBuilder().money(77).bytes();
    const std::filesystem::path chosen = folder / "SV00D.VBK";
    WriteBytes(chosen, backup);
    const RestorePlan plan = session.planRestore(chosen);
    ASSERT_TRUE(plan.problem.empty()) << plan.problem;
    const std::vector<RestoreContent> contents = session.readRestore(plan);
    ASSERT_EQ(SaveSession::TargetsInPlace(contents),
              std::vector<std::filesystem::path>{savePath()});
    const std::size_t copiesBefore = safetyCopies().size();
    session.keepSafetyCopies(SaveSession::TargetsInPlace(contents));
    EXPECT_EQ(safetyCopies().size(), copiesBefore + 1);
    session.restore(contents);
    EXPECT_EQ(ReadBytes(savePath()), backup);
    EXPECT_FALSE(session.canUndo());
}

// A save the game wrote since the editor read it is not replaced from a backup chosen before.
TEST_F(SessionTest, RestoreRefusesASaveChangedSinceItWasRead) {
    openShown();
    const std::filesystem::path chosen = folder / "SV00D.VBK";
    WriteBytes(chosen, test::SaveBuilder().money(77).bytes());
    const RestorePlan plan = session.planRestore(chosen);
    Bytes game = ReadBytes(savePath());
    game.at(save::kMoney) ^= 1;
    WriteBytes(savePath(), game);
    try {
        session.readRestore(plan);
        FAIL() << "a changed save was about to be replaced";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.problem(), FileProblem::Changed);
        EXPECT_EQ(e.path(), savePath());
    }
    EXPECT_EQ(ReadBytes(savePath()), game);
}

// Another program's change is asked about once; the editor's own writes never are; a file back
// to what the editor knows makes the next change new.
TEST_F(SessionTest, AChangeOnDiskIsAskedAboutOnce) {
    const ApplyValues values = openShown();
    EXPECT_EQ(session.takeChangeOnDisk(), std::nullopt);
    applyEdits(values);
    EXPECT_EQ(session.takeChangeOnDisk(), std::nullopt) << "the editor's own Apply";

    const Bytes applied = ReadBytes(savePath());
    Bytes game = applied;
    game.at(save::kMoney) ^= 1;
    WriteBytes(savePath(), game);
    EXPECT_EQ(session.takeChangeOnDisk(), savePath());
    EXPECT_EQ(session.takeChangeOnDisk(), std::nullopt) << "asked twice";

    WriteBytes(savePath(), applied);
    EXPECT_EQ(session.takeChangeOnDisk(), std::nullopt);
    WriteBytes(savePath(), game);
    EXPECT_EQ(session.takeChangeOnDisk(), savePath()) << "the same change again, after a return";

    Bytes common = ReadBytes(commonPath());
    common.at(1) ^= 1;
    WriteBytes(commonPath(), common);
    EXPECT_EQ(session.takeChangeOnDisk(), commonPath());
}

} // namespace
} // namespace velk
