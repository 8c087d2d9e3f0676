// Noticing the game: another program's write to the save or the common file on screen is asked
// about once it has settled, once per content, with and without pending edits; the editor's own
// writes and rewrites of the same bytes never are, and a half-written save is never shown.
#include "editwindowtest.h"

#include "generalfields.h"
#include "officer.h"
#include "savelayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

namespace velk::test {
namespace {

const QString kChangedAskReload =
    q("게임이나 다른 프로그램이 세이브 파일을 바꾸었습니다\n\r%1\n\r\n\r다시 불러올까요?");
const QString kChangedWithEdits =
    q("게임이나 다른 프로그램이 세이브 파일을 바꾸었습니다\n\r%1\n\r\n\r"
      "편집한 내용은 이제 적용할 수 없습니다 (적용하면 아무것도 저장하지 않습니다)\n\r\n\r"
      "편집한 내용을 유지하면 게임이 저장한 파일을 다시 불러온 뒤 편집한 항목만 다시 채웁니다 "
      "(적용할 때까지 아무것도 저장하지 않습니다)");
const QStringList kEditAnswers = {q("편집한 내용 버리고 다시 불러오기"),
                                  q("편집한 내용 유지하고 다시 불러오기"), q("화면에 그대로 두기")};
enum EditAnswer { Drop, Keep, Leave };
const QString kApplyRefused = q("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다\n\r%1\n\r\n\r"
                                "아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?");

// How the other program writes: over the old bytes, or a new file renamed over the old one
// (which the system sees as another file under the same name).
enum class Write { InPlace, RenamedOver };

void writeAs(Write how, const std::filesystem::path& file, const Bytes& bytes) {
    if (how == Write::InPlace) {
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return;
    }
    const std::filesystem::path fresh = file.string() + ".new";
    WriteBytes(fresh, bytes);
    std::filesystem::rename(fresh, file);
}

class Watch : public EditWindowTest {
protected:
    QString path(const std::filesystem::path& file) const {
        return QString::fromStdString(file.string());
    }

    // The question about slot 1 changed on disk while edits are pending, answered `answer`.
    void expectEditsQuestion(EditAnswer answer) {
        dialogs.expectChoice(Kind::Warning, kChangedWithEdits.arg(path(slotPath(1))), kEditAnswers,
                             answer);
    }

    // The game saves money into slot 1.
    void gameSavesMoney(Write how, std::uint8_t money) {
        Bytes bytes = saveBytes(1);
        bytes.at(save::kMoney) = money;
        bytes.at(save::kMoney + 1) = 0;
        bytes.at(save::kMoney + 2) = 0;
        writeAs(how, slotPath(1), bytes);
    }

    // The game empties the save and writes it again, many times in a row, with the events running
    // between the steps so that the watch sees each of them; the last write leaves `last`.
    void gameRewritesInSteps(const std::vector<Bytes>& contents) {
        for (const Bytes& bytes : contents) {
            std::filesystem::resize_file(slotPath(1), 0);
            QTest::qWait(3);
            writeAs(Write::InPlace, slotPath(1), bytes);
            QTest::qWait(3);
        }
    }

    // Events run until every expected question has been asked (the watch reports through the
    // event loop); a question nobody expected fails the test in the scripted dialogs.
    void waitForQuestions() {
        const qsizetype before = dialogs.messagesShown().size();
        for (int i = 0; i < 500 && !dialogs.allAsked(); ++i) {
            QTest::qWait(10);
        }
        EXPECT_GT(dialogs.messagesShown().size(), before);
        dialogs.verifyDone();
    }
};

TEST_F(Watch, ChangeWithoutEditsAsksOnceAndYesReloads) {
    for (const Write how : {Write::InPlace, Write::RenamedOver}) {
        SCOPED_TRACE(how == Write::InPlace ? "in place" : "renamed over");
        openSave();
        gameSavesMoney(how, 77);
        dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(slotPath(1))),
                              Buttons::YesNo, Answer::Yes);
        waitForQuestions();
        EXPECT_EQ(text("Edit1"), QStringLiteral("77"));
        EXPECT_FALSE(form().editsPending());

