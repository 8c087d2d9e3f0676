// Every command that stops half-way leaves the window consistent with what is on disk: after each
// stopping point of the dialog open, the slot open, the officer change, cancel and reload, an
// Apply writes what the screen shows into the file and record it came from, and the endings into
// the common file they were read from, or nowhere.
#include "editwindowtest.h"
#include "failuretexts.h"

#include "fileaccess.h"
#include "savelayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace velk::test {
namespace {

const QString kManualMissing = QStringLiteral(
    "매뉴얼 파일인 VELK.MNU 파일을 찾을 수 없습니다.\n\r\n\r매뉴얼 기능은 작동하지 않습니다.\n\r"
    "매뉴얼 기능을 작동시키려면 매뉴얼 파일을 에디터가 있는 경로에 복사하십시오.");
const QString kSizeWarning =
    QStringLiteral("파일 크기가 맞지 않습니다\n\r세이브 파일이 손상되었을 가능성이 있습니다");
const QString kNoSlotFile = QStringLiteral("현재 설정된 폴더에서 해당 파일을 찾을 수 없습니다\n\r"
                                           "'파일->열기'로 세이브 데이터를 불러오세요");
const QString kCancelQuestion = QStringLiteral("초기 데이터로 돌아갑니다");
const QString kReloadWarning =
    QStringLiteral("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다");

constexpr int kShownOfficer = 5;
constexpr int kOtherOfficer = 7;
constexpr int kMpEdit = 22;
constexpr std::uint8_t kTypedMp = 77;
constexpr std::uint8_t kTypedMoney = 123;

enum class SaveFile { Slot1, Slot2, Other };
enum class Common { None, Saves, Other };

// Writes to a file beyond a size of zero fail (SIGXFSZ ignored), for the settings file's write.
class FileSizeLimit {
public:
    void set() {
        set_ = true;
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    void lift() {
        if (!set_) {
            return;
        }
        set_ = false;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    bool set_ = false;
    rlimit saved_{};
};

class Consistency : public EditWindowTest {
public:
    // The stopping points of the table below drive the window through these.
    using EditWindowTest::chooseOfficer;
    using SaveWindowTest::commonPath;
    using SaveWindowTest::slotPath;
    using WindowTest::dialogs;
    using WindowTest::form;
    using WindowTest::programFolder;

    // Slots 1 and 2 beside their common file, a save in another folder beside its own, and no
    // manual, so that the manual's message marks the middle of an open; slot 1 is open at
    // officer 5.
    void SetUp() override {
        rememberSaveFolder();
        writeSlot(1, stableSave().money(1001));
        writeSlot(2, stableSave().money(2002));
        writeCommonFile(commonBytes(1, 0, 1));
        std::filesystem::create_directories(otherFolder());
        stableSave().money(3003).writeTo(otherSave());
        WriteBytes(otherFolder() / "SVCMN.E5S", commonBytes(0, 1, 0));
        openSlot(1);
        chooseOfficer(kShownOfficer);
        dialogs.verifyDone();
    }

    // A case that stopped before its hook lifted the limit does not take the next cases with it.
    void TearDown() override {
        sizeLimit.lift();
        EditWindowTest::TearDown();
    }

    // Endings of 0 and 1 only and a complete catalogue of 1s, so that writing them back as read
    // changes nothing.
    static Bytes commonBytes(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        constexpr std::size_t kCatalogue = 24;
        constexpr std::size_t kCatalogueWritten = 66;
        Bytes bytes = CommonFileBytes();
        bytes[0] = a;
        bytes[1] = b;
        bytes[2] = c;
        std::fill_n(bytes.begin() + kCatalogue, kCatalogueWritten, 1);
        return bytes;
    }

    std::filesystem::path otherFolder() const { return programFolder() / "other"; }
    std::filesystem::path otherSave() const { return otherFolder() / "SV04D.E5S"; }
    std::filesystem::path path(SaveFile file) const {
        return file == SaveFile::Slot1   ? slotPath(1)
               : file == SaveFile::Slot2 ? slotPath(2)
                                         : otherSave();
    }
    std::filesystem::path path(Common common) const {
        return common == Common::Other ? otherFolder() / "SVCMN.E5S" : commonPath();
    }

    void lock(const std::filesystem::path& file) {
        locks_[file] = std::make_unique<FileAccess>(file);
    }
    std::function<void()> locking(const std::filesystem::path& file) {
        return [this, file] { lock(file); };
    }
    void unlockAll() { locks_.clear(); }

    void expectOk(Kind kind, const QString& text, std::function<void()> whileAsked = {}) {
        dialogs.expectMessage(kind, text, Buttons::Ok, Answer::Ok, std::move(whileAsked));
    }
    // Every file these cases fail on is held by another program.
    void expectCannotOpen(const std::filesystem::path& file) {
        expectOk(Kind::Error, OpenFailure(file, FileProblem::HeldByAnother));
    }
    void expectApplyCannotOpen(const std::filesystem::path& file) {
        expectOk(Kind::Error, ApplyFailure(OpenFailure(file, FileProblem::HeldByAnother)));
    }
    // The edits that a save prompt is asked about, typed before the command.
    void typeEdits() {
        replaceText(1, QString::number(kTypedMoney));
        replaceText(kMpEdit, QString::number(kTypedMp));
    }

    FileSizeLimit sizeLimit;

protected:
    std::map<std::filesystem::path, std::unique_ptr<FileAccess>> locks_;
};

struct StopCase {
    const char* name;
    void (*stop)(Consistency&);
    SaveFile written; // the save whose fields are on screen
    int officer;      // the record they came from
    Common common;    // the common file the endings were read from, for the folder on screen
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

// The dialog chooses the save of the other folder; `prompts` scripts what the open asks next.
void openOther(Consistency& t, const std::function<void()>& prompts) {
    t.dialogs.expectOpenFile(QString::fromStdString(t.otherSave().string()));
    prompts();
    named::menuItem(t.form(), q("O1"))->trigger();
}

const StopCase kStopCases[] = {
    {"DialogOpenWhosePromptCannotWrite",
     [](Consistency& t) {
         t.typeEdits();
         t.dialogs.expectMessage(Kind::Confirmation, kSaveEditsQuestion, Buttons::YesNo,
                                 Answer::Yes, t.locking(t.slotPath(1)));
         t.expectApplyCannotOpen(t.slotPath(1));
         named::menuItem(t.form(), q("O1"))->trigger();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"DialogCancelled",
     [](Consistency& t) {
         t.dialogs.expectOpenFile(std::nullopt);
         named::menuItem(t.form(), q("O1"))->trigger();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"DialogOpenWhoseFirstLoadFails",
     [](Consistency& t) {
         t.lock(t.otherSave());
         openOther(t, [&t] { t.expectCannotOpen(t.otherSave()); });
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"DialogOpenWhoseSettingsWriteFails",
     [](Consistency& t) {
         constexpr std::uint8_t kUnitsWithinLimit = 10;
         SaveBuilder(save::kFileSize + 1)
             .plainOfficer(kShownOfficer)
             .set(save::kUnitsAllowed, kUnitsWithinLimit)
             .writeTo(t.otherSave());
         openOther(t, [&t] {
             t.expectOk(Kind::Warning, kSizeWarning, [&t] { t.sizeLimit.set(); });
             // The settings file is replaced whole, so its failure is a write error.
             t.expectOk(Kind::Error,
                        WriteFailure(t.programFolder() / "VELKDIR.INI", FileProblem::SizeLimit),
                        [&t] { t.sizeLimit.lift(); });
         });
     },
     SaveFile::Other, kShownOfficer, Common::None},
    // The save is read once per open: held by another program after that read, it is shown
    // all the same, with the first officer.
    {"DialogOpenReadsTheSaveOnce",
     [](Consistency& t) {
         openOther(t, [&t] {
             t.expectOk(Kind::Information, kManualMissing, t.locking(t.otherSave()));
             t.expectOk(Kind::Information, q("5번 세이브 파일을 에디팅합니다"));
         });
     },
     SaveFile::Other, 0, Common::Other},
    {"DialogOpenWhoseCommonFileCannotBeRead",
     [](Consistency& t) {
         openOther(t, [&t] {
             const auto common = t.otherFolder() / "SVCMN.E5S";
             t.expectOk(Kind::Information, kManualMissing, t.locking(common));
             t.expectCannotOpen(common);
         });
     },
     SaveFile::Other, 0, Common::None},
    {"SlotOpenOfAMissingFile",
     [](Consistency& t) {
         t.expectOk(Kind::Information, kNoSlotFile);
         named::menuItem(t.form(), q("N31"))->trigger();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"SlotOpenWhosePromptCannotWrite",
     [](Consistency& t) {
         t.typeEdits();
         t.dialogs.expectMessage(Kind::Confirmation, kSaveEditsQuestion, Buttons::YesNo,
                                 Answer::Yes, t.locking(t.slotPath(1)));
         t.expectApplyCannotOpen(t.slotPath(1));
         named::menuItem(t.form(), q("N21"))->trigger();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"SlotOpenWhoseFirstLoadFails",
     [](Consistency& t) {
         t.lock(t.slotPath(2));
         t.expectCannotOpen(t.slotPath(2));
         named::menuItem(t.form(), q("N21"))->trigger();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"SlotOpenWhoseFirstCommonReadFails",
     [](Consistency& t) {
         t.lock(t.commonPath());
         t.expectCannotOpen(t.commonPath());
         named::menuItem(t.form(), q("N21"))->trigger();
     },
     SaveFile::Slot2, 0, Common::None},
    {"SlotOpenReadsTheSaveOnce",
     [](Consistency& t) {
         t.expectOk(Kind::Information, kManualMissing, t.locking(t.slotPath(2)));
         t.expectOk(Kind::Information, q("2번 세이브 파일을 에디팅합니다"));
         named::menuItem(t.form(), q("N21"))->trigger();
     },
     SaveFile::Slot2, 0, Common::Saves},
    {"SlotOpenWhoseSecondCommonReadFails",
     [](Consistency& t) {
         t.expectOk(Kind::Information, kManualMissing, t.locking(t.commonPath()));
         t.expectCannotOpen(t.commonPath());
         named::menuItem(t.form(), q("N21"))->trigger();
     },
     SaveFile::Slot2, 0, Common::None},
    {"OfficerChangeWhoseLoadFails",
     [](Consistency& t) {
         t.lock(t.slotPath(1));
         t.expectCannotOpen(t.slotPath(1));
         t.chooseOfficer(kOtherOfficer);
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"OfficerChangeWhosePromptCannotWrite",
     [](Consistency& t) {
         t.typeEdits();
         t.dialogs.expectMessage(Kind::Confirmation, kSaveEditsQuestion, Buttons::YesNo,
                                 Answer::Yes, t.locking(t.slotPath(1)));
         t.expectApplyCannotOpen(t.slotPath(1));
         t.chooseOfficer(kOtherOfficer);
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"OfficerChangeWhoseCommonReadFails",
     [](Consistency& t) {
         t.lock(t.commonPath());
         t.expectCannotOpen(t.commonPath());
         t.chooseOfficer(kOtherOfficer);
     },
     SaveFile::Slot1, kOtherOfficer, Common::None},
    {"CancelWhoseLoadFails",
     [](Consistency& t) {
         t.typeEdits();
         t.dialogs.expectMessage(Kind::Confirmation, kCancelQuestion, Buttons::YesNo, Answer::Yes,
                                 t.locking(t.slotPath(1)));
         t.expectCannotOpen(t.slotPath(1));
         named::button(t.form(), 2)->click();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
    {"ReloadWhoseLoadFails",
     [](Consistency& t) {
         t.dialogs.expectMessage(Kind::Warning, kReloadWarning, Buttons::YesCancel, Answer::Yes,
                                 t.locking(t.slotPath(1)));
         t.expectCannotOpen(t.slotPath(1));
         named::toolButton(t.form(), 2)->click();
     },
     SaveFile::Slot1, kShownOfficer, Common::Saves},
};

class StoppedCommand : public Consistency, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedCommand, ThenApplyWritesWhatTheScreenShowsWhereItCameFrom) {
    const StopCase& c = GetParam();
    c.stop(*this);
    dialogs.verifyDone();
    unlockAll();

    std::map<std::filesystem::path, Bytes> expected;
    for (const auto& file :
         {slotPath(1), slotPath(2), otherSave(), commonPath(), otherFolder() / "SVCMN.E5S"}) {
        expected[file] = ReadBytes(file);
    }
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), c.officer)
        << "the roster names the officer shown";
    EXPECT_EQ(form().loadedOfficer(), c.officer);
    EXPECT_EQ(named::toolButton(form(), 7)->isEnabled(), c.officer > 0);
    EXPECT_EQ(named::toolButton(form(), 8)->isEnabled(), c.officer < save::kOfficerCount - 1);
    EXPECT_EQ(named::check(form(), 4)->isEnabled(), c.common != Common::None);

    named::check(form(), 4)->click(); // does nothing while the endings are off
    typeEdits();
    apply();
    dialogs.verifyDone();

    Bytes& save = expected[path(c.written)];
    save[save::kMoney] = kTypedMoney;
    save[save::kMoney + 1] = 0;
    save[save::kMoney + 2] = 0;
    save[save::officerRecord(c.officer) + officer::kMp] = kTypedMp;
    if (c.common != Common::None) {
        Bytes& common = expected[path(c.common)];
        common[2] = common[2] == 0 ? 1 : 0;
    }
    for (const auto& [file, bytes] : expected) {
        EXPECT_EQ(DifferingOffsets(bytes, ReadBytes(file)), std::vector<std::size_t>{})
            << file.string();
    }
}

INSTANTIATE_TEST_SUITE_P(StoppingPoints, StoppedCommand, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At officer 0 a move whose save prompt cannot write stops; previous stays off, so Ctrl+P cannot
// select an officer before the first.
TEST_F(Consistency, PreviousStaysOffAtTheFirstOfficerAfterAStoppedMove) {
    chooseOfficer(0);
    typeEdits();
    dialogs.expectMessage(Kind::Confirmation, kSaveEditsQuestion, Buttons::YesNo, Answer::Yes,
                          locking(slotPath(1)));
    expectApplyCannotOpen(slotPath(1));
    chooseOfficer(1);
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 0);
    EXPECT_FALSE(named::toolButton(form(), 7)->isEnabled());
    EXPECT_FALSE(named::menuItem(form(), q("N4"))->isEnabled());
}

} // namespace
} // namespace velk::test
