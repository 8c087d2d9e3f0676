// What users meet when files fail under the editor: a save or common file locked by the game,
// read-only, deleted or cut short before Apply; a settings file that cannot be written at exit
// or holds garbage; an empty save; a folder with Korean letters and spaces; a file-size limit
// during a write; no file descriptors left. Each ends in a clear message naming the file, no
// crash or hang, and every byte on disk as it should be.
#include "editwindowtest.h"

#include "cp949.h"
#include "failuretexts.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "names.h"
#include "restrictions.h"
#include "savelayout.h"
#include "settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velk::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

QString pathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// What a failed Apply says about the file it could not open or write.
QString applyCannotOpen(const fs::path& path, FileProblem problem) {
    return ApplyFailure(OpenFailure(path, problem));
}

QString applyCannotWrite(const fs::path& path, FileProblem problem) {
    return ApplyFailure(WriteFailure(path, problem));
}

const QString kNoSlotFile = QStringLiteral("현재 설정된 폴더에서 해당 파일을 찾을 수 없습니다\n\r"
                                           "'파일->열기'로 세이브 데이터를 불러오세요");
const QString kQuitQuestion = QStringLiteral("종료하시겠습니까?");

// Waits for a child process for at most a minute; a child still running then has hung and is
// killed. Gives the wait status.
int waitForChild(pid_t child) {
    int status = 0;
    for (auto waited = 0ms; waited < 60s; waited += 10ms) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the child process hung and was killed";
    return status;
}

