// Opening a save: through the open dialog or by slot number, what each open shows and asks, the
// settings file it keeps, and what a failed or cancelled open leaves behind.
#include "savewindowtest.h"

#include "cp949.h"
#include "failuretexts.h"
#include "fileaccess.h"
#include "names.h"
#include "savelayout.h"
#include "settings.h"
#include "statusline.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <utility>
#include <vector>

namespace velk::test {
namespace {

// Converts a path through its native narrow string, the same form the window reports, so expected
// paths compare exactly with what the form shows.
QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The expected texts of the message boxes, compared whole. The "\n\r" pairs are part of each text
// as the window shows it, so their order must stay as written.
const QString kSizeWarning =
    q("파일 크기가 맞지 않습니다\n\r세이브 파일이 손상되었을 가능성이 있습니다");
const QString kNoSlotFile = q("현재 설정된 폴더에서 해당 파일을 찾을 수 없습니다\n\r"
                              "'파일->열기'로 세이브 데이터를 불러오세요");
const QString kNoSlotNumber = q("세이브 파일의 번호를 알아오는데 실패했습니다");
const QString kApplyFirst = q("다른 파일을 불러오기 전에 반드시 '적용' 을 눌러주세요");
const QString kIdleBeforeLoad = q("'파일->열기' 로 세이브파일을 불러오세요");
const QString kSaveEditsQuestion = q("변경사항을 저장합니까?");
const QString kManualMissing =
    q("매뉴얼 파일인 VELK.MNU 파일을 찾을 수 없습니다.\n\r\n\r매뉴얼 기능은 작동하지 않습니다.\n\r"
      "매뉴얼 기능을 작동시키려면 매뉴얼 파일을 에디터가 있는 경로에 복사하십시오.");
const QString kCommonMissing = q("현재 폴더에서 보물도감 파일을 찾을 수 없습니다");

// Builds the closing message of a successful open for the given slot number. For example,
// editing(4) gives the text that begins with "4번".
QString editing(int slot) {
    return QStringLiteral("%1번 세이브 파일을 에디팅합니다").arg(slot);
}

// Money that tells the slots' files apart.
std::uint32_t moneyOfSlot(int slot) {
    // Slot 3 gets 3007 and slot 10 gets 10007. Every slot's money is distinct and nonzero, and all
    // of it fits in the three bytes that moneyOnDisk reads.
    return 1000U * static_cast<std::uint32_t>(slot) + 7U;
}

// Reads the money straight from the file as three little-endian bytes at save::kMoney. For bytes
// 3, 0, 2 that is 3 + 0 + 131072 = 131075. at() throws if the file is shorter than save::kMoney +
// 3.
std::uint32_t moneyOnDisk(const std::filesystem::path& save) {
    const Bytes bytes = ReadBytes(save);
    return bytes.at(save::kMoney) + 256U * bytes.at(save::kMoney + 1) +
           65536U * bytes.at(save::kMoney + 2);
}

// Joins lines as the settings file stores them: each line, the last one included, ends in CR LF.
// So {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty string.
std::string crlfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Copies the string's bytes unchanged, so text already converted to code page 949 is compared as
// raw bytes.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Fixture for every test here. SaveWindowTest supplies the form, the scripted dialogs and the
// folders. Each expected prompt is queued on dialogs before the action that raises it, in the
// order the prompts are to appear.
class OpenTest : public SaveWindowTest {
protected:
    // A save whose every field lies within its limit, so that Apply writes it without asking.
    static SaveBuilder savableSave() {
        SaveBuilder save = plainSave();
        // Item stocks are set to 5 and the allowed unit count to 10, values the tests treat as
        // within their limits. So a Yes to the save question writes the save with no limit
        // question queued first.
        for (std::size_t i = 0; i < save::kItemCount; ++i) {
            save.set(save::kItemStock + i, 5);
        }
        return save.set(save::kUnitsAllowed, 10);
    }

    // The settings file sits in the program folder. Tests read it as raw bytes to check exactly
    // which lines an open wrote, and whether it was written at all.
    std::filesystem::path settingsPath() const {
        return programFolder() / std::string(kSettingsFileName);
    }

    // Chooses the file in the open dialog and expects the prompts of an open that gets that far.
    void openInDialog(const std::filesystem::path& file, const QString& editingMessage) {
        // The file answer goes first because the menu item O1 shows the file dialog before any
        // message. Dialog opens pass false here, where the slot opens below pass true.
        dialogs.expectOpenFile(pathText(file));
        expectOpenPrompts(editingMessage, false);
        named::menuItem(form(), q("O1"))->trigger();
    }

