// Undoing an Apply: both files back to what they held before the last Apply of this run, only
// while they hold what it wrote, all or nothing, then the save loaded again; available from an
// Apply until another save is opened.
#include "editwindowtest.h"

#include "failuretexts.h"
#include "injectedfailures.h"
#include "savelayout.h"

#include <QAction>
#include <QCheckBox>

namespace velk::test {
namespace {

class Undo : public EditWindowTest {
protected:
    QAction* undo() { return named::menuItem(form(), QStringLiteral("U1")); }
    QString path(const std::filesystem::path& file) const {
        return QString::fromStdString(file.string());
    }
    QString question() const {
        return q("다음 파일을 마지막으로 적용하기 전으로 되돌립니다\n\r%1\n\r%2\n\r\n\r되돌릴까요?")
            .arg(path(commonPath()), path(slotPath(1)));
    }
    // Money and an ending changed, so that the Apply writes both files.
    void applyEdits() {
        replaceText(1, QStringLiteral("4321"));
        named::check(form(), 3)->click();
        apply();
        dialogs.verifyDone();
    }
};

TEST_F(Undo, PutsBothFilesBackAndLoadsThemAgain) {
    openSave();
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(undo()->text(), q("적용 되돌리기(&U)"));
    EXPECT_TRUE(undo()->shortcut().isEmpty());
    const Bytes save = saveBytes();
    const Bytes common = ReadBytes(commonPath());
    const QString money = text("Edit1");
    applyEdits();
    ASSERT_NE(saveBytes(), save);
    ASSERT_NE(ReadBytes(commonPath()), common);
    EXPECT_TRUE(undo()->isEnabled());

    // No keeps everything.
    dialogs.expectMessage(Kind::Confirmation, question(), Buttons::YesNoDefaultNo, Answer::No);
    undo()->trigger();
    dialogs.verifyDone();
    EXPECT_NE(saveBytes(), save);

    dialogs.expectMessage(Kind::Confirmation, question(), Buttons::YesNoDefaultNo, Answer::Yes);
    undo()->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(), save);
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_EQ(text("Edit1"), money);
    EXPECT_FALSE(form().editsPending());
    EXPECT_FALSE(undo()->isEnabled());
}

TEST_F(Undo, RefusedWhenAFileChangedSinceTheApply) {
    openSave();
    applyEdits();
    const Bytes applied = saveBytes();
    Bytes game = ReadBytes(commonPath());
    game.at(2) ^= 4;
    WriteBytes(commonPath(), game);
    dialogs.expectMessage(Kind::Confirmation, question(), Buttons::YesNoDefaultNo, Answer::Yes);
    dialogs.expectMessage(Kind::Warning,
                          q("마지막으로 적용한 뒤에 파일이 바뀌었습니다\n\r%1\n\r\n\r"
                            "아무 파일도 되돌리지 않았습니다")
                              .arg(path(commonPath())),
                          Buttons::Ok, Answer::Ok);
    undo()->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(), applied);
    EXPECT_EQ(ReadBytes(commonPath()), game);
}

// The second file's replacement fails: the first gets back what the Apply wrote.
TEST_F(Undo, FailureHalfwayPutsNothingBack) {
    openSave();
    applyEdits();
    const Bytes applied = saveBytes();
    const Bytes appliedCommon = ReadBytes(commonPath());
    dialogs.expectMessage(Kind::Confirmation, question(), Buttons::YesNoDefaultNo, Answer::Yes);
    expectError(WriteFailure(slotPath(1), ProblemOfErrno(EIO)) +
                q("\n\r\n\r아무 파일도 되돌리지 않았습니다"));
    {
        // the commit record, the common file, then the save
        const InjectedFailure thirdRename(Call::Rename, 3);
        undo()->trigger();
    }
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(), applied);
    EXPECT_EQ(ReadBytes(commonPath()), appliedCommon);
    EXPECT_TRUE(undo()->isEnabled());
    EXPECT_EQ(EntryNames(saveFolder()), (std::vector<std::string>{"SV00D.E5S", "SVCMN.E5S"}));
}

// The game saves while the undo runs, just before the save would be replaced: the game's save
// stays, the common file keeps what the Apply wrote, and the message names the save.
TEST_F(Undo, TheGamesSaveWrittenMeanwhileStaysAndNothingIsUndone) {
    openSave();
    applyEdits();
    Bytes game = saveBytes();
    game[100] ^= 1;
    const Bytes appliedCommon = ReadBytes(commonPath());
    dialogs.expectMessage(Kind::Confirmation, question(), Buttons::YesNoDefaultNo, Answer::Yes);
    expectError(WriteFailure(slotPath(1), FileProblem::Changed) +
                q("\n\r\n\r아무 파일도 되돌리지 않았습니다"));
    {
        // the commit record, the common file, then the save
        const BeforeWriteStep gameSaves(
            3, [&] { WriteBytes(slotPath(1), game); }, Call::Rename);
        undo()->trigger();
        EXPECT_TRUE(gameSaves.ran());
    }
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(), game);
    EXPECT_EQ(ReadBytes(commonPath()), appliedCommon);
    EXPECT_EQ(EntryNames(saveFolder()), (std::vector<std::string>{"SV00D.E5S", "SVCMN.E5S"}));
}

TEST_F(Undo, ForgottenWhenAnotherSaveIsOpened) {
    openSave();
    writeSlot(2, stableSave());
    applyEdits();
    EXPECT_TRUE(undo()->isEnabled());
    openSlot(2);
    EXPECT_FALSE(undo()->isEnabled());
}

} // namespace
} // namespace velk::test