// Another program (the game) holding a file, as its own process: open for writing and locked
// until the holder is released.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) {
            throw std::runtime_error("no pipe for the lock holder");
        }
        child_ = fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const int fd = ::open(file.c_str(), O_RDWR);
            const char locked = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &locked, 1);
            char none;
            (void)!read(release_[0], &none, 1); // until the parent closes its end
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char locked = 'n';
        (void)!read(ready[0], &locked, 1);
        ::close(ready[0]);
        EXPECT_EQ(locked, 'y') << "the holder could not lock " << file;
    }
    ~LockHolder() {
        ::close(release_[1]);
        waitForChild(child_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
};

// Takes every file descriptor the process may still open, until released. The limit is lowered
// for the while, so that taking them all is quick.
class DescriptorsTaken {
public:
    DescriptorsTaken() {
        getrlimit(RLIMIT_NOFILE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = std::min<rlim_t>(before_.rlim_cur, 1024);
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd = dup(STDERR_FILENO); fd >= 0; fd = dup(STDERR_FILENO)) {
            taken_.push_back(fd);
        }
    }
    ~DescriptorsTaken() {
        for (int fd : taken_) {
            ::close(fd);
        }
        setrlimit(RLIMIT_NOFILE, &before_);
    }
    DescriptorsTaken(const DescriptorsTaken&) = delete;
    DescriptorsTaken& operator=(const DescriptorsTaken&) = delete;

private:
    rlimit before_{};
    std::vector<int> taken_;
};

// Runs `step` in a child process under a file-size limit of `limitBytes`, which no write of the
// editor's files fits into, set up as the program sets itself up at start. The child reports its
// own test failures through its exit code; it must neither be ended by a signal nor hang.
void runUnderFileSizeLimit(rlim_t limitBytes, const std::function<void()>& step) {
    const pid_t child = fork();
    if (child == 0) {
        IgnoreFileSizeSignal();
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        step();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    const int status = waitForChild(child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the child was ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (its output is above)";
}

std::set<fs::path> entriesOf(const fs::path& folder) {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename());
    }
    return names;
}

fs::perms permissionsOf(const fs::path& file) {
    return fs::status(file).permissions();
}

class FaultTest : public EditWindowTest {
public:
    // The prompts of an Apply that fails on `file`: it cannot be opened, or it changed on disk
    // since the load (the warning names it; No keeps the edits on screen).
    template <FileProblem problem> static void cannotOpenIt(FaultTest& test, const fs::path& file) {
        test.expectError(applyCannotOpen(file, problem));
    }
    static void changedOnDisk(FaultTest& test, const fs::path& file) {
        const QString what =
            file.filename() == "SVCMN.E5S"
                ? QStringLiteral("보물도감 파일이 에디터가 불러온 뒤에 바뀌었습니다")
                : QStringLiteral("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다");
        test.dialogs.expectMessage(
            Kind::Warning,
            QStringLiteral("%1\n\r%2\n\r\n\r"
                           "아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?")
                .arg(what, pathText(file)),
            Buttons::YesNo, Answer::No);
    }

protected:
    // Slot 1 open with the money edited and nothing written yet. The run's first Apply, which
    // writes every byte back as it was, has kept the safety copies already, so that the faults
    // below meet the Apply's own writes.
    void openAndEdit() {
        openSave(stableSave(), steadyCommon());
        form().apply();
        dialogs.verifyDone();
        saveBefore = saveBytes();
        commonBefore = ReadBytes(commonPath());
        replaceText(1, QStringLiteral("123"));
    }

    // The edit is still on screen and still waits for Apply, so that closing asks about it.
    void expectEditKept() {
        EXPECT_EQ(text("Edit1"), QStringLiteral("123"));
        EXPECT_TRUE(isRed(1));
        EXPECT_TRUE(form().editsPending());
        EXPECT_TRUE(named::toolButton(form(), 4)->isEnabled());
    }

    // Apply worked: the money is on disk and nothing else of the save changed.
    void expectMoneyWritten() {
        const Bytes after = saveBytes();
        EXPECT_EQ(DifferingOffsets(saveBefore, after),
                  (std::vector<std::size_t>{save::kMoney, save::kMoney + 1, save::kMoney + 2}));
        EXPECT_EQ(after.at(save::kMoney), 123);
        EXPECT_FALSE(form().editsPending());
    }

    fs::path settingsPath() const { return programFolder() / std::string(kSettingsFileName); }

    Bytes saveBefore;
    Bytes commonBefore;
};

// ---- Apply against files that changed under the editor ----

// What the game or the user did to a file between the load and Apply, and the message that
// Apply then gives (for the file that failed).
struct ApplyFault {
    const char* name;
    bool onTheSave; // else the common file
    void (*fault)(const fs::path& file, std::unique_ptr<LockHolder>& holder);
    void (*expect)(FaultTest& test, const fs::path& file);
};

void PrintTo(const ApplyFault& c, std::ostream* out) {
    *out << c.name;
}

const ApplyFault kApplyFaults[] = {
    {"SaveLockedByAnotherProcess", true,
     [](const fs::path& file, std::unique_ptr<LockHolder>& holder) {
         holder = std::make_unique<LockHolder>(file);
     },
     FaultTest::cannotOpenIt<FileProblem::HeldByAnother>},
    {"SaveReadOnly", true,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) {
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
     },
     FaultTest::cannotOpenIt<FileProblem::ReadOnly>},
    {"SaveDeleted", true,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) { fs::remove(file); },
     FaultTest::cannotOpenIt<FileProblem::Missing>},
    {"SaveCutShort", true,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) { fs::resize_file(file, 1000); },
     FaultTest::changedOnDisk},
    {"SaveEmptied", true,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) { fs::resize_file(file, 0); },
     FaultTest::changedOnDisk},
    {"SaveRewrittenByTheGame", true,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) {
         Bytes bytes = ReadBytes(file);
         bytes.at(save::kMoney + 2) ^= 0x40;
         WriteBytes(file, bytes);
     },
     FaultTest::changedOnDisk},
    {"CommonFileLockedByAnotherProcess", false,
     [](const fs::path& file, std::unique_ptr<LockHolder>& holder) {
         holder = std::make_unique<LockHolder>(file);
     },
     FaultTest::cannotOpenIt<FileProblem::HeldByAnother>},
    {"CommonFileReadOnly", false,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) {
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
     },
     FaultTest::cannotOpenIt<FileProblem::ReadOnly>},
    {"CommonFileDeleted", false,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) { fs::remove(file); },
     FaultTest::cannotOpenIt<FileProblem::Missing>},
    // The game recorded an ending after the load: its byte is never written back over.
    {"CommonFileRewrittenByTheGame", false,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) {
         Bytes bytes = ReadBytes(file);
         bytes.at(1) = 1;
         WriteBytes(file, bytes);
     },
     FaultTest::changedOnDisk},
    {"CommonFileCutShort", false,
     [](const fs::path& file, std::unique_ptr<LockHolder>&) { fs::resize_file(file, 10); },
     FaultTest::changedOnDisk},
};

class ApplyFaults : public FaultTest, public ::testing::WithParamInterface<ApplyFault> {};