    void writeAllSlots() const {
        // Writes all kSlotCount slot files, each with moneyOfSlot(slot), so the money field alone
        // tells which slot was loaded.
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            writeSlot(slot, plainSave().money(moneyOfSlot(slot)));
        }
    }

    void expectOk(Kind kind, const QString& text) {
        // Queues a box with only an Ok button, answered Ok.
        dialogs.expectMessage(kind, text, Buttons::Ok, Answer::Ok);
    }
};

using SlotOpen = OpenTest;
using DialogOpen = OpenTest;

// ---- open a numbered slot ----

TEST_F(SlotOpen, ShowsTheSavesMoney) {
    // Slot opens look for their file in the recorded save folder.
    // WithoutARecordedSaveFolderFindsNoFile shows what happens when this step is left out.
    rememberSaveFolder();
    writeSlot(3, plainSave().money(999999));
    writeCommonFile(CommonFileBytes());
    openSlot(3);
    // 999999 is below 16777216, so it fits the three money bytes and is shown unchanged.
    EXPECT_EQ(text("Edit1"), QStringLiteral("999999"));
    EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), QStringLiteral("3번 세이브 파일"));
    // A fresh load leaves nothing pending, so a following open would ask no save question.
    EXPECT_FALSE(form().editsPending());
}

// The first open's closing message already finds the backups working on the save it names.
TEST_F(SlotOpen, BackupsAreThereWhileTheOpenSaysWhatItOpened) {
    rememberSaveFolder();
    writeSlot(3, plainSave());
    writeCommonFile(CommonFileBytes());
    // The manual file must be absent, because its notice is queued as the first message, ahead of
    // the closing message.
    ASSERT_FALSE(std::filesystem::exists(programFolder() / "VELK.MNU"));
    expectOk(Kind::Information, kManualMissing);
    bool backupsOn = false;
    // The callback runs while this closing message is up. So backupsOn captures button 5, button
    // 12 and Edit33 at the moment the open reports, not after the open returns.
    dialogs.expectMessage(Kind::Information, QStringLiteral("3번 세이브 파일을 에디팅합니다"),
                          Buttons::Ok, Answer::Ok, [&] {
                              backupsOn = named::button(form(), 5)->isEnabled() &&
                                          named::button(form(), 12)->isEnabled() &&
                                          text("Edit33") == QStringLiteral("SV02D.E5S");
                          });
    // N31 must end in slot 3's closing message, so it opens SV02D.E5S, the name checked in the
    // callback.
    named::menuItem(form(), QStringLiteral("N31"))->trigger();
    EXPECT_TRUE(backupsOn);
}

TEST_F(SlotOpen, HighlightedItemOpensItsOwnSlotFile) {
    struct Case {
        const char* item;
        int slot;
        const char* file;
    };
    // Slot n's file is SV0(n-1)D.E5S: slot 1 is SV00D and slot 10 is SV09D. The last case checks
    // that slot ten still maps to a single-digit file name.
    const Case cases[] = {
        {"N11", 1, "SV00D.E5S"}, {"N21", 2, "SV01D.E5S"}, {"N101", 10, "SV09D.E5S"}};
    rememberSaveFolder();
    writeAllSlots();
    writeCommonFile(CommonFileBytes());
    // All cases run on one window in turn, so each open must replace everything the previous slot
    // left. That includes the selected combo entry and officer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = named::menuItem(form(), q(c.item));
        // Hovering alone sets the hint in panel 0 of status bar 1, naming the slot about to be
        // loaded, before anything is triggered.
        item->hover();
        EXPECT_EQ(named::statusBar(form(), 1)->panelText(0),
                  QStringLiteral("%1번 세이브 파일을 불러옵니다").arg(c.slot));
        expectOpenPrompts(editing(c.slot), true);
        item->trigger();

        EXPECT_EQ(form().currentSavePath(), pathText(saveFolder() / c.file));
        EXPECT_EQ(text("Edit33"), q(c.file));
        EXPECT_EQ(text("Edit41"), pathText(saveFolder()));
        // For example, the N101 case expects 10007, slot 10's money.
        EXPECT_EQ(text("Edit1"), QString::number(moneyOfSlot(c.slot)));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(0),
                  QStringLiteral("%1번 세이브 파일").arg(c.slot));
        // After each open the first combo entry and officer 0 are selected, and tool button 7
        // stays off.
        EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 0);
        EXPECT_EQ(form().loadedOfficer(), 0);
        EXPECT_FALSE(named::toolButton(form(), 7)->isEnabled());
        EXPECT_FALSE(form().editsPending());
    }
}

