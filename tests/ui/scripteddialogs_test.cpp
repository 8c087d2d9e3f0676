// The scripted dialogs that the window tests rely on: they must fail a test on any prompt that
// was not expected, name its text, and answer it as if the box had been closed.
#include "scripteddialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace velk::test {

namespace {

using Dialogs = ui::Dialogs;

// messagesShown holds only the texts of messages. fileRequests gets one entry for each file
// dialog, open or save, which gives 2 here.
TEST(ScriptedDialogs, AnswersExpectedPromptsInOrder) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Dialogs::Kind::Confirmation, QStringLiteral("첫째"),
                          Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    dialogs.expectOpenFile(QStringLiteral("/saves/SV00D.E5S"));
    dialogs.expectSaveFile(std::nullopt);
    EXPECT_EQ(dialogs.message(Dialogs::Kind::Confirmation, QStringLiteral("첫째"),
                              Dialogs::Buttons::YesNo),
              Dialogs::Answer::Yes);
    EXPECT_EQ(dialogs.openFile({}), QStringLiteral("/saves/SV00D.E5S"));
    EXPECT_EQ(dialogs.saveFile({}), std::nullopt);
    dialogs.verifyDone();
    EXPECT_EQ(dialogs.messagesShown(), QStringList({QStringLiteral("첫째")}));
    EXPECT_EQ(dialogs.fileRequests().size(), 2u);
}

TEST(ScriptedDialogs, AnUnexpectedMessageFailsNamingItsTextAndIsDismissed) {
    struct Case {
        Dialogs::Buttons buttons;
        Dialogs::Answer dismissed;
    };
    // Each button set has its own dismissed answer: Ok for Ok alone, No where there is a No and no
    // Cancel, and Cancel wherever there is a Cancel.
    for (const Case& c : {Case{Dialogs::Buttons::Ok, Dialogs::Answer::Ok},
                          Case{Dialogs::Buttons::YesNo, Dialogs::Answer::No},
                          Case{Dialogs::Buttons::YesNoCancel, Dialogs::Answer::Cancel},
                          Case{Dialogs::Buttons::YesCancel, Dialogs::Answer::Cancel},
                          Case{Dialogs::Buttons::YesNoDefaultNo, Dialogs::Answer::No}}) {
        // A new object on each pass, so nothing is scripted when the message arrives.
        ScriptedDialogs dialogs;
        // Starts on Yes, which no case expects, so the check below proves the answer was really
        // assigned.
        Dialogs::Answer answer = Dialogs::Answer::Yes;
        // The failure is caught and its text must contain the message's text; the assignment
        // inside still runs.
        EXPECT_NONFATAL_FAILURE(answer = dialogs.message(Dialogs::Kind::Error,
                                                         QStringLiteral("뜻밖의 질문"), c.buttons),
                                "뜻밖의 질문");
        EXPECT_EQ(answer, c.dismissed);
    }
}

TEST(ScriptedDialogs, ADifferentTextFailsNamingBoth) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Dialogs::Kind::Information, QStringLiteral("기대한 글"),
                          Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
    // The failure text gives the shown message and its buttons first, then the kind and text that
    // were expected.
    EXPECT_NONFATAL_FAILURE(dialogs.message(Dialogs::Kind::Information, QStringLiteral("다른 글"),
                                            Dialogs::Buttons::Ok),
                            "\"다른 글\" with OK, expected information \"기대한 글\"");
}

// A question that should start on No but starts on Yes (or the other way round) is caught.
TEST(ScriptedDialogs, TheButtonABoxStartsOnIsChecked) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Dialogs::Kind::Confirmation, QStringLiteral("되살릴까요?"),
                          Dialogs::Buttons::YesNoDefaultNo, Dialogs::Answer::Yes);
    // The kind and text match, but YesNo starts on Yes, so the failure spells out the expected
    // starting button.
    EXPECT_NONFATAL_FAILURE(
        dialogs.message(Dialogs::Kind::Confirmation, QStringLiteral("되살릴까요?"),
                        Dialogs::Buttons::YesNo),
        "\"되살릴까요?\" with Yes+No, expected confirmation \"되살릴까요?\" with Yes+No "
        "starting on No");
}

// A question of its own answers as scripted only with the captions expected; another caption, or
// a message where it was expected, fails naming both and is answered by its last answer.
TEST(ScriptedDialogs, AQuestionOfItsOwnIsCheckedByItsCaptions) {
    const QStringList answers = {QStringLiteral("버리기"), QStringLiteral("유지하기"),
                                 QStringLiteral("그대로 두기")};
    ScriptedDialogs dialogs;
    dialogs.expectChoice(Dialogs::Kind::Warning, QStringLiteral("어떻게 할까요?"), answers, 1);
    EXPECT_EQ(dialogs.choose(Dialogs::Kind::Warning, QStringLiteral("어떻게 할까요?"), answers), 1);

    dialogs.expectChoice(Dialogs::Kind::Warning, QStringLiteral("어떻게 할까요?"), answers, 1);
    int chosen = 1;
    // Two captions are offered instead of the three scripted, so this fails.
    EXPECT_NONFATAL_FAILURE(
        chosen = dialogs.choose(Dialogs::Kind::Warning, QStringLiteral("어떻게 할까요?"),
                                {QStringLiteral("버리기"), QStringLiteral("그대로 두기")}),
        "with the answers \"버리기\", \"그대로 두기\", expected warning \"어떻게 할까요?\" "
        "with the answers \"버리기\", \"유지하기\", \"그대로 두기\"");
    // Index 1 is the last of the two captions offered, not the scripted answer.
    EXPECT_EQ(chosen, 1); // the last of the two offered

    dialogs.expectChoice(Dialogs::Kind::Warning, QStringLiteral("어떻게 할까요?"), answers, 0);
    // A plain message arrives where a choice was scripted.
    EXPECT_NONFATAL_FAILURE(dialogs.message(Dialogs::Kind::Warning,
                                            QStringLiteral("어떻게 할까요?"),
                                            Dialogs::Buttons::YesNo),
                            "expected warning \"어떻게 할까요?\" with the answers");
    // No failure here, so each mismatched prompt still used up its scripted entry.
    dialogs.verifyDone();
}

TEST(ScriptedDialogs, AFileDialogInsteadOfAMessageFails) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Dialogs::Kind::Information, QStringLiteral("알림"), Dialogs::Buttons::Ok,
                          Dialogs::Answer::Ok);
    // Starts with a value, so the check below shows that the failed open returned nullopt.
    std::optional<QString> chosen = QStringLiteral("not asked");
    Dialogs::FileRequest request;
    request.title = QStringLiteral("열기");
    // The failure text names the file dialog by its title.
    EXPECT_NONFATAL_FAILURE(chosen = dialogs.openFile(request),
                            "asked an open dialog \"열기\", expected information \"알림\"");
    EXPECT_EQ(chosen, std::nullopt);
    dialogs.verifyDone();
}

TEST(ScriptedDialogs, PromptsNeverAskedFailAtTheEnd) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Dialogs::Kind::Warning, QStringLiteral("끝내 묻지 않은 경고"),
                          Dialogs::Buttons::YesCancel, Dialogs::Answer::Yes);
    // The failure names the text of the prompt that was never asked.
    EXPECT_NONFATAL_FAILURE(dialogs.verifyDone(), "끝내 묻지 않은 경고");
    // This second call raises nothing, so verifyDone clears whatever script was left.
    dialogs.verifyDone();
}

} // namespace

} // namespace velk::test