// Nothing is written to either file: what the fault left stays (a deleted file is not made
// again, a cut one keeps what it holds, permissions stay), the message names the file that
// failed, and the edit waits on screen. Once the file is back as it was, Apply writes it.
TEST_P(ApplyFaults, NameTheFileWriteNothingAndKeepTheEdit) {
    const ApplyFault& c = GetParam();
    openAndEdit();
    const fs::path failing = c.onTheSave ? slotPath(1) : commonPath();
    const Bytes& original = c.onTheSave ? saveBefore : commonBefore;
    std::unique_ptr<LockHolder> holder;
    c.fault(failing, holder);
    const bool deleted = !fs::exists(failing);
    const Bytes faulted = deleted ? Bytes{} : ReadBytes(failing);
    const fs::perms permissions = deleted ? fs::perms::none : permissionsOf(failing);
    c.expect(*this, failing);
    apply();
    dialogs.verifyDone();
    holder.reset();

    EXPECT_EQ(fs::exists(failing), !deleted) << "a deleted file is not made again";
    if (!deleted) {
        EXPECT_EQ(ReadBytes(failing), faulted);
        EXPECT_EQ(permissionsOf(failing), permissions);
    }
    const fs::path other = c.onTheSave ? commonPath() : slotPath(1);
    EXPECT_EQ(ReadBytes(other), c.onTheSave ? commonBefore : saveBefore);
    std::set<fs::path> entries{"SV00D.E5S", "SVCMN.E5S"};
    if (deleted) {
        entries.erase(failing.filename());
    }
    EXPECT_EQ(entriesOf(saveFolder()), entries) << "nothing is left beside the files";
    expectEditKept();

    WriteBytes(failing, original);
    fs::permissions(failing, fs::perms::owner_read | fs::perms::owner_write);
    apply();
    expectMoneyWritten();
}

