// An Apply killed between the replacements of its two files: the next start of the window
// finishes it and says so once, naming the files, or, when the game wrote the save in between,
// leaves the game's save, puts the common file back and names the save.
#include "childprocess.h"
#include "injectedfailures.h"
#include "replacetogether.h"
#include "windowtest.h"

#include <csignal>

namespace velk::test {
namespace {

namespace fs = std::filesystem;

class InterruptedApply : public WindowTest {
protected:
    fs::path saves() const { return programFolder() / "saves"; }
    QString path(const fs::path& file) const { return QString::fromStdString(file.string()); }

    // Killed at its third rename: the record's, the common file's, and then the save's.
    void killApplyBetweenItsTwoFiles() {
        WriteBytes(saves() / "SVCMN.E5S", oldCommon);
        WriteBytes(saves() / "SV00D.E5S", oldSave);
        const std::vector<NewContent> files = {{saves() / "SVCMN.E5S", newCommon, oldCommon},
                                               {saves() / "SV00D.E5S", newSave, oldSave}};
        ASSERT_EQ(RunInChild([&] {
                      KillAtWriteStep(3, Call::Rename);
                      ReplaceTogether(files, programFolder(), ReplacingCommand::Apply);
                      return 0;
                  }),
                  -SIGKILL);
        ASSERT_EQ(ReadBytes(saves() / "SVCMN.E5S"), newCommon);
        ASSERT_EQ(ReadBytes(saves() / "SV00D.E5S"), oldSave);
    }

    const Bytes oldCommon = CommonFileBytes(90);
    const Bytes newCommon = Bytes(90, 1);
    const Bytes oldSave = SaveBuilder().bytes();
    const Bytes newSave = SaveBuilder().money(4321).bytes();
};

TEST_F(InterruptedApply, TheNextStartFinishesItAndSaysSoOnce) {
    fs::create_directory(saves());
    killApplyBetweenItsTwoFiles();
    dialogs.expectMessage(Kind::Information,
                          q("지난번 적용이 중간에 끊겼으므로 이제 마저 끝냈습니다\n\r%1\n\r%2")
                              .arg(path(saves() / "SVCMN.E5S"), path(saves() / "SV00D.E5S")),
                          Buttons::Ok, Answer::Ok);
    form();
    dialogs.verifyDone();
    EXPECT_EQ(ReadBytes(saves() / "SVCMN.E5S"), newCommon);
    EXPECT_EQ(ReadBytes(saves() / "SV00D.E5S"), newSave);
    EXPECT_EQ(EntryNames(saves()), (std::vector<std::string>{"SV00D.E5S", "SVCMN.E5S"}));
    // Nothing is left to tell a later start.
    EXPECT_TRUE(FinishInterruptedReplacements(programFolder()).empty());
}

TEST_F(InterruptedApply, ASaveTheGameWroteMeanwhileStaysAndTheRestGoesBack) {
    fs::create_directory(saves());
    killApplyBetweenItsTwoFiles();
    const Bytes game = SaveBuilder().money(777).bytes();
    WriteBytes(saves() / "SV00D.E5S", game);
    dialogs.expectMessage(Kind::Warning,
                          q("지난번 적용이 중간에 끊긴 사이에 다른 프로그램이 다음 파일을 "
                            "바꾸었으므로 끝내지 않았습니다\n\r%1\n\r\n\r"
                            "다른 파일은 그 적용 전의 내용으로 두었습니다")
                              .arg(path(saves() / "SV00D.E5S")),
                          Buttons::Ok, Answer::Ok);
    form();
    dialogs.verifyDone();
    EXPECT_EQ(ReadBytes(saves() / "SV00D.E5S"), game);
    EXPECT_EQ(ReadBytes(saves() / "SVCMN.E5S"), oldCommon);
    EXPECT_EQ(EntryNames(saves()), (std::vector<std::string>{"SV00D.E5S", "SVCMN.E5S"}));
}

} // namespace
} // namespace velk::test
