// The one writer and the one reader, once, on every kind of target they meet: a regular file, a
// missing one, a pipe, a symbolic link, a folder, a read-only file, an immutable one, a full
// disk, a file-size limit, a failed rename or flush; and the editor's own leftovers beside it.
#include "childprocess.h"
#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "restrictions.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::EntryNames;
using test::ReadBytes;
using test::WriteBytes;

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew(5000, 'n');

// A folder that holds at most a few kilobytes, for a full disk; nothing when this machine does
// not let the test mount one.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directory(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=4k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount(at_.c_str());
        }
    }
    bool mounted() const { return mounted_; }

private:
    fs::path at_;
    bool mounted_ = false;
};

bool MakeImmutable(const fs::path& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    const bool done =
        fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
        ioctl(fd, FS_IOC_SETFLAGS,
              &(flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL)) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return done;
}

struct Target {
    const char* name;
    // Prepares `file` in `folder`; false when this machine cannot make such a target.
    std::function<bool(const fs::path& folder, const fs::path& file)> make;
    FileProblem writeProblem; // Unknown: the write succeeds
    FileProblem readProblem;  // after the failed or done write; Unknown: it reads
    // A failure the write meets on the way, for as long as the write runs.
    std::function<std::unique_ptr<test::InjectedFailure>()> inject = {};
    bool underSizeLimit = false;
};

void PrintTo(const Target& t, std::ostream* out) {
    *out << t.name;
}

const Target kTargets[] = {
    {"RegularFile",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         return true;
     },
     FileProblem::Unknown, FileProblem::Unknown},
    {"MissingFile", [](const fs::path&, const fs::path&) { return true; }, FileProblem::Unknown,
     FileProblem::Unknown},
    {"Pipe", [](const fs::path&, const fs::path& file) { return mkfifo(file.c_str(), 0644) == 0; },
     FileProblem::NotRegular, FileProblem::NotRegular},
    {"Folder", [](const fs::path&, const fs::path& file) { return fs::create_directory(file); },
     FileProblem::NotRegular, FileProblem::NotRegular},
    {"ReadOnlyFile",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
         return true;
     },
     FileProblem::ReadOnly, FileProblem::Unknown},
    {"ImmutableFile",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         return MakeImmutable(file, true);
     },
     FileProblem::NoPermission, FileProblem::Unknown},
    {"FullDisk", nullptr, FileProblem::NoSpace, FileProblem::Missing},
    // Where no small disk can be mounted, the disk fills at the first write.
    {"FullDiskInjected",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         return true;
     },
     FileProblem::NoSpace, FileProblem::Unknown,
     [] { return std::make_unique<test::InjectedFailure>(test::Call::Write, 1, ENOSPC); }},
    {"FileSizeLimit",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         return true;
     },
     FileProblem::SizeLimit,
     FileProblem::Unknown,
     {},
     true},
    {"FailedRename",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         return true;
     },
     FileProblem::Unknown, FileProblem::Unknown,
     [] { return std::make_unique<test::InjectedFailure>(test::Call::Rename, 1); }},
    {"FailedFlush",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, kOld);
         return true;
     },
     FileProblem::Unknown, FileProblem::Unknown,
     [] { return std::make_unique<test::InjectedFailure>(test::Call::Fsync, 1); }},
};

class FileStore : public ::testing::TestWithParam<Target> {
protected:
    test::TempFolder folder;
};