INSTANTIATE_TEST_SUITE_P(Faults, ApplyFaults, ::testing::ValuesIn(kApplyFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// No descriptor left for the save, which Apply looks at first: its error, nothing written, the
// edit kept; with descriptors back, Apply writes.
TEST_F(FaultTest, NoFileDescriptorsLeftAtApply) {
#ifdef VELK_SANITIZED
    GTEST_SKIP() << "the sanitizers' own checks need descriptors of their own";
#endif
    openAndEdit();
    expectError(applyCannotOpen(slotPath(1), FileProblem::Unknown));
    {
        const DescriptorsTaken taken;
        apply();
    }
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(), saveBefore);
    EXPECT_EQ(ReadBytes(commonPath()), commonBefore);
    expectEditKept();
    apply();
    expectMoneyWritten();
}

// ---- a file-size limit during every write ----

// The save's write cannot land under the limit: the old save stays whole, the error names it and
// the editor goes on (the limit's signal does not end it).
TEST_F(FaultTest, FileSizeLimitDuringApplyLeavesTheSaveWhole) {
    openAndEdit();
    runUnderFileSizeLimit(1000, [this] {
        expectError(applyCannotWrite(slotPath(1), FileProblem::SizeLimit));
        apply();
        dialogs.verifyDone();
        expectEditKept();
    });
    EXPECT_EQ(saveBytes(), saveBefore);
    EXPECT_EQ(ReadBytes(commonPath()), commonBefore);
}

// The commit record of the two files is written first: under a limit below it and below the
// common file's catalogue both files stay whole.
TEST_F(FaultTest, FileSizeLimitDuringTheCommonFileWriteLeavesBothWhole) {
    openAndEdit();
    named::radio(form(), 7)->click(); // complete the catalogue: bytes 24-89
    runUnderFileSizeLimit(20, [this] {
        expectError(applyCannotWrite(programFolder() / (".velk-commit-" + std::to_string(getpid())),
                                     FileProblem::SizeLimit));
        apply();
        dialogs.verifyDone();
    });
    EXPECT_EQ(ReadBytes(commonPath()), commonBefore);
    EXPECT_EQ(saveBytes(), saveBefore);
}

// The settings file written at exit under the limit: the window still closes, with the error.
TEST_F(FaultTest, FileSizeLimitDuringTheSettingsWriteAtExit) {
    rememberSaveFolder();
    form();
    const Bytes settings = ReadBytes(settingsPath());
    runUnderFileSizeLimit(10, [this] {
        expectQuestion(kQuitQuestion, Buttons::YesCancel, Answer::Yes);
        expectError(WriteFailure(settingsPath(), FileProblem::SizeLimit));
        EXPECT_TRUE(form().close());
        dialogs.verifyDone();
    });
    EXPECT_EQ(ReadBytes(settingsPath()), settings);
}

// ---- the settings file ----

// A settings file that cannot be written at exit: the error names it and the window closes all
// the same; nothing is left behind in the program folder.
struct UnwritableSettings {
    const char* name;
    void (*restrict)(const fs::path& programFolder, const fs::path& settings,
                     std::unique_ptr<ReadOnlyFolder>& readOnly);
    QString (*message)(const fs::path& settings);
};

void PrintTo(const UnwritableSettings& c, std::ostream* out) {
    *out << c.name;
}

const UnwritableSettings kUnwritableSettings[] = {
    {"FolderUnderItsName",
     [](const fs::path&, const fs::path& settings, std::unique_ptr<ReadOnlyFolder>&) {
         fs::remove(settings);
         fs::create_directory(settings);
     },
     [](const fs::path& settings) { return WriteFailure(settings, FileProblem::NotRegular); }},
    {"ReadOnlyProgramFolder",
     [](const fs::path& programFolder, const fs::path& settings,
        std::unique_ptr<ReadOnlyFolder>& readOnly) {
         fs::permissions(settings,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         readOnly = std::make_unique<ReadOnlyFolder>(programFolder);
     },
     [](const fs::path& settings) { return WriteFailure(settings, FileProblem::ReadOnly); }},
};

class SettingsAtExit : public FaultTest,
                       public ::testing::WithParamInterface<UnwritableSettings> {};

TEST_P(SettingsAtExit, UnwritableStillCloses) {
    form();
    const Bytes before = fs::is_regular_file(settingsPath()) ? ReadBytes(settingsPath()) : Bytes{};
    const std::set<fs::path> entriesBefore = entriesOf(programFolder());
    std::unique_ptr<ReadOnlyFolder> readOnly;
    GetParam().restrict(programFolder(), settingsPath(), readOnly);
    const bool folder = fs::is_directory(settingsPath());
    expectQuestion(kQuitQuestion, Buttons::YesCancel, Answer::Yes);
    expectError(GetParam().message(settingsPath()));
    EXPECT_TRUE(form().close());
    dialogs.verifyDone();
    readOnly.reset();
    if (folder) {
        EXPECT_TRUE(fs::is_directory(settingsPath()));
    } else {
        EXPECT_EQ(ReadBytes(settingsPath()), before);
    }
    EXPECT_EQ(entriesOf(programFolder()), entriesBefore) << "nothing is left behind";
}

INSTANTIATE_TEST_SUITE_P(Restrictions, SettingsAtExit, ::testing::ValuesIn(kUnwritableSettings),
                         [](const auto& info) { return std::string(info.param.name); });

struct SettingsContent {
    const char* name;
    std::string secondLine; // the save folder as the file holds it
    std::string rest;       // further lines, kept as they are
};

void PrintTo(const SettingsContent& c, std::ostream* out) {
    *out << c.name;
}

const SettingsContent kSettingsContents[] = {
    {"Garbage", std::string("\x01\x02\0\x7F\xFF\xFE \t", 8), std::string("\0\0\xFF\r\n", 5)},
    {"OverLongLines", std::string(70000, 'a'), std::string(200000, 'b') + "\r\n"},
    {"NotCodePage949", "/saves/\xA2\xE8\x80\xFF", "\x81\x20\xC9\xA1\xFE\xFF\r\n"},
    {"HalvesOfCharacters", std::string(5001, '\xB0'), "\xB0\r\n"},
};

class SettingsContents : public FaultTest, public ::testing::WithParamInterface<SettingsContent> {};

// Start-up takes its own folder as line 1 and carries the rest along; the folder of line 2 does
// not exist, so a slot open says so and changes nothing.
TEST_P(SettingsContents, StartAndSlotOpenGoOn) {
    const SettingsContent& c = GetParam();
    const std::string content = "/elsewhere\r\n" + c.secondLine + "\r\n" + c.rest;
    WriteBytes(settingsPath(), Bytes(content.begin(), content.end()));
    form();
    const Bytes written = ReadBytes(settingsPath());
    const std::string firstLine = programFolder().string() + "\r\n";
    ASSERT_GE(written.size(), firstLine.size());
    EXPECT_EQ(std::string(written.begin(), written.begin() + firstLine.size()), firstLine);
    const std::string tail = c.rest;
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(std::string(written.end() - static_cast<long>(tail.size()), written.end()), tail);

    dialogs.expectMessage(Kind::Information, kNoSlotFile, Buttons::Ok, Answer::Ok);
    named::menuItem(form(), QStringLiteral("N11"))->trigger();
    dialogs.verifyDone();
    EXPECT_TRUE(form().currentSavePath().isEmpty());
    EXPECT_EQ(ReadBytes(settingsPath()), written);
}

INSTANTIATE_TEST_SUITE_P(Contents, SettingsContents, ::testing::ValuesIn(kSettingsContents),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file of a tebibyte (sparse: it takes no room) is refused at the start as too large,
// naming it, instead of ending the editor. It is said once, and the file is left as it is for
// the whole run: an open that finds a new save folder and the exit write nothing over it.
TEST_F(FaultTest, ATebibyteSettingsFileIsRefusedAtTheStartAndNeverWrittenOver) {
    WriteBytes(settingsPath(), {});
    std::error_code sparse;
    fs::resize_file(settingsPath(), std::uintmax_t{1} << 40, sparse);
    if (sparse) {
        GTEST_SKIP() << "no sparse file of a tebibyte here";
    }
    expectError(
        OpenFailure(settingsPath(), FileProblem::TooLarge) +
        q("\n\r\n\r설정 파일을 읽지 못했으므로 이번 실행에서는 이 파일을 고쳐 쓰지 않습니다"));
    form();
    dialogs.verifyDone();
    EXPECT_TRUE(named::menuItem(form(), QStringLiteral("O1"))->isEnabled());
    writeManual();
    writeCommonFile(steadyCommon());
    writeSlot(1, plainSave());
    dialogs.expectOpenFile(pathText(slotPath(1)));
    expectOpenPrompts(q("1번 세이브 파일을 에디팅합니다"), false);
    named::menuItem(form(), q("O1"))->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(form().currentSavePath(), pathText(slotPath(1)));
    expectQuestion(kQuitQuestion, Buttons::YesCancel, Answer::Yes);
    EXPECT_TRUE(form().close());
    dialogs.verifyDone();
    EXPECT_EQ(fs::file_size(settingsPath()), std::uintmax_t{1} << 40);
    fs::remove(settingsPath());
}

// ---- saves of unusual shape and place ----

// An empty save opens with every field empty, and Apply refuses it without writing a byte.
TEST_F(FaultTest, EmptySaveOpensAndIsNeverWritten) {
    rememberSaveFolder();
    writeManual();
    writeCommonFile(steadyCommon());
    WriteBytes(slotPath(1), {});
    openSlot(1);
    dialogs.verifyDone();
    EXPECT_TRUE(text("Edit1").isEmpty());
    EXPECT_TRUE(text("Edit21").isEmpty());
    type(1, QStringLiteral("5"));
    expectError(kEmptyFieldError);
    apply();
    dialogs.verifyDone();
    EXPECT_TRUE(ReadBytes(slotPath(1)).empty());
    EXPECT_EQ(ReadBytes(commonPath()), steadyCommon());
}

// A save folder with Korean letters and spaces: the settings file holds it in code page 949,
// Apply writes there, and an error names the path as it is.
TEST_F(FaultTest, KoreanFolderWithSpaces) {
    const fs::path folder = programFolder() / "보르담 세이브 폴더 (2)";
    fs::create_directories(folder);
    SettingsLines lines;
    SetSettingsFolder(lines, 1, programFolder().string());
    SetSettingsFolder(lines, 2, folder.string());
    WriteSettingsFile(settingsPath(), lines);
    writeManual();
    stableSave().writeTo(folder / "SV00D.E5S");
    WriteBytes(folder / "SVCMN.E5S", steadyCommon());
    dialogs.expectMessage(Kind::Information, QStringLiteral("1번 세이브 파일을 에디팅합니다"),
                          Buttons::Ok, Answer::Ok);
    named::menuItem(form(), QStringLiteral("N11"))->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(form().currentSavePath(), pathText(folder / "SV00D.E5S"));
    const std::string line = "\r\n" + Utf8ToCp949(folder.string()) + "\r\n";
    const Bytes settings(line.begin(), line.end()); // compared as bytes, not as signed chars
    const Bytes written = ReadBytes(settingsPath());
    EXPECT_NE(std::search(written.begin(), written.end(), settings.begin(), settings.end()),
              written.end());

    saveBefore = ReadBytes(folder / "SV00D.E5S");
    replaceText(1, QStringLiteral("123"));
    {
        const LockHolder game(folder / "SV00D.E5S");
        expectError(applyCannotOpen(folder / "SV00D.E5S", FileProblem::HeldByAnother));
        apply();
        dialogs.verifyDone();
    }
    EXPECT_EQ(ReadBytes(folder / "SV00D.E5S"), saveBefore);
    apply();
    EXPECT_EQ(ReadBytes(folder / "SV00D.E5S").at(save::kMoney), 123);
}

} // namespace
} // namespace velk::test
