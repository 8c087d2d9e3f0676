/*
 * Tests FileAccess, which opens a save either exclusively or shared and exposes its bytes,
 * together with FileBytes for bounds-checked reads and ReadFileBytes for reads with a size
 * argument. Before each test the fixture writes the bytes of SaveBuilder(64) into a fresh
 * temporary folder. ExpectOpenFails checks that a refused open throws FileOpenError carrying both
 * the path and the reason text. The cases cover missing paths, folders, permission bits, locks
 * held by this process or another, an empty file, and pipes or devices. Pipes and devices are
 * opened in a child process with a time limit, so an open that blocks cannot hang the suite.
 */
#include "childprocess.h"
#include "errors.h"
#include "fileaccess.h"
#include "fixture.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velk {
namespace {

using test::Bytes;
using test::EntryNames;
using test::ReadBytes;
using test::WriteBytes;

class FileAccessTest : public ::testing::Test {
protected:
    // Runs after the members are built, so each test starts from a file holding exactly
    // `original`, whatever an earlier test did to permissions or contents.
    void SetUp() override { WriteBytes(file, original); }

    test::TempFolder folder;
    std::filesystem::path file = folder / "SV00D.E5S";
    Bytes original = test::SaveBuilder(64).bytes();
};

// If the open succeeds, FAIL() returns from this helper only, and the FileAccess is destroyed on
// the way out. The caught error must give back the path unchanged and the full message: the open
// line, "\n\r", then the reason text.
void ExpectOpenFails(const std::filesystem::path& path, Sharing sharing, FileProblem problem) {
    try {
        FileAccess access(path, sharing);
        FAIL() << "opened " << path;
    } catch (const FileOpenError& error) {
        EXPECT_EQ(error.what(),
                  "Cannot open file " + path.string() + "\n\r" + ProblemText(problem));
        EXPECT_EQ(error.path(), path);
    }
}

TEST_F(FileAccessTest, ReadsEveryByteAndNothingPastTheEnd) {
    FileAccess access(file);
    EXPECT_EQ(access.bytes(), original);
    const FileBytes bytes(access.bytes());
    // The last index yields the last byte; one index further gives an empty optional instead of
    // throwing or reading past the end.
    EXPECT_EQ(bytes.read(original.size() - 1), original.back());
    EXPECT_FALSE(bytes.read(original.size()).has_value());
}

TEST_F(FileAccessTest, MissingFileAndFolderCannotBeOpened) {
    ExpectOpenFails(folder / "SV01D.E5S", Sharing::Exclusive, FileProblem::Missing);
    ExpectOpenFails(folder / "SV01D.E5S", Sharing::Shared, FileProblem::Missing);
    // The folder exists, so it is refused as NotRegular rather than Missing, in both sharing
    // modes.
    ExpectOpenFails(folder.path(), Sharing::Exclusive, FileProblem::NotRegular);
    ExpectOpenFails(folder.path(), Sharing::Shared, FileProblem::NotRegular);
}

// Also as the super-user, whom the permission bits alone would let through.
TEST_F(FileAccessTest, ReadOnlyFileCannotBeOpened) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    ExpectOpenFails(file, Sharing::Exclusive, FileProblem::ReadOnly);
    ExpectOpenFails(file, Sharing::Shared, FileProblem::ReadOnly);
}

// A file the user may not read says so, not that it is read-only, whether it could be written
// or not, and whether it is opened for editing or only read.
TEST_F(FileAccessTest, UnreadableFileSaysItCannotBeRead) {
    // Each pass sets the permissions afresh: the first leaves no bits at all, the second only
    // owner write. Both lack read, and ReadFileBytes must report Unreadable just as the exclusive
    // open does.
    for (const std::filesystem::perms perms :
         {std::filesystem::perms::none, std::filesystem::perms::owner_write}) {
        std::filesystem::permissions(file, perms);
        ExpectOpenFails(file, Sharing::Exclusive, FileProblem::Unreadable);
        try {
            ReadFileBytes(file, 1 << 20);
            ADD_FAILURE() << "read a file without read permission";
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.problem(), FileProblem::Unreadable);
        }
    }
}

TEST_F(FileAccessTest, ExclusiveOpenFailsWhileAnotherOpenerHoldsTheFile) {
    {
        // The holder keeps its exclusive open until the end of this block. A shared open still
        // succeeds beside it and reads the same bytes, so only exclusive opens exclude each other.
        FileAccess holder(file);
        ExpectOpenFails(file, Sharing::Exclusive, FileProblem::HeldByAnother);
        FileAccess header(file, Sharing::Shared); // the header step shares the file
        EXPECT_EQ(header.bytes(), original);
    }
    FileAccess again(file); // released with the holder
    EXPECT_EQ(again.bytes(), original);
}

TEST_F(FileAccessTest, ExclusiveOpenFailsWhileAnotherProgramLocksTheFile) {
    // A raw descriptor with an exclusive flock gives a lock FileAccess did not take itself; it is
    // refused all the same, and once the descriptor is closed an exclusive open succeeds again.
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    ExpectOpenFails(file, Sharing::Exclusive, FileProblem::HeldByAnother);
    ::close(fd);
    EXPECT_NO_THROW(FileAccess access(file));
}

TEST_F(FileAccessTest, AnEmptyFileOpensWithNothingToRead) {
    WriteBytes(file, {});
    FileAccess access(file);
    EXPECT_TRUE(access.bytes().empty());
    // On an empty file even index 0 is out of range.
    EXPECT_FALSE(FileBytes(access.bytes()).read(0).has_value());
}

// Only regular files are opened; a pipe or a device under a save's name is refused without
// waiting for anything on the other side.
TEST_F(FileAccessTest, APipeOrADeviceIsRefusedWithoutWaiting) {
    const std::filesystem::path pipe = folder / "SV01D.E5S";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/null")}) {
        // The child returns 0 only when both sharing modes are refused as NotRegular, 1 if one of
        // them opened, and 2 for any other reason. A child still blocked when its limit of 5 runs
        // out reports -SIGALRM, which the message labels as hung.
        const int outcome = test::RunInChild(
            [&path] {
                for (Sharing sharing : {Sharing::Exclusive, Sharing::Shared}) {
                    try {
                        FileAccess access(path, sharing);
                        return 1;
                    } catch (const FileOpenError& error) {
                        if (error.problem() != FileProblem::NotRegular) {
                            return 2;
                        }
                    }
                }
                return 0;
            },
            5);
        EXPECT_EQ(outcome, 0) << path << (outcome == -SIGALRM ? " hung" : "");
    }
}

} // namespace
} // namespace velk