        // The file is still watched after the change; No keeps the screen as it was.
        gameSavesMoney(how, 88);
        dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(slotPath(1))),
                              Buttons::YesNo, Answer::No);
        waitForQuestions();
        EXPECT_EQ(text("Edit1"), QStringLiteral("77"));

        // That change is not asked about again: the next question is the common file's.
        writeSlot(2, plainSave());
        Bytes common = ReadBytes(commonPath());
        common.at(0) ^= how == Write::InPlace ? 1 : 2;
        writeAs(how, commonPath(), common);
        dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(commonPath())),
                              Buttons::YesNo, Answer::No);
        waitForQuestions();
    }
}

TEST_F(Watch, ChangeWithPendingEditsSaysApplyWouldBeRefused) {
    openSave();
    replaceText(1, QStringLiteral("555"));
    gameSavesMoney(Write::RenamedOver, 77);
    const Bytes gameSaved = saveBytes(1);
    expectEditsQuestion(Leave);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("555"));
    EXPECT_TRUE(form().editsPending());

    // Kept, the edits cannot be applied over the game's save.
    dialogs.expectMessage(Kind::Warning, kApplyRefused.arg(path(slotPath(1))), Buttons::YesNo,
                          Answer::No);
    apply();
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(1), gameSaved);

    // Yes to the next change drops them and shows the game's save.
    replaceText(1, QStringLiteral("556"));
    gameSavesMoney(Write::RenamedOver, 99);
    expectEditsQuestion(Drop);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("99"));
    EXPECT_FALSE(form().editsPending());
}

// Keeping the edits reloads the game's save and puts back only what the user changed, marked as
// edited; nothing is written until Apply, which then keeps the game's money.
TEST_F(Watch, KeepingTheEditsPutsThemOverTheGamesSave) {
    openSave();
    replaceText(21, QStringLiteral("300"));
    gameSavesMoney(Write::RenamedOver, 77);
    const Bytes gameSaved = saveBytes(1);
    expectEditsQuestion(Keep);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("77"));
    EXPECT_FALSE(isRed(1));
    EXPECT_EQ(text("Edit21"), QStringLiteral("300"));
    EXPECT_TRUE(isRed(21));
    EXPECT_TRUE(form().editsPending());
    EXPECT_EQ(saveBytes(1), gameSaved);

    apply();
    dialogs.verifyDone();
    const Bytes written = saveBytes(1);
    EXPECT_EQ(ReadGeneralFields(written).money, "77");
    EXPECT_EQ(ReadOfficerRecord(written, 0)[OfficerValue::Hp], "300");
    for (std::size_t offset : DifferingOffsets(gameSaved, written)) {
        EXPECT_TRUE(offset == save::officerRecord(0) + officer::kHpLow ||
                    offset == save::officerRecord(0) + officer::kHpHigh)
            << offset;
    }
}

// Money changed by both: the change list marks it with the game's value and the user's, and
// Apply asks once; No writes nothing, Yes writes the user's value.
TEST_F(Watch, AFieldBothChangedIsAskedAboutBeforeApplyWrites) {
    openSave(stableSave(), steadyCommon());
    replaceText(1, QStringLiteral("555"));
    named::menuItem(form(), QStringLiteral("D1"))->trigger();
    gameSavesMoney(Write::RenamedOver, 77);
    const Bytes gameSaved = saveBytes(1);
    expectEditsQuestion(Keep);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("555"));
    EXPECT_TRUE(isRed(1));
    QCoreApplication::processEvents();
    auto* list = form().findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), q("소지금 (게임도 바꿈)"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("77"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("555"));

    const QString question = q("게임도 바꾼 항목이 있습니다 (게임이 저장한 값 → 편집한 값)\n\r"
                               "소지금: 77 → 555\n\r\n\r편집한 값으로 저장할까요?\n\r"
                               "아니요를 누르면 아무것도 저장하지 않습니다");
    expectQuestion(question, Buttons::YesNoDefaultNo, Answer::No);
    apply();
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(1), gameSaved);
    EXPECT_TRUE(form().editsPending());

    expectQuestion(question, Buttons::YesNoDefaultNo, Answer::Yes);
    apply();
    dialogs.verifyDone();
    EXPECT_EQ(ReadGeneralFields(saveBytes(1)).money, "555");
    EXPECT_FALSE(form().editsPending());
}