TEST_F(SlotOpen, MissingSlotFileChangesNothing) {
    rememberSaveFolder();
    writeSlot(3, plainSave().money(4321));
    writeCommonFile(CommonFileBytes());
    openSlot(3);
    // The settings bytes are taken after the first open, so the comparison below proves the failed
    // open wrote nothing.
    const Bytes settings = ReadBytes(settingsPath());

    // No file was written for slot 5, so N51 gets the missing-file notice instead of any open
    // prompts.
    expectOk(Kind::Information, kNoSlotFile);
    named::menuItem(form(), q("N51"))->trigger();

    // Everything on screen still names slot 3 and its 4321.
    EXPECT_EQ(form().currentSavePath(), pathText(slotPath(3)));
    EXPECT_EQ(text("Edit33"), q("SV02D.E5S"));
    EXPECT_EQ(text("Edit1"), q("4321"));
    EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), q("3번 세이브 파일"));
    EXPECT_EQ(ReadBytes(settingsPath()), settings);
}

TEST_F(SlotOpen, WithoutARecordedSaveFolderFindsNoFile) {
    // No rememberSaveFolder here. With no save folder recorded, even an existing slot 3 file is
    // not found.
    writeSlot(3, plainSave());
    writeCommonFile(CommonFileBytes());
    expectOk(Kind::Information, kNoSlotFile);
    named::menuItem(form(), q("N31"))->trigger();

    EXPECT_TRUE(form().currentSavePath().isEmpty());
    EXPECT_TRUE(text("Edit33").isEmpty());
    EXPECT_TRUE(text("Edit41").isEmpty());
    EXPECT_FALSE(named::control(form(), q("TabSheet2"))->isEnabled());
    // The settings file holds exactly one CR LF line, the program folder. The failed slot open
    // adds no save folder line.
    EXPECT_EQ(ReadBytes(settingsPath()), bytesOf(crlfLines({programFolder().string()})));
}

// A slot file that cannot be opened changes nothing: with no save on screen before it, nothing
// is named and the save's commands stay off.
TEST_F(SlotOpen, LockedSlotFileStopsTheOpenAtTheLoad) {
    rememberSaveFolder();
    writeSlot(3, plainSave().money(4321));
    writeCommonFile(CommonFileBytes());
    // While holder lives, the file counts as held by another. The expected error text is built by
    // OpenFailure from the same path and problem.
    const FileAccess holder(slotPath(3));
    expectOk(Kind::Error, OpenFailure(slotPath(3), FileProblem::HeldByAnother));
    named::menuItem(form(), q("N31"))->trigger();

    EXPECT_TRUE(form().currentSavePath().isEmpty());
    EXPECT_TRUE(text("Edit33").isEmpty());
    EXPECT_TRUE(text("Edit41").isEmpty());
    EXPECT_TRUE(named::statusBar(form(), 2)->panelText(0).isEmpty());
    EXPECT_TRUE(text("Edit1").isEmpty());
    // -1 means the combo has no selection, since no save was ever loaded into this window.
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), -1);
    EXPECT_FALSE(named::toolButton(form(), 7)->isEnabled());
    EXPECT_FALSE(named::check(form(), 2)->isEnabled());
    EXPECT_FALSE(named::control(form(), q("TabSheet2"))->isEnabled());
    EXPECT_FALSE(named::button(form(), 5)->isEnabled());
}

// A pending edit is settled before the other slot is opened: Yes writes it into the save that
// was open, No lets the load discard it.
TEST_F(SlotOpen, PendingEditIsSettledInTheSaveThatWasOpen) {
    // Each answer is paired with the money slot 3 must hold afterwards: Yes writes the typed
    // 54321, and No leaves the written 4321.
    const std::pair<Answer, std::uint32_t> cases[] = {{Answer::Yes, 54321}, {Answer::No, 4321}};
    rememberSaveFolder();
    writeCommonFile(CommonFileBytes());
    for (const auto& [answer, moneyInSlot3] : cases) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        // Both slots are rewritten each round, because the Yes round changes slot 3 on disk.
        writeSlot(3, savableSave().money(4321));
        writeSlot(2, savableSave().money(777));
        // This snapshot of slot 2 proves that loading a save never writes it.
        const Bytes slot2 = ReadBytes(slotPath(2));
        openSlot(3);
        // Edit1 is cleared first so the typed digits replace the money rather than follow it.
        named::edit(form(), 1)->clear();
        type(1, q("54321"));
        ASSERT_TRUE(form().editsPending());

        // The question is queued before openSlot(2), because it is asked before slot 2 is loaded.
        dialogs.expectMessage(Kind::Confirmation, kSaveEditsQuestion, Buttons::YesNo, answer);
        openSlot(2);

        EXPECT_EQ(moneyOnDisk(slotPath(3)), moneyInSlot3);
        if (answer == Answer::No) {
            // For No, the whole file, not only its money, must still equal what was written.
            EXPECT_EQ(ReadBytes(slotPath(3)), savableSave().money(4321).bytes());
        }
        EXPECT_EQ(ReadBytes(slotPath(2)), slot2);
        EXPECT_EQ(text("Edit1"), q("777"));
        EXPECT_FALSE(form().editsPending());
    }
}