// The write lands whole or not at all; a failure names the file and says why; the old target is
// as it was; nothing of the writer's is left; and the reader refuses what is no regular file,
// without waiting on a pipe.
TEST_P(FileStore, WritesWholeOrNotAtAllAndReadsOnlyRegularFiles) {
    const Target& t = GetParam();
    fs::path place = folder.path();
    std::unique_ptr<SmallDisk> disk;
    if (t.make == nullptr) { // the full disk
        disk = std::make_unique<SmallDisk>(folder / "disk");
        if (!disk->mounted()) {
            GTEST_SKIP() << "no small disk can be mounted here";
        }
        place = folder / "disk";
    }
    const fs::path file = place / "SETTINGS.INI";
    if (t.make != nullptr && !t.make(place, file)) {
        GTEST_SKIP() << t.name << " cannot be made here";
    }
    const bool failing = t.writeProblem != FileProblem::Unknown || t.inject || t.underSizeLimit;
    const std::vector<std::string> before = EntryNames(place);
    const bool hadOld = fs::is_regular_file(fs::symlink_status(file));
    const int outcome = test::RunInChild(
        [&] {
            std::unique_ptr<test::InjectedFailure> injected = t.inject ? t.inject() : nullptr;
            std::unique_ptr<test::FileSizeLimit> limit =
                t.underSizeLimit ? std::make_unique<test::FileSizeLimit>(100) : nullptr;
            IgnoreFileSizeSignal();
            try {
                WriteWholeFile(file, kNew);
                return failing ? 1 : 0;
            } catch (const FileWriteError& e) {
                return e.path() == file && e.problem() == t.writeProblem ? 0 : 2;
            }
        },
        5);
    EXPECT_EQ(outcome, 0) << (outcome == -SIGALRM ? "hung" : "wrong outcome");
    if (failing) {
        EXPECT_EQ(EntryNames(place), before) << "nothing of ours is left";
        if (hadOld) {
            EXPECT_EQ(ReadBytes(file), kOld);
        }
    } else {
        EXPECT_EQ(ReadBytes(file), kNew);
    }

    const int read = test::RunInChild(
        [&] {
            try {
                const Bytes bytes = ReadFileBytes(file, 1 << 20);
                return t.readProblem == FileProblem::Unknown ? 0 : 1;
            } catch (const FileOpenError& e) {
                return e.problem() == t.readProblem ? 0 : 2;
            }
        },
        5);
    EXPECT_EQ(read, 0) << (read == -SIGALRM ? "the read hung" : "wrong read outcome");
    if (std::string_view(t.name) == "ImmutableFile") {
        MakeImmutable(file, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FileStore, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// A link the caller follows has the file it names replaced, and stays a link; a link the editor
// replaces (its own files) becomes the new file, and the file it named keeps its bytes.
TEST(FileStoreLinks, AreFollowedOrReplacedNeverWrittenThrough) {
    test::TempFolder folder;
    const fs::path named = folder / "NAMED.TXT";
    const fs::path link = folder / "LINK.TXT";
    WriteBytes(named, kOld);
    fs::create_symlink(named, link);
    WriteWholeFile(link, kNew, Links::Follow);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(named), kNew);

    WriteBytes(named, kOld);
    WriteWholeFile(link, kNew, Links::Replace);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(link), kNew);
    EXPECT_EQ(ReadBytes(named), kOld);
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"LINK.TXT", "NAMED.TXT"}));
}

// A new file gets the usual permissions; a replaced one keeps its own.
TEST(FileStorePermissions, OfANewFileAreTheUsualAndOfAReplacedOneKept) {
    test::TempFolder folder;
    const fs::path file = folder / "A.TXT";
    const mode_t mask = umask(027);
    WriteWholeFile(file, kOld);
    umask(mask);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    WriteWholeFile(file, kNew);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A file over its reader's cap is refused as too large without being read (a sparse 1 TiB
// file takes no time); one at the cap is read whole.
TEST(FileReader, RefusesAFileOverItsCapNamingIt) {
    test::TempFolder folder;
    const fs::path file = folder / "VELKDIR.INI";
    WriteBytes(file, {});
    std::error_code sparse;
    fs::resize_file(file, std::uintmax_t{1} << 40, sparse);
    if (sparse) {
        fs::resize_file(file, kSettingsFileCap + 1);
    }
    try {
        ReadFileBytes(file, kSettingsFileCap);
        FAIL() << "read a file over its cap";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + file.string() + "\n\r" +
                                ProblemText(FileProblem::TooLarge));
    }
    EXPECT_THROW(FileAccess access(file), FileOpenError);
    fs::resize_file(file, kSettingsFileCap);
    EXPECT_EQ(ReadFileBytes(file, kSettingsFileCap).size(), kSettingsFileCap);
}