// The reload after a change shows the officer that was on screen, as the reload after Apply's
// refusal does.
TEST_F(Watch, ReloadKeepsTheOfficerOnScreen) {
    openSave();
    chooseOfficer(5);
    gameSavesMoney(Write::InPlace, 77);
    dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(slotPath(1))), Buttons::YesNo,
                          Answer::Yes);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("77"));
    EXPECT_EQ(form().loadedOfficer(), 5);
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 5);
}

// The editor's Apply replaces both files; the first question after it is about the common file
// that another program changed afterwards, none about the Apply.
TEST_F(Watch, OwnApplyIsNotAChange) {
    openSave();
    replaceText(1, QStringLiteral("555"));
    named::check(form(), 2)->click();
    apply();
    dialogs.verifyDone();
    Bytes common = ReadBytes(commonPath());
    common.at(1) ^= 1;
    writeAs(Write::RenamedOver, commonPath(), common);
    dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(commonPath())), Buttons::YesNo,
                          Answer::No);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("555"));
}

// A storm of rewrites with the bytes the editor read asks nothing: the only question is the
// common file's, changed afterwards. A storm of new contents asks once, about the last, and
// Yes shows it, never the empty file between.
TEST_F(Watch, RewritesAreAskedAboutOnceSettled) {
    openSave();
    gameRewritesInSteps(std::vector<Bytes>(30, saveBytes(1)));
    Bytes common = ReadBytes(commonPath());
    common.at(1) ^= 1;
    writeAs(Write::InPlace, commonPath(), common);
    dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(commonPath())), Buttons::YesNo,
                          Answer::No);
    waitForQuestions();

    std::vector<Bytes> contents;
    for (std::uint8_t money = 1; money <= 30; ++money) {
        Bytes bytes = saveBytes(1);
        bytes.at(save::kMoney) = money;
        contents.push_back(bytes);
    }
    gameRewritesInSteps(contents);
    dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(slotPath(1))), Buttons::YesNo,
                          Answer::Yes);
    waitForQuestions();
    EXPECT_EQ(named::edit(form(), 1)->text().toInt() % 256, 30);
}

// A content asked about, then the one the editor read, then the first again: the first is a new
// change once the file had gone back.
TEST_F(Watch, AContentAskedAboutIsAskedAgainAfterTheFileWentBack) {
    openSave();
    const Bytes read = saveBytes(1);
    gameSavesMoney(Write::InPlace, 77);
    const QString question = kChangedAskReload.arg(path(slotPath(1)));
    dialogs.expectMessage(Kind::Warning, question, Buttons::YesNo, Answer::No);
    waitForQuestions();
    // The save goes back to what the editor read; the question about the common file, changed
    // with it, shows that the watch has looked at both.
    writeAs(Write::InPlace, slotPath(1), read);
    Bytes common = ReadBytes(commonPath());
    common.at(1) ^= 1;
    writeAs(Write::InPlace, commonPath(), common);
    dialogs.expectMessage(Kind::Warning, kChangedAskReload.arg(path(commonPath())), Buttons::YesNo,
                          Answer::No);
    waitForQuestions();
    gameSavesMoney(Write::InPlace, 77);
    dialogs.expectMessage(Kind::Warning, question, Buttons::YesNo, Answer::No);
    waitForQuestions();
}

// The game left a save cut short: Yes to the question says why it is not shown, and the screen
// keeps the save and the edit it showed.
TEST_F(Watch, ASaveLeftCutShortIsNotShown) {
    openSave();
    replaceText(1, QStringLiteral("555"));
    std::filesystem::resize_file(slotPath(1), 100);
    expectEditsQuestion(Drop);
    dialogs.expectMessage(Kind::Warning,
                          q("파일 크기가 맞지 않습니다\n\r%1\n\r"
                            "세이브 파일이 손상되었거나 아직 쓰는 중일 수 있습니다\n\r\n\r"
                            "다시 불러오지 않았습니다 (화면은 그대로입니다)")
                              .arg(path(slotPath(1))),
                          Buttons::Ok, Answer::Ok);
    waitForQuestions();
    EXPECT_EQ(text("Edit1"), QStringLiteral("555"));
    EXPECT_TRUE(form().editsPending());
    EXPECT_EQ(text("Edit33"), QStringLiteral("SV00D.E5S"));
}

} // namespace
} // namespace velk::test