// Each load of the common file reports its absence: a slot open reads it twice, before the
// manual and after it; a dialog open once.
TEST_F(OpenTest, MissingCommonFileIsReportedOnEachReadAndItsControlsTurnOff) {
    rememberSaveFolder();
    writeSlot(4, plainSave());

    // Slot open order: common-file error, manual notice, common-file error again, then the closing
    // message.
    dialogs.expectMessage(Kind::Error, kCommonMissing, Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(Kind::Information, kManualMissing, Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(Kind::Error, kCommonMissing, Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(Kind::Information, editing(4), Buttons::Ok, Answer::Ok);
    named::menuItem(form(), q("N41"))->trigger();

    // The dialog open reads the common file once, after the manual notice, so only one
    // kCommonMissing is queued.
    dialogs.expectOpenFile(pathText(slotPath(4)));
    dialogs.expectMessage(Kind::Information, kManualMissing, Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(Kind::Error, kCommonMissing, Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(Kind::Information, editing(4), Buttons::Ok, Answer::Ok);
    named::menuItem(form(), q("O1"))->trigger();

    // Checks 2 to 4 and radios 6 and 7 must stay off after both opens.
    for (QWidget* control : std::initializer_list<QWidget*>{
             named::check(form(), 2), named::check(form(), 3), named::check(form(), 4),
             named::radio(form(), 6), named::radio(form(), 7)}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_FALSE(form().editsPending());
}

// ---- open through the dialog ----

TEST_F(DialogOpen, ShowsTheSlotNamedByTheFileName) {
    struct Case {
        const char* file;
        const char* shownName;
        const char* slotPanel;
        QString message;
    };
    // The slot comes from the SV0nD part of the name: SV03D gives slot 4 with .E5S or .VBK and in
    // either case, and SV07D.VBK gives slot 8. Names without that form get kNoSlotNumber and an
    // empty slot panel. The shown name is upper-cased.
    const Case cases[] = {
        {"SV03D.E5S", "SV03D.E5S", "4번 세이브 파일", editing(4)},
        {"sv03d.e5s", "SV03D.E5S", "4번 세이브 파일", editing(4)},
        {"SV07D.VBK", "SV07D.VBK", "8번 세이브 파일", editing(8)},
        {"BACKUP.VBK", "BACKUP.VBK", "", kNoSlotNumber},
        {"SV0", "SV0", "", kNoSlotNumber},
    };
    rememberSaveFolder();
    writeSlot(3, plainSave());
    writeCommonFile(CommonFileBytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = saveFolder() / c.file;
        // Money 65536 * 2 + 3 = 131075, stored as bytes 3, 0, 2. It differs from slot 3's money,
        // so the check on Edit1 proves the dialog's file replaced slot 3.
        plainSave().money(65536U * 2U + 3U).writeTo(file);
        // Reopening slot 3 first means each dialog open replaces a loaded save rather than a bare
        // window.
        openSlot(3);
        openInDialog(file, c.message);

        EXPECT_EQ(form().currentSavePath(), pathText(file));
        EXPECT_EQ(text("Edit33"), q(c.shownName));
        EXPECT_EQ(text("Edit41"), pathText(saveFolder()));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), q(c.slotPanel));
        // After every dialog open, panel 0 of status bar 1 asks the user to apply before loading
        // another file.
        EXPECT_EQ(named::statusBar(form(), 1)->panelText(0), kApplyFirst);
        EXPECT_EQ(text("Edit1"), q("131075"));
        EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 0);
        EXPECT_EQ(form().loadedOfficer(), 0);
        EXPECT_FALSE(form().editsPending());
    }
}

TEST_F(DialogOpen, ToolButtonAsksForASaveStartingWhereTheLastOpenLeftOff) {
    writeSlot(4, plainSave());
    writeCommonFile(CommonFileBytes());
    openInDialog(slotPath(4), editing(4));
    // nullopt answers the tool button's dialog as cancelled. The test only checks what the two
    // requests asked for.
    dialogs.expectOpenFile(std::nullopt);
    named::toolButton(form(), 1)->click();

    // The menu open and tool button 1 both reach the same file dialog, so two requests are
    // recorded, each with the same title, filter and filter index.
    ASSERT_EQ(dialogs.fileRequests().size(), 2U);
    for (const Dialogs::FileRequest& request : dialogs.fileRequests()) {
        EXPECT_EQ(request.title, q("보르담 세이브 데이터를 엽니다"));
        EXPECT_EQ(request.filter, q("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|보르담 세이브 백업 "
                                    "(*.VBK)|*.VBK|모든 파일 (*.*)|*.*"));
        EXPECT_EQ(request.filterIndex, 0);
    }
    // The second request starts in the folder of the first open and names that file. That is how
    // the dialog begins where the last open left off.
    const Dialogs::FileRequest& second = dialogs.fileRequests()[1];
    EXPECT_EQ(second.initialFolder, pathText(saveFolder()));
    EXPECT_EQ(second.fileName, pathText(slotPath(4)));
}

// Line 1 is always the program folder, line 2 the chosen file's folder; further lines stay.
TEST_F(DialogOpen, FirstOpenWritesBothFoldersIntoTheSettingsFile) {
    writeSlot(4, plainSave());
    writeCommonFile(CommonFileBytes());
    // The settings file is preloaded with two other folders and a third line in code page 949. The
    // open rewrites the first two lines and keeps the third byte for byte.
    WriteSettingsFile(settingsPath(), {"/elsewhere", "/old/saves", Utf8ToCp949("세 번째 줄")});
    openInDialog(slotPath(4), editing(4));
    EXPECT_EQ(ReadBytes(settingsPath()),
              bytesOf(crlfLines(
                  {programFolder().string(), saveFolder().string(), Utf8ToCp949("세 번째 줄")})));
}

TEST_F(DialogOpen, FromAFreshStartTheSettingsFileHoldsExactlyTwoLines) {
    writeSlot(4, plainSave());
    writeCommonFile(CommonFileBytes());
    // No settings file is prepared here, and the open still leaves exactly two CR LF lines.
    openInDialog(slotPath(4), editing(4));
    EXPECT_EQ(ReadBytes(settingsPath()),
              bytesOf(crlfLines({programFolder().string(), saveFolder().string()})));
    EXPECT_EQ(text("Edit41"), pathText(saveFolder()));
}

// A folder named with characters that code page 949 lacks was written as "?" and lost after a
// restart; one that code page 949 holds is still stored in code page 949.
TEST_F(DialogOpen, SaveFolderSurvivesARestartWhateverItsName) {
    // One name holds characters outside code page 949 and one is Korean, which code page 949
    // holds. Each folder must be found again by a restarted window.
    for (const char* name : {"saves-éü简", "세이브-폴더"}) {
        const std::filesystem::path folder = programFolder() / std::filesystem::u8path(name);
        std::filesystem::create_directories(folder);
        // SV02D.E5S is slot 3's file, hence editing(3) and the restarted window's N31.
        const std::filesystem::path save = plainSave().money(4321).writeTo(folder / "SV02D.E5S");
        // The common file is written beside this save, because the folder is not saveFolder().
        WriteBytes(folder / "SVCMN.E5S", CommonFileBytes());
        {
            // The first window lives only in this block, so it closes and is destroyed, after Yes
            // to the quit question, before the restarted window reads the settings.
            MainWindow first(dialogs);
            dialogs.expectOpenFile(pathText(save));
            expectOk(Kind::Information, kManualMissing);
            expectOk(Kind::Information, editing(3));
            named::menuItem(first, q("O1"))->trigger();
            dialogs.expectMessage(Kind::Confirmation, q("종료하시겠습니까?"), Buttons::YesCancel,
                                  Answer::Yes);
            first.close();
        }
        MainWindow restarted(dialogs);
        expectOk(Kind::Information, kManualMissing);
        expectOk(Kind::Information, editing(3));
        // This slot open can find the save only through the folder the first window stored.
        named::menuItem(restarted, q("N31"))->trigger();
        // Every queued prompt must have been used before the save is checked.
        dialogs.verifyDone();
        EXPECT_EQ(restarted.currentSavePath(), pathText(save)) << name;
        EXPECT_EQ(named::edit(restarted, 1)->text(), q("4321")) << name;
    }
    const std::string korean = Utf8ToCp949((programFolder() / "세이브-폴더").string());
    EXPECT_EQ(ReadBytes(settingsPath()), bytesOf(crlfLines({programFolder().string(), korean})));
}

TEST_F(DialogOpen, SecondOpenFromTheSameFolderLeavesTheSettingsFileUntouched) {
    writeSlot(4, plainSave());
    writeCommonFile(CommonFileBytes());
    // The backup lies in slot 4's folder, so the second open finds no change of folder to record.
    const std::filesystem::path backup = saveFolder() / "SV07D.VBK";
    plainSave().writeTo(backup);
    openInDialog(slotPath(4), editing(4));
    // The settings file is dated a day back, so a rewrite with identical bytes would still show in
    // its time.
    const auto yesterday = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(settingsPath(), yesterday);
    const Bytes settings = ReadBytes(settingsPath());

    // SV07D.VBK reports slot 8.
    openInDialog(backup, editing(8));

    EXPECT_EQ(ReadBytes(settingsPath()), settings);
    EXPECT_EQ(std::filesystem::last_write_time(settingsPath()), yesterday);
}

// The length is only warned about; the file is loaded all the same.
TEST_F(DialogOpen, FileOfAnotherLengthIsWarnedAboutAndLoaded) {
    writeCommonFile(CommonFileBytes());
    // The save is one byte longer, then one byte shorter, than save::kFileSize. Both are loaded
    // after the warning.
    for (const std::size_t size : {save::kFileSize + 1, save::kFileSize - 1}) {
        SCOPED_TRACE(size);
        SaveBuilder save(size);
        save.money(999999).set(save::kItemStock, 42);
        save.writeTo(slotPath(4));
        dialogs.expectOpenFile(pathText(slotPath(4)));
        // The size warning is queued before the open prompts, since it is shown first.
        expectOk(Kind::Warning, kSizeWarning);
        expectOpenPrompts(editing(4), false);
        named::menuItem(form(), q("O1"))->trigger();

        EXPECT_EQ(text("Edit1"), q("999999"));
        EXPECT_EQ(text("Edit2"), q("42"));
        EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), q("4번 세이브 파일"));
        // Opening never changes the file's length.
        EXPECT_EQ(std::filesystem::file_size(slotPath(4)), size);
    }
}

// A save held by another opener: the open stops at the load, and nothing of it is shown.
TEST_F(DialogOpen, LockedSaveStopsTheOpenAtTheLoadersFileStep) {
    writeSlot(4, plainSave().money(999999));
    writeCommonFile(CommonFileBytes());
    // The window is created before the settings snapshot is taken.
    form();
    const Bytes settings = ReadBytes(settingsPath());
    const FileAccess holder(slotPath(4));
    dialogs.expectOpenFile(pathText(slotPath(4)));
    expectOk(Kind::Error, OpenFailure(slotPath(4), FileProblem::HeldByAnother));
    named::menuItem(form(), q("O1"))->trigger();

    EXPECT_TRUE(form().currentSavePath().isEmpty());
    EXPECT_TRUE(text("Edit33").isEmpty());
    EXPECT_TRUE(text("Edit1").isEmpty());
    // Every control named here stays off while no save is loaded.
    for (const char* name :
         {"TabSheet1", "TabSheet2", "GroupBox1", "GroupBox2", "Edit32", "RadioButton1", "BitBtn1",
          "ToolButton2", "ToolButton8", "Button2", "Button7", "Button5", "Button12"}) {
        EXPECT_FALSE(named::control(form(), q(name))->isEnabled()) << name;
    }
    EXPECT_FALSE(named::check(form(), 2)->isEnabled()) << "no common file was read";
    EXPECT_TRUE(text("Edit41").isEmpty());
    EXPECT_TRUE(text("Edit21").isEmpty());
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), -1);
    EXPECT_TRUE(named::statusBar(form(), 2)->panelText(0).isEmpty());
    // Panel 0 of status bar 1 still shows the hint given before any load.
    EXPECT_EQ(named::statusBar(form(), 1)->panelText(0), kIdleBeforeLoad);
    EXPECT_EQ(ReadBytes(settingsPath()), settings);
    EXPECT_FALSE(form().editsPending());
}