// A process id that no running process has: a child that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// The next write in a folder removes the temporary files that writes of processes which ended
// left there, of any file, and no other name: not one of a process still running (this one
// included), not one the user named alike, not one an earlier version might have left.
TEST(FileStoreLeftovers, TheNextWriteRemovesOnlyTheEditorsOwnLeftoversOfEndedProcesses) {
    test::TempFolder folder;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    const std::vector<std::string> leftovers = {
        ".SV00D.E5S.velk-" + dead + "-3.tmp", ".SV01D.E5S.velk-" + dead + "-1.tmp",
        ".SV00D.E5S.20261217-101500.velk-" + dead + "-2.tmp", // a safety copy's
    };
    const std::vector<std::string> kept = {
        ".SV00D.E5S.velk-" + alive + "-1.tmp",
        ".SV00D.E5S.velk-" + own + "-999.tmp",
        ".SV00D.E5S.velk-x-1.tmp",
        ".SV00D.E5S." + dead + ".1.new",
        ".SV00D.E5S." + dead + "-0.part",
        ".SV00D.E5S.backup",
        ".velk-" + dead + "-1.tmp",
        "SV00D.E5S.velk-" + dead + "-1.tmp",
        "SV00D.E5S.bak",
        "SV01D.E5S",
    };
    for (const std::string& name : leftovers) {
        WriteBytes(folder / name, kOld);
    }
    for (const std::string& name : kept) {
        WriteBytes(folder / name, kOld);
    }
    WriteBytes(folder / "SV00D.E5S", kOld);
    WriteWholeFile(folder / "SV00D.E5S", kNew);
    std::vector<std::string> expected = kept;
    expected.push_back("SV00D.E5S");
    std::ranges::sort(expected);
    EXPECT_EQ(EntryNames(folder.path()), expected);

    // Names beside the manual that only look random are the user's.
    test::TempFolder program;
    const std::vector<std::string> users = {".VELK.MNU.Ab3xYz", ".VELK.MNU.Backup",
                                            ".VELK.MNU.bak001", ".VELK.MNU.old123",
                                            ".VELK.MNU.v2Copy"};
    for (const std::string& name : users) {
        WriteBytes(program / name, kOld);
    }
    WriteWholeFile(program / "VELK.MNU", kNew);
    expected = users;
    expected.push_back("VELK.MNU");
    std::ranges::sort(expected);
    EXPECT_EQ(EntryNames(program.path()), expected);
}

// The folder's names are listed once and then kept from its change notices: a leftover that
// appears after the first write, among many other files, goes at the next one.
TEST(FileStoreLeftovers, ALeftoverThatAppearsLaterGoesAtTheNextWrite) {
    test::TempFolder folder;
    for (int i = 0; i < 300; ++i) {
        WriteBytes(folder / ("FILE" + std::to_string(i) + ".DAT"), {});
    }
    const std::string dead = std::to_string(EndedProcess());
    const std::string gone = ".SV01D.E5S.velk-" + dead + "-1.tmp";
    WriteBytes(folder / gone, kOld);
    WriteWholeFile(folder / "SV00D.E5S", kOld);
    EXPECT_FALSE(fs::exists(folder / gone));
    const std::string later = ".SV00D.E5S.velk-" + dead + "-2.tmp";
    WriteBytes(folder / later, kOld);
    WriteWholeFile(folder / "SV00D.E5S", kNew);
    EXPECT_FALSE(fs::exists(folder / later));
    EXPECT_EQ(EntryNames(folder.path()).size(), 301U);
    EXPECT_EQ(ReadBytes(folder / "SV00D.E5S"), kNew);
}

// A folder in progress takes its name only whole, never over a name already taken, and what
// was left of one whose process ended is removed when the next is made.
TEST(FolderInProgressTest, TakesItsNameOnlyWholeAndItsLeftoversGo) {
    test::TempFolder folder;
    const std::string dead = std::to_string(EndedProcess());
    fs::create_directory(folder / (".velk-folder-" + dead + "-1"));
    WriteBytes(folder / (".velk-folder-" + dead + "-1") / "SV00D.E5S", kOld);
    fs::create_directory(folder / "1");
    {
        FolderInProgress made(folder.path());
        WriteWholeFile(made.path() / "A", kNew);
        EXPECT_FALSE(made.putInPlaceAs("1")); // an empty folder 1 is not replaced
        EXPECT_TRUE(made.putInPlaceAs("2"));
    }
    {
        FolderInProgress abandoned(folder.path());
        WriteWholeFile(abandoned.path() / "A", kNew);
    }
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(EntryNames(folder / "2"), std::vector<std::string>{"A"});
}

} // namespace
} // namespace velk
