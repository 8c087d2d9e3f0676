// The editor under hostile files and a failing disk: text the code page does not hold, a pipe
// where the settings file should be, a file-size limit during Apply, a save locked, cut short or
// replaced under the editor, a failed Apply before closing, a working folder deleted before the
// start. Each case runs in a child process, so a crash or a hang shows as such, and
// every byte of every file in the program and save folders is compared afterwards.
#include "childprocess.h"
#include "editwindowtest.h"
#include "failuretexts.h"

#include "fileaccess.h"
#include "filewriter.h"
#include "names.h"
#include "safetycopy.h"
#include "savelayout.h"
#include "statusline.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <csignal>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace velk::test {
namespace {

// What stands under one name: a file's bytes, or a pipe.
struct Entry {
    bool pipe = false;
    Bytes bytes;
};
using Files = std::map<std::string, Entry>; // by path below the program folder

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

const QString kNoSlotFile = q("현재 설정된 폴더에서 해당 파일을 찾을 수 없습니다\n\r"
                              "'파일->열기'로 세이브 데이터를 불러오세요");
const QString kQuitQuestion = q("종료하시겠습니까?");
const QString kExitWithEditsQuestion = q("변경사항을 저장한 후 프로그램을 끝냅니까?");
const std::string kFffd = "\xEF\xBF\xBD";

class HostileTest;

struct FaultCase {
    const char* name;
    void (*prepare)(HostileTest& t);              // files in place before the editor starts
    void (*expect)(HostileTest& t, Files& files); // what the files must hold afterwards
    void (*act)(HostileTest& t);                  // in the child: the prompts, the commands
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileTest : public EditWindowTest, public ::testing::WithParamInterface<FaultCase> {
public:
    using EditWindowTest::apply;
    using EditWindowTest::expectError;
    using EditWindowTest::expectQuestion;
    using EditWindowTest::replaceText;
    using SaveWindowTest::commonPath;
    using SaveWindowTest::openSlot;
    using SaveWindowTest::rememberSaveFolder;
    using SaveWindowTest::saveFolder;
    using SaveWindowTest::slotPath;
    using SaveWindowTest::text;
    using SaveWindowTest::type;
    using SaveWindowTest::writeCommonFile;
    using SaveWindowTest::writeManual;
    using SaveWindowTest::writeSlot;
    using WindowTest::dialogs;
    using WindowTest::form;
    using WindowTest::programFolder;

    static SaveBuilder save() { return stableSave(); }

    // Names below the program folder, as snapshot() keeps them.
    std::string slotName() const { return relative(slotPath(1)); }
    std::string commonName() const { return relative(commonPath()); }
    std::string relative(const std::filesystem::path& path) const {
        return path.lexically_relative(programFolder()).string();
    }

    std::filesystem::path settingsPath() const {
        return programFolder() / std::string(kSettingsFileName);
    }

    // Slot 1 with a manual and a common file beside it, in a folder the settings file names.
    void prepareSlot(const SaveBuilder& slot) {
        rememberSaveFolder();
        writeManual();
        writeSlot(1, slot);
        writeCommonFile(CommonFileBytes());
    }

    Files snapshot() const {
        Files files;
        for (const auto& item : std::filesystem::recursive_directory_iterator(programFolder())) {
            const std::string name = relative(item.path());
            if (item.is_fifo()) {
                files[name].pipe = true;
            } else if (item.is_regular_file()) {
                files[name].bytes = ReadBytes(item.path());
            }
        }
        return files;
    }
};

// Every difference between what the folders hold and what they should: readable, not a dump.
std::vector<std::string> Differences(const Files& actual, const Files& expected) {
    std::vector<std::string> found;
    for (const auto& [name, entry] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) {
            found.push_back(name + " is gone");
        } else if (it->second.pipe != entry.pipe) {
            found.push_back(name + (entry.pipe ? " is no longer a pipe" : " became a pipe"));
        } else if (const auto offsets = DifferingOffsets(it->second.bytes, entry.bytes);
                   !offsets.empty()) {
            found.push_back(name + " differs at " + std::to_string(offsets.size()) +
                            " offsets from " + std::to_string(offsets.front()));
        }
    }
    for (const auto& [name, entry] : actual) {
        if (!expected.contains(name)) {
            found.push_back(name + " was left behind");
        }
    }
    return found;
}

void limitFileSize(rlim_t bytes) {
    IgnoreFileSizeSignal(); // as the program does at start
    const rlimit limit{bytes, bytes};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void unchanged(HostileTest&, Files&) {}

// A limit that the common file (128 bytes) fits under and the save (21724) does not.
constexpr rlim_t kLimitBetween = 4096;
// A limit that not even the common file fits under.
constexpr rlim_t kLimitBelow = 64;

// Money typed, then the run's first Apply under the limit: the safety copy of the save, made
// before anything is written, does not fit, so neither file is written. (The Apply's own writes
// under the limit are the fault tests'.)
void applyMoneyUnder(HostileTest& t, rlim_t limit) {
    t.openSlot(1);
    t.replaceText(1, QStringLiteral("999999"));
    limitFileSize(limit);
    const std::filesystem::path copies = t.programFolder() / std::string(kSafetyFolderName);
    t.expectError(q("자동백업 폴더에 안전 사본을 만들 수 없습니다\n\r") +
                  QString::fromStdString(FileOpenError(t.slotPath(1),
                                                       "Cannot copy " + t.slotPath(1).string() +
                                                           " into " + copies.string(),
                                                       FileProblem::SizeLimit)
                                             .what()) +
                  q("\n\r\n\r아무것도 저장하지 않았습니다"));
    t.apply();
}

// The common file comes first in an Apply and lands whole: the endings as read (1, 2 and 3 show
// as seen, unseen, unseen) and the complete catalogue; the save stays as it was.
QString changedOnDisk(const std::filesystem::path& save) {
    return q("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다\n\r") + pathText(save) +
           q("\n\r\n\r아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?");
}

const FaultCase kFaultCases[] = {
    {"HeaderTextsWithTheUnassignedPairA2E8",
     [](HostileTest& t) {
         t.prepareSlot(HostileTest::save()
                           .set(save::kHeaderText1, {4, 0xB0, 0xA1, 0xA2, 0xE8})
                           .set(save::kHeaderText2, {6, 0xB0, 0xA1, 0xA2, 0xE8, 0xB0, 0xA1}));
     },
     unchanged,
     [](HostileTest& t) {
         t.openSlot(1);
         EXPECT_EQ(named::statusBar(t.form(), 2)->panelText(2),
                   QString::fromStdString("가" + kFffd));
         EXPECT_EQ(named::statusBar(t.form(), 2)->panelText(3),
                   QString::fromStdString("가" + kFffd + "가"));
     }},
    {"SettingsLineOneEndingInA2E8",
     [](HostileTest& t) {
         WriteBytes(t.settingsPath(),
                    bytesOf("/old\xB0\xA1\xA2\xE8\r\n" + t.saveFolder().string() + "\r\n"));
         t.writeManual();
         t.writeSlot(1, HostileTest::save());
         t.writeCommonFile(CommonFileBytes());
     },
     [](HostileTest& t, Files& files) {
         files[std::string(kSettingsFileName)].bytes =
             bytesOf(t.programFolder().string() + "\r\n" + t.saveFolder().string() + "\r\n");
     },
     [](HostileTest& t) {
         t.openSlot(1); // line 2 still finds the slot
         EXPECT_EQ(t.form().settingsLines().at(0), t.programFolder().string());
     }},
    {"SettingsLineTwoEndingInA2E8",
     [](HostileTest& t) {
         WriteBytes(t.settingsPath(), bytesOf(t.programFolder().string() +
                                              "\r\n/saves\xB0\xA1\xA2\xE8\r\nx\xA2\xE8\r\n"));
     },
     unchanged, // every line keeps its bytes, also the pair the code page lacks
     [](HostileTest& t) {
         EXPECT_EQ(SettingsFolder(t.form().settingsLines(), 2), "/saves가\xA2\xE8");
         t.dialogs.expectMessage(Kind::Information, kNoSlotFile, Buttons::Ok, Answer::Ok);
         named::menuItem(t.form(), QStringLiteral("N11"))->trigger();
     }},
    {"SettingsFileIsAPipe",
     [](HostileTest& t) { ASSERT_EQ(mkfifo(t.settingsPath().c_str(), 0644), 0); }, unchanged,
     [](HostileTest& t) {
         // at the start, once: a settings file that could not be read is never written over,
         // so the close says nothing more and leaves the pipe
         t.expectError(OpenFailure(t.settingsPath(), FileProblem::NotRegular) +
                       q("\n\r\n\r설정 파일을 읽지 못했으므로 이번 실행에서는 이 파일을 "
                         "고쳐 쓰지 않습니다"));
         t.form();
         t.expectQuestion(kQuitQuestion, Buttons::YesCancel, Answer::Yes);
         t.form().close();
     }},
    {"FileSizeLimitBelowTheCommonFileDuringApply",
     [](HostileTest& t) { t.prepareSlot(HostileTest::save()); }, unchanged,
     [](HostileTest& t) { applyMoneyUnder(t, kLimitBelow); }},
    {"FileSizeLimitBelowTheSaveDuringApply",
     // The common file fits under the limit, the save does not: neither file is written.
     [](HostileTest& t) { t.prepareSlot(HostileTest::save()); }, unchanged,
     [](HostileTest& t) { applyMoneyUnder(t, kLimitBetween); }},
    {"SlotOneLockedAtAFreshStartThenADigitAndApply",
     [](HostileTest& t) { t.prepareSlot(HostileTest::save()); }, unchanged,
     [](HostileTest& t) {
         FileAccess game(t.slotPath(1)); // the game holds the save
         t.expectError(OpenFailure(t.slotPath(1), FileProblem::HeldByAnother));
         named::menuItem(t.form(), QStringLiteral("N11"))->trigger();
         EXPECT_FALSE(named::check(t.form(), 2)->isEnabled()); // the endings were never read
         t.type(21, QStringLiteral("5"));
         t.expectError(kEmptyFieldError);
         t.apply();
     }},
    {"SaveCutShortBeforeApply", [](HostileTest& t) { t.prepareSlot(HostileTest::save()); },
     [](HostileTest& t, Files& files) { files[t.slotName()].bytes.resize(5350); },
     [](HostileTest& t) {
         t.openSlot(1);
         t.replaceText(1, QStringLiteral("123"));
         t.replaceText(21, QStringLiteral("99"));
         WriteBytes(t.slotPath(1), HostileTest::save().truncate(5350).bytes());
         t.dialogs.expectMessage(Kind::Warning, changedOnDisk(t.slotPath(1)), Buttons::YesNo,
                                 Answer::No);
         t.apply();
         EXPECT_TRUE(t.form().editsPending());
     }},
    {"SaveReplacedByTheGameBeforeApply", [](HostileTest& t) { t.prepareSlot(HostileTest::save()); },
     [](HostileTest& t, Files& files) {
         files[t.slotName()].bytes = HostileTest::save().money(777).bytes();
     },
     [](HostileTest& t) {
         t.openSlot(1);
         t.replaceText(1, QStringLiteral("123"));
         const std::filesystem::path saved = t.saveFolder() / "game.tmp";
         WriteBytes(saved, HostileTest::save().money(777).bytes());
         std::filesystem::rename(saved, t.slotPath(1));
         t.dialogs.expectMessage(Kind::Warning, changedOnDisk(t.slotPath(1)), Buttons::YesNo,
                                 Answer::No);
         t.apply();
         EXPECT_TRUE(t.form().editsPending());
     }},
    {"FailedApplyThenTheCloseQuery", [](HostileTest& t) { t.prepareSlot(HostileTest::save()); },
     unchanged,
     [](HostileTest& t) {
         applyMoneyUnder(t, kLimitBetween);
         // The edits are still pending, so closing asks about them, not just whether to quit.
         t.expectQuestion(kExitWithEditsQuestion, Buttons::YesNoCancel, Answer::Cancel);
         EXPECT_FALSE(t.form().close());
         EXPECT_EQ(t.text("Edit1"), QStringLiteral("999999"));
     }},
    {"WorkingFolderDeletedBeforeTheStart", [](HostileTest&) {}, unchanged,
     [](HostileTest& t) {
         const std::filesystem::path gone = t.programFolder() / "gone";
         std::filesystem::create_directory(gone);
         std::filesystem::current_path(gone);
         std::filesystem::remove(gone);
         t.expectError(q("에디터를 시작한 폴더를 찾을 수 없습니다\n\r") + pathText(gone) +
                       q(" (deleted)\n\r에디터를 종료합니다"));
         EXPECT_TRUE(t.form().programFolder().empty()); // which ends the program
         EXPECT_TRUE(t.form().settingsLines().empty());
     }},
};

TEST_P(HostileTest, ReportsTheFaultAndLeavesEveryFileAsItShould) {
    const FaultCase& c = GetParam();
    c.prepare(*this);
    Files expected = snapshot();
    c.expect(*this, expected);

    const int outcome = RunInChild([this, &c] {
        c.act(*this);
        dialogs.verifyDone();
        return HasFailure() ? 1 : 0;
    });
    if (outcome == -SIGALRM) {
        ADD_FAILURE() << "hung";
    } else if (outcome == kChildThrew) {
        ADD_FAILURE() << "ended by an exception";
    } else if (outcome < 0) {
        ADD_FAILURE() << "crashed by signal " << -outcome;
    } else {
        EXPECT_EQ(outcome, 0) << "the child's checks failed (see above)";
    }
    EXPECT_EQ(Differences(snapshot(), expected), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velk::test