// A name typed into the dialog that names no file: its length cannot be taken, nor can it be
// opened.
TEST_F(DialogOpen, MissingChosenFileIsWarnedAboutAndThenCannotBeOpened) {
    // Nothing exists at this path, yet the dialog answer names it.
    const std::filesystem::path missing = saveFolder() / "SV06D.E5S";
    dialogs.expectOpenFile(pathText(missing));
    // The length check comes first and warns, because a missing file's length cannot be taken. The
    // load then fails with FileProblem::Missing.
    expectOk(Kind::Warning, kSizeWarning);
    expectOk(Kind::Error, OpenFailure(missing, FileProblem::Missing));
    named::menuItem(form(), q("O1"))->trigger();

    EXPECT_TRUE(form().currentSavePath().isEmpty()); // nothing is on screen
    EXPECT_TRUE(text("Edit33").isEmpty());
    EXPECT_TRUE(text("Edit41").isEmpty());
    // The failed open does not create the file.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A gibibyte chosen by mistake (sparse, so it takes no room) is warned about and then refused as
// too large, naming it: it is never read whole, and nothing is loaded that Apply could copy.
TEST_F(DialogOpen, HugeChosenFileIsRefusedAsTooLarge) {
    writeCommonFile(CommonFileBytes());
    const std::filesystem::path huge = saveFolder() / "SV07D.E5S";
    WriteBytes(huge, {});
    // The file is made empty and then extended to 1 << 30 = 1073741824 bytes.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    dialogs.expectOpenFile(pathText(huge));
    expectOk(Kind::Warning, kSizeWarning);
    expectOk(Kind::Error, OpenFailure(huge, FileProblem::TooLarge));
    named::menuItem(form(), q("O1"))->trigger();
    dialogs.verifyDone();
    EXPECT_TRUE(text("Edit1").isEmpty());
    EXPECT_FALSE(form().editsPending());
    // Button 1, the Apply button used in the next test, stays off, so nothing can be written from
    // this open.
    EXPECT_FALSE(named::button(form(), 1)->isEnabled());
    // The refused file keeps its full length.
    EXPECT_EQ(std::filesystem::file_size(huge), std::uintmax_t{1} << 30);
}

// A save of another length loads after its warning, and its Apply writes its own bytes only:
// the file keeps its length and every other byte.
TEST_F(DialogOpen, FileOfAnotherLengthIsWrittenInPlaceByApply) {
    writeCommonFile(CommonFileBytes());
    // 5000 bytes longer than a normal save.
    const std::size_t size = save::kFileSize + 5000;
    SaveBuilder(size).money(12).plainOfficer(0).writeTo(slotPath(4));
    const Bytes before = ReadBytes(slotPath(4));
    dialogs.expectOpenFile(pathText(slotPath(4)));
    expectOk(Kind::Warning, kSizeWarning);
    expectOpenPrompts(editing(4), false);
    named::menuItem(form(), q("O1"))->trigger();
    // Edit1 is not cleared, so typing 3 after the loaded 12 gives 123, the value checked below.
    type(1, q("3"));
    // the filler of the other bytes lies over some limits
    dialogs.expectMessage(Kind::Confirmation,
                          q("최대치를 넘기는 항목이 있습니다\n\r그래도 저장합니까?"),
                          Buttons::YesNo, Answer::Yes);
    // Apply asks the limit question queued above; Yes writes anyway.
    named::button(form(), 1)->click();
    dialogs.verifyDone();
    const Bytes after = ReadBytes(slotPath(4));
    EXPECT_EQ(after.size(), size);
    // officer 0's level is kept beside its record as well
    EXPECT_EQ(DifferingOffsets(before, after),
              (std::vector<std::size_t>{save::kOfficer0LevelMirror, save::kMoney}));
    // 123 fits in the low money byte, so the two higher money bytes keep their zeros and are not
    // among the differing offsets.
    EXPECT_EQ(after[save::kMoney], 123);
}

// After a failed open the window still shows and names the previous save.
TEST_F(DialogOpen, LockedSaveLeavesThePreviousSavesFields) {
    rememberSaveFolder();
    // Distinct values go in money, item stock and officer 0's MP, so the checks below see each
    // field kept.
    writeSlot(3,
              plainSave().money(4321).set(save::kItemStock, 17).officerByte(0, officer::kMp, 33));
    writeCommonFile(CommonFileBytes());
    openSlot(3);
    // The locked save is placed in another folder, so a settings change would show if the failed
    // open recorded that folder.
    const std::filesystem::path other = programFolder() / "other";
    std::filesystem::create_directories(other);
    const std::filesystem::path locked = plainSave().money(999999).writeTo(other / "SV05D.E5S");
    const Bytes settings = ReadBytes(settingsPath());
    const FileAccess holder(locked);
    dialogs.expectOpenFile(pathText(locked));
    expectOk(Kind::Error, OpenFailure(locked, FileProblem::HeldByAnother));
    named::menuItem(form(), q("O1"))->trigger();

    EXPECT_EQ(form().currentSavePath(), pathText(slotPath(3)));
    EXPECT_EQ(text("Edit33"), q("SV02D.E5S"));
    EXPECT_EQ(text("Edit1"), q("4321"));
    EXPECT_EQ(text("Edit2"), q("17"));
    EXPECT_EQ(text("Edit22"), q("33"));
    EXPECT_EQ(text("Edit41"), pathText(saveFolder()));
    EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), q("3번 세이브 파일"));
    EXPECT_EQ(ReadBytes(settingsPath()), settings);
}

