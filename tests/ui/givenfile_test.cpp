// Opening a file handed to the window from outside: dropped on the window or on one of its
// fields, or named on the command line. Either opens as a file chosen in the open dialog does,
// from its size warning on, after the question about pending edits.
#include "editwindowtest.h"

#include "givenfile.h"
#include "savelayout.h"
#include "settings.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <functional>

namespace velk::test {
namespace {

const QString kSizeWarning =
    q("파일 크기가 맞지 않습니다\n\r세이브 파일이 손상되었을 가능성이 있습니다");

QUrl urlOf(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

class GivenFile : public EditWindowTest {
protected:
    // Slot 4's file one byte too long, with money of its own: the size warning comes first.
    void writeLongSlot4() const {
        SaveBuilder save(save::kFileSize + 1);
        for (int i = 0; i < save::kOfficerCount; ++i) {
            save.plainOfficer(i);
        }
        save.money(4321).writeTo(slotPath(4));
    }

    void expectOpenOfLongSlot4() {
        dialogs.expectMessage(Kind::Warning, kSizeWarning, Buttons::Ok, Answer::Ok);
        expectOpenPrompts(q("4번 세이브 파일을 에디팅합니다"), false);
    }

    void expectSlot4Shown() {
        EXPECT_EQ(text("Edit1"), QStringLiteral("4321"));
        EXPECT_EQ(text("Edit33"), QStringLiteral("SV03D.E5S"));
        EXPECT_EQ(text("Edit41"), QString::fromStdString(saveFolder().string()));
        EXPECT_EQ(SettingsLine(ReadSettingsFile(programFolder() / "VELKDIR.INI"), 2),
                  saveFolder().string());
        EXPECT_FALSE(form().editsPending());
    }

    // A drag carrying these links enters `target` and, when it is taken, is dropped there; the
    // open runs once the drop has ended. The drag carries the links as text too, as file
    // managers send them, which a field would insert.
    bool drop(QWidget* target, const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        mime.setText(urls.isEmpty() ? QStringLiteral("text") : urls.front().toString());
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        dropped.ignore();
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QApplication::processEvents();
        return true;
    }
};

TEST_F(GivenFile, DropOpensAsTheOpenDialogDoesOverTheWindowAndOverAField) {
    const char* targets[] = {"", "Edit1", "Edit42"};
    for (const char* name : targets) {
        SCOPED_TRACE(name);
        openSave();
        writeLongSlot4();
        QWidget* target = *name == 0 ? &form() : named::control(form(), QString::fromLatin1(name));
        if (auto* field = qobject_cast<QLineEdit*>(target)) {
            field->setFocus();
        }
        expectOpenOfLongSlot4();
        ASSERT_TRUE(drop(target, {urlOf(slotPath(4))}));
        dialogs.verifyDone();
        expectSlot4Shown();
    }
}

// Yes writes the edit into the save that was open, never into the dropped one.
TEST_F(GivenFile, DropWithPendingEditsAsksToApplyThemFirst) {
    openSave();
    replaceText(1, QStringLiteral("777"));
    writeLongSlot4();
    const Bytes slot4 = ReadBytes(slotPath(4));
    expectQuestion(kSaveEditsQuestion, Buttons::YesNo, Answer::Yes);
    expectOpenOfLongSlot4();
    ASSERT_TRUE(drop(&form(), {urlOf(slotPath(4))}));
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(1).at(save::kMoney), 777 % 256);
    EXPECT_EQ(ReadBytes(slotPath(4)), slot4);
    expectSlot4Shown();
}

TEST_F(GivenFile, DragOfNoFileOrOfSeveralIsNotTaken) {
    openSave();
    writeSlot(2, plainSave());
    const qsizetype asked = dialogs.messagesShown().size();
    const QList<QUrl> drags[] = {
        {},
        {urlOf(slotPath(1)), urlOf(slotPath(2))},
        {QUrl(QStringLiteral("https://example.invalid/SV00D.E5S"))},
    };
    for (const QList<QUrl>& urls : drags) {
        EXPECT_FALSE(drop(&form(), urls));
    }
    EXPECT_EQ(dialogs.messagesShown().size(), asked);
    EXPECT_EQ(text("Edit33"), QStringLiteral("SV00D.E5S"));
}

// While the manual is edited, opening waits; a drop is not taken either.
TEST_F(GivenFile, DropWaitsWhileTheManualIsEdited) {
    openSave();
    writeLongSlot4();
    expectQuestion(q("VELK.MNU 파일을 수정합니까?"), Buttons::YesCancel, Answer::Yes);
    named::menuItem(form(), QStringLiteral("E2"))->trigger();
    dialogs.verifyDone();
    EXPECT_FALSE(drop(&form(), {urlOf(slotPath(4))}));
    EXPECT_EQ(text("Edit33"), QStringLiteral("SV00D.E5S"));
}

TEST_F(GivenFile, CommandLineNamesTheFileToOpen) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::filesystem::path> file;
    };
    const Case cases[] = {
        {{"velk"}, std::nullopt},
        {{"velk", ""}, std::nullopt},
        {{"velk", "saves/SV03D.E5S"}, "/work/prog/saves/SV03D.E5S"},
        {{"velk", "../x/./SV03D.E5S"}, "/work/x/SV03D.E5S"},
        {{"velk", "/elsewhere/SV03D.E5S", "more"}, "/elsewhere/SV03D.E5S"},
        {{"velk", "SV00D\xff\xfe.E5S"}, "/work/prog/SV00D\xff\xfe.E5S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::FileFromArguments(c.arguments, "/work/prog"), c.file)
            << (c.arguments.size() > 1 ? c.arguments[1] : "");
    }
}

// The program's own steps for its argument: the name made absolute against the folder it was
// started in, then opened as a chosen file.
TEST_F(GivenFile, ArgumentOpensAsTheOpenDialogDoes) {
    writeManual();
    writeCommonFile(CommonFileBytes());
    writeLongSlot4();
    const std::optional<std::filesystem::path> file =
        ui::FileFromArguments({"velk", "saves/SV03D.E5S"}, programFolder());
    ASSERT_TRUE(file);
    expectOpenOfLongSlot4();
    form().openGivenFile(*file);
    dialogs.verifyDone();
    expectSlot4Shown();
}

// A name that is not UTF-8 opens from the command line and from a drop as the file it names,
// its bytes kept; Qt's dialog, which cannot name it, is answered with a word on how to open it.
TEST_F(GivenFile, NameThatIsNotUtf8OpensFromOutsideAndTheDialogSaysWhy) {
    writeManual();
    writeCommonFile(CommonFileBytes());
    const std::filesystem::path odd = saveFolder() / "SV00D\xff\xfe.E5S";
    SaveBuilder save = plainSave();
    save.money(2468).writeTo(odd);
    const Bytes before = ReadBytes(odd);
    const QUrl url = QUrl::fromEncoded(
        QByteArray("file://") + QByteArray::fromStdString(odd.string()).toPercentEncoding("/"));
    QMimeData mime;
    mime.setUrls({url});
    ASSERT_EQ(ui::DroppedFile(&mime), odd);
    const std::function<void()> opens[] = {
        [&] {
            const auto file = ui::FileFromArguments({"velk", odd.string()}, programFolder());
            ASSERT_TRUE(file);
            form().openGivenFile(*file);
        },
        [&] { ASSERT_TRUE(drop(&form(), {url})); },
    };
    for (const auto& open : opens) {
        expectOpenPrompts(q("1번 세이브 파일을 에디팅합니다"), false);
        open();
        dialogs.verifyDone();
        EXPECT_EQ(text("Edit1"), QStringLiteral("2468"));
        EXPECT_EQ(SettingsLine(ReadSettingsFile(programFolder() / "VELKDIR.INI"), 2),
                  saveFolder().string());
        EXPECT_EQ(ReadBytes(odd), before);
    }

    // The dialog gives the name with stand-ins for the bytes it could not read.
    dialogs.expectOpenFile(QString::fromStdString(odd.string()));
    dialogs.expectMessage(Kind::Warning,
                          q("파일 대화상자로는 이름을 나타낼 수 없는 파일입니다\n\r") +
                              QString::fromStdString(odd.string()) +
                              q("\n\r\n\r파일을 창에 끌어다 놓거나 명령줄에서 이름을 주어 "
                                "여십시오"),
                          Buttons::Ok, Answer::Ok);
    named::menuItem(form(), QStringLiteral("O1"))->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(text("Edit1"), QStringLiteral("2468"));
}

} // namespace
} // namespace velk::test
