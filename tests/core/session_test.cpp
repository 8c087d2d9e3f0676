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

// The change list looks on every edit; it reads a file only after the kernel noticed a change,
// and a file found changed stays changed for it until it holds what the editor knows again.
TEST_F(SessionTest, TheChangeListsLookReadsAFileOnlyAfterANotice) {
    const ApplyValues values = openShown();
    const WritePlan plan = session.planApply(values);
    EXPECT_NO_THROW(session.requireUnchangedUnlessQuiet(plan));
    const Bytes read = ReadBytes(savePath());
    Bytes game = read;
    game.at(save::kMoney) ^= 1;
    WriteBytes(savePath(), game);
    for (int look = 0; look < 2; ++look) {
        try {
            session.requireUnchangedUnlessQuiet(plan);
            FAIL() << "look " << look << " missed the change";
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.problem(), FileProblem::Changed);
            EXPECT_EQ(e.path(), savePath());
        }
    }
    WriteBytes(savePath(), read);
    EXPECT_NO_THROW(session.requireUnchangedUnlessQuiet(plan));

    applyEdits(values); // the editor's own write
    EXPECT_NO_THROW(session.requireUnchangedUnlessQuiet(session.planApply(values)));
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

namespace velk {
namespace {

// The game saves over the screen: its money, or its fields of officer 0 or the common file.
class KeepEditsTest : public SessionTest {
protected:
    void gameWrites(std::size_t offset, std::uint8_t value, const std::filesystem::path& file) {
        Bytes bytes = ReadBytes(file);
        bytes.at(offset) = value;
        WriteBytes(file, bytes);
    }
    void gameSavesMoney(std::uint8_t money) {
        gameWrites(save::kMoney, money, savePath());
        gameWrites(save::kMoney + 1, 0, savePath());
        gameWrites(save::kMoney + 2, 0, savePath());
    }
    static std::vector<std::string> labelsOf(const std::vector<const FieldChange*>& changes) {
        std::vector<std::string> labels;
        for (const FieldChange* change : changes) {
            labels.push_back(change->label);
        }
        return labels;
    }
};

// Only what the user changed is carried over the game's save, and nothing is written until Apply.
TEST_F(KeepEditsTest, TheGamesMoneyAndTheUsersHpBothStay) {
    ApplyValues screen = openShown();
    ASSERT_NE(screen.officer[OfficerValue::Hp], "321");
    screen.officer[OfficerValue::Hp] = "321";
    screen.officer.weapon = 5;
    screen.endings[1] = true;
    session.setEditsPending(true);
    gameSavesMoney(77);
    gameWrites(save::officerRecord(0) + officer::kMp, 9, savePath());
    const Bytes gameSave = ReadBytes(savePath());
    const Bytes gameCommon = ReadBytes(commonPath());

    const RebasedEdits edits = session.keepEditsOverDisk(screen);
    EXPECT_EQ(edits.general.money, "77");
    ASSERT_TRUE(edits.officer.has_value());
    EXPECT_EQ((*edits.officer)[OfficerValue::Hp], "321");
    EXPECT_EQ((*edits.officer)[OfficerValue::Mp], "9");
    EXPECT_EQ(edits.officer->weapon, 5);
    EXPECT_EQ(edits.endings, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(edits.carriedEdits, std::vector<int>{OfficerValueEdit(OfficerValue::Hp)});
    EXPECT_TRUE(edits.conflicts.empty());
    EXPECT_TRUE(session.editsPending());
    EXPECT_EQ(ReadBytes(savePath()), gameSave);
    EXPECT_EQ(ReadBytes(commonPath()), gameCommon);
    EXPECT_EQ(session.shown().saveContent, gameSave);

    // Apply over the game's save writes the user's fields and nothing of the game's.
    ApplyValues rebased = screen;
    rebased.general.money = edits.general.money;
    rebased.officer = *edits.officer;
    rebased.endings = edits.endings;
    const WritePlan plan = session.planApply(rebased);
    EXPECT_TRUE(session.conflictsIn(plan).empty());
    session.requireUnchanged(plan);
    session.store(plan, true);
    const OfficerFields written = ReadOfficerRecord(ReadBytes(savePath()), 0);
    EXPECT_EQ(written[OfficerValue::Hp], "321");
    EXPECT_EQ(written[OfficerValue::Mp], "9");
    EXPECT_EQ(ReadGeneralFields(ReadBytes(savePath())).money, "77");
}

// The game and the user both changed money: the user's value is kept, named as a conflict until
// it is stored; the same value on both sides is none.
TEST_F(KeepEditsTest, BothChangingAFieldIsAConflict) {
    const struct {
        const char* what;
        std::uint8_t game;
        std::vector<std::string> conflicts;
    } cases[] = {
        {"another value", 77, {"소지금"}},
        {"the same value", 55, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ApplyValues screen = openShown();
        screen.general.money = "55";
        gameSavesMoney(c.game);
        const RebasedEdits edits = session.keepEditsOverDisk(screen);
        EXPECT_EQ(edits.general.money, "55");
        EXPECT_EQ(edits.conflicts, c.conflicts);
        EXPECT_EQ(session.conflicts(), c.conflicts);
        screen.general.money = edits.general.money;
        const WritePlan plan = session.planApply(screen);
        EXPECT_EQ(labelsOf(session.conflictsIn(plan)), c.conflicts);
        session.store(plan, true);
        EXPECT_TRUE(session.conflicts().empty());
        EXPECT_EQ(ReadGeneralFields(ReadBytes(savePath())).money, "55");
    }
}

// A file that cannot be read leaves the session as it was.
TEST_F(KeepEditsTest, AnUnreadableSaveChangesNothing) {
    const ApplyValues screen = openShown();
    session.setEditsPending(true);
    const Bytes known = session.shown().saveContent;
    std::filesystem::remove(savePath());
    EXPECT_THROW(session.keepEditsOverDisk(screen), FileOpenError);
    EXPECT_EQ(session.shown().saveContent, known);
    EXPECT_TRUE(session.conflicts().empty());
}

} // namespace
} // namespace velk