TEST_F(DialogOpen, CancelledDialogChangesNothing) {
    rememberSaveFolder();
    writeSlot(3, plainSave().money(4321));
    writeCommonFile(CommonFileBytes());
    openSlot(3);
    const Bytes settings = ReadBytes(settingsPath());
    const Bytes save = ReadBytes(slotPath(3));
    // Panel 0 of status bar 1 is recorded so the cancel can be shown to leave it as it was.
    const QString mainPanel = named::statusBar(form(), 1)->panelText(0);

    dialogs.expectOpenFile(std::nullopt);
    named::toolButton(form(), 1)->click();

    EXPECT_EQ(form().currentSavePath(), pathText(slotPath(3)));
    EXPECT_EQ(text("Edit33"), q("SV02D.E5S"));
    EXPECT_EQ(text("Edit1"), q("4321"));
    EXPECT_EQ(named::statusBar(form(), 2)->panelText(0), q("3번 세이브 파일"));
    EXPECT_EQ(named::statusBar(form(), 1)->panelText(0), mainPanel);
    EXPECT_EQ(ReadBytes(settingsPath()), settings);
    EXPECT_EQ(ReadBytes(slotPath(3)), save);
}

// The question about pending edits comes before the dialog: Yes writes them, No keeps them
// pending, and a cancelled dialog changes nothing more.
TEST_F(DialogOpen, PendingEditIsSettledBeforeTheDialogIsCancelled) {
    const std::pair<Answer, std::uint32_t> cases[] = {{Answer::Yes, 54321}, {Answer::No, 4321}};
    rememberSaveFolder();
    writeCommonFile(CommonFileBytes());
    for (const auto& [answer, moneyWritten] : cases) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        writeSlot(3, savableSave().money(4321));
        openSlot(3);
        named::edit(form(), 1)->clear();
        type(1, q("54321"));

        // The save question is queued before the cancelled dialog, because it is asked first.
        dialogs.expectMessage(Kind::Confirmation, kSaveEditsQuestion, Buttons::YesNo, answer);
        dialogs.expectOpenFile(std::nullopt);
        named::menuItem(form(), q("O1"))->trigger();

        EXPECT_EQ(moneyOnDisk(slotPath(3)), moneyWritten);
        if (answer == Answer::No) {
            EXPECT_EQ(ReadBytes(slotPath(3)), savableSave().money(4321).bytes());
        }
        // With No, the edit stays pending and on screen, since the cancelled dialog loads nothing
        // that would discard it.
        EXPECT_EQ(form().editsPending(), answer == Answer::No);
        EXPECT_EQ(text("Edit1"), q("54321"));
        EXPECT_EQ(form().currentSavePath(), pathText(slotPath(3)));
    }
}

// ---- hints ----

TEST_F(OpenTest, AfterALoadTheBareWindowAsksToApplyFirst) {
    rememberSaveFolder();
    writeSlot(3, plainSave());
    writeCommonFile(CommonFileBytes());
    // The mouse move below needs a window on screen, hence shownForm rather than form.
    ui::MainWindow& window = shownForm();
    openSlot(3);
    // Hovering N51 sets the load hint, which is the precondition asserted next.
    named::menuItem(window, q("N51"))->hover();
    ASSERT_EQ(named::statusBar(window, 1)->panelText(0), q("5번 세이브 파일을 불러옵니다"));
    // Moving the pointer to a bare point of the central widget replaces the hint with kApplyFirst.
    QTest::mouseMove(window.centralWidget(), {470, 10});
    EXPECT_EQ(named::statusBar(window, 1)->panelText(0), kApplyFirst);
}

} // namespace
} // namespace velk::test
