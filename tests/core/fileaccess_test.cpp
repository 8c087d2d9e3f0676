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
    void SetUp() override { WriteBytes(file, original); }

    test::TempFolder folder;
    std::filesystem::path file = folder / "SV00D.E5S";
    Bytes original = test::SaveBuilder(64).bytes();
};

void ExpectOpenFails(const std::filesystem::path& path, Sharing sharing) {
    try {
        FileAccess access(path, sharing);
        FAIL() << "opened " << path;
    } catch (const FileOpenError& error) {
        EXPECT_EQ(error.what(), "Cannot open file " + path.string());
        EXPECT_EQ(error.path(), path);
    }
}

TEST_F(FileAccessTest, ReadsEveryByteAndNothingPastTheEnd) {
    FileAccess access(file);
    ASSERT_EQ(access.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(access.read(i), original[i]) << i;
    }
    EXPECT_FALSE(access.read(original.size()).has_value());
}

TEST_F(FileAccessTest, MissingFileAndFolderCannotBeOpened) {
    ExpectOpenFails(folder / "SV01D.E5S", Sharing::Exclusive);
    ExpectOpenFails(folder / "SV01D.E5S", Sharing::Shared);
    ExpectOpenFails(folder.path(), Sharing::Exclusive);
    ExpectOpenFails(folder.path(), Sharing::Shared);
}

// Also as the super-user, whom the permission bits alone would let through.
TEST_F(FileAccessTest, ReadOnlyFileCannotBeOpened) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    ExpectOpenFails(file, Sharing::Exclusive);
    ExpectOpenFails(file, Sharing::Shared);
}

TEST_F(FileAccessTest, ExclusiveOpenFailsWhileAnotherOpenerHoldsTheFile) {
    {
        FileAccess holder(file);
        ExpectOpenFails(file, Sharing::Exclusive);
        FileAccess header(file, Sharing::Shared); // the header step shares the file
        EXPECT_EQ(header.read(0), original[0]);
    }
    FileAccess again(file); // released with the holder
    EXPECT_EQ(again.size(), original.size());
}

TEST_F(FileAccessTest, ExclusiveOpenFailsWhileAnotherProgramLocksTheFile) {
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    ExpectOpenFails(file, Sharing::Exclusive);
    ::close(fd);
    EXPECT_NO_THROW(FileAccess access(file));
}

TEST_F(FileAccessTest, CloseStoresOnlyTheWrittenBytes) {
    FileAccess access(file, Sharing::Shared);
    access.write(3, 0xAA);
    access.write(4, 0xBB);
    access.write(40, 0x00);
    // Another program changes a byte the step never wrote; the store must leave it.
    Bytes changed = original;
    changed[20] = 0xEE;
    WriteBytes(file, changed);
    access.close();

    Bytes expected = changed;
    expected[3] = 0xAA;
    expected[4] = 0xBB;
    expected[40] = 0x00;
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(FileAccessTest, WritesAreVisibleToReadsBeforeTheStore) {
    FileAccess access(file);
    access.write(10, 0x42);
    EXPECT_EQ(access.read(10), 0x42);
    EXPECT_EQ(ReadBytes(file), original); // nothing stored yet
}

TEST_F(FileAccessTest, WritesPastTheEndNeverGrowTheFile) {
    {
        FileAccess access(file);
        access.write(original.size(), 1);
        access.write(original.size() + 100, 1);
        EXPECT_FALSE(access.read(original.size()).has_value());
    } // the destructor stores as well
    EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(FileAccessTest, DestructorStoresWhatCloseWouldHave) {
    {
        FileAccess access(file);
        access.write(63, 0x01);
    }
    Bytes expected = original;
    expected[63] = 0x01;
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(FileAccessTest, AnEmptyFileOpensWithNothingToRead) {
    WriteBytes(file, {});
    FileAccess access(file);
    EXPECT_EQ(access.size(), 0u);
    EXPECT_FALSE(access.read(0).has_value());
    access.write(0, 1);
    access.close();
    EXPECT_TRUE(ReadBytes(file).empty());
}

// The digest kept from a load tells a changed file from an unchanged one: same bytes give the
// same digest, one changed byte or a changed length a different one.
TEST_F(FileAccessTest, DigestFollowsTheContentAndItsLength) {
    const std::uint64_t loaded = FileAccess(file).digest();
    EXPECT_EQ(FileAccess(file).digest(), loaded);

    Bytes changed = original;
    changed[40] ^= 1;
    WriteBytes(file, changed);
    EXPECT_NE(FileAccess(file).digest(), loaded);

    Bytes longer = original;
    longer.push_back(0);
    WriteBytes(file, longer);
    EXPECT_NE(FileAccess(file).digest(), loaded);

    WriteBytes(file, original);
    FileAccess access(file);
    access.write(40, changed[40]);
    EXPECT_NE(access.digest(), loaded);
}

// Only regular files are opened; a pipe or a device under a save's name is refused without
// waiting for anything on the other side.
TEST_F(FileAccessTest, APipeOrADeviceIsRefusedWithoutWaiting) {
    const std::filesystem::path pipe = folder / "SV01D.E5S";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/null")}) {
        const int outcome = test::RunInChild(
            [&path] {
                for (Sharing sharing : {Sharing::Exclusive, Sharing::Shared}) {
                    try {
                        FileAccess access(path, sharing);
                        return 1;
                    } catch (const FileOpenError& error) {
                        if (error.what() != "Cannot open file " + path.string()) {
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

// ---- all or nothing ----

struct stat StatOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

// A store puts a new file in place of the old one, with the old one's permissions and owner.
TEST_F(FileAccessTest, StoreReplacesTheFileKeepingItsPermissionsAndOwner) {
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    // The super-user can show that the owner is carried over; anyone else keeps their own.
    const uid_t owner = geteuid() == 0 ? 4321 : geteuid();
    const gid_t group = geteuid() == 0 ? 4321 : getegid();
    ASSERT_EQ(chown(file.c_str(), owner, group), 0);
    const struct stat before = StatOf(file);

    FileAccess access(file);
    access.write(5, 0x77);
    access.close();

    const struct stat after = StatOf(file);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    Bytes expected = original;
    expected[5] = 0x77;
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"SV00D.E5S"});
}

TEST_F(FileAccessTest, AStepThatWritesNothingLeavesTheFileAlone) {
    const struct stat before = StatOf(file);
    {
        FileAccess access(file);
        access.write(original.size(), 1); // past the end: dropped
        access.close();
    }
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadBytes(file), original);
}

// Only the first megabyte is read, but the whole file is stored.
TEST_F(FileAccessTest, AFileLargerThanWhatIsReadKeepsItsTail) {
    Bytes large(3 * (std::size_t{1} << 20) / 2);
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<std::uint8_t>(i * 7 + i / 65536);
    }
    WriteBytes(file, large);
    FileAccess access(file);
    EXPECT_EQ(access.size(), std::size_t{1} << 20);
    access.write(10, 0xEE);
    access.write(access.size() - 1, 0xEF);
    access.close();
    large[10] = 0xEE;
    large[(std::size_t{1} << 20) - 1] = 0xEF;
    EXPECT_EQ(test::DifferingOffsets(ReadBytes(file), large), std::vector<std::size_t>{});
}

// Written one byte at a time, in any order, and again over each other.
TEST_F(FileAccessTest, ScatteredAndRepeatedWritesAreAllStored) {
    FileAccess access(file);
    Bytes expected = original;
    for (std::size_t offset : {40u, 41u, 42u, 3u, 41u, 20u, 21u, 2u, 63u, 0u}) {
        const auto value = static_cast<std::uint8_t>(offset + 100);
        access.write(offset, value);
        expected[offset] = value;
    }
    access.write(41, 0);
    expected[41] = 0;
    access.close();
    EXPECT_EQ(ReadBytes(file), expected);
}

// A symbolic link to a save stays a link; the file it names is replaced.
TEST_F(FileAccessTest, StoreThroughALinkReplacesTheFileItNames) {
    const std::filesystem::path link = folder / "link.E5S";
    std::filesystem::create_symlink(file, link);
    FileAccess access(link);
    access.write(1, 0x55);
    access.close();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    Bytes expected = original;
    expected[1] = 0x55;
    EXPECT_EQ(ReadBytes(file), expected);
}

void ExpectWriteFails(FileAccess& access, const std::filesystem::path& path) {
    try {
        access.close();
        FAIL() << "stored " << path;
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.what(), "Cannot write file " + path.string());
        EXPECT_EQ(error.path(), path);
    }
}

// Another program saved the file by putting a new one in its place, or cut it short below a
// written byte: storing the step's view over it would throw that save away or grow the file.
TEST_F(FileAccessTest, StoreRefusesAFileReplacedOrCutShortUnderTheStep) {
    Bytes theirs = original;
    theirs[7] = 0x99;
    {
        FileAccess access(file, Sharing::Shared);
        access.write(5, 0x11);
        const std::filesystem::path other = folder / "other";
        WriteBytes(other, theirs);
        std::filesystem::rename(other, file);
        ExpectWriteFails(access, file);
    }
    EXPECT_EQ(ReadBytes(file), theirs);

    const Bytes cut(theirs.begin(), theirs.begin() + 30);
    {
        FileAccess access(file, Sharing::Shared);
        access.write(40, 0x11);
        WriteBytes(file, cut);
        ExpectWriteFails(access, file);
    }
    EXPECT_EQ(ReadBytes(file), cut);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"SV00D.E5S"});
}

// The destructor stores a step that ends normally (above), never one cut short by an error.
TEST_F(FileAccessTest, AStepEndedByAnErrorStoresNothing) {
    try {
        FileAccess access(file);
        access.write(3, 0xAB);
        throw std::runtime_error("the step stops");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadBytes(file), original);
}

// Under a file-size limit the kernel's signal would end the program half-way; ignored, the
// write fails and the old file stays whole, and nothing is left beside it.
TEST_F(FileAccessTest, AFileSizeLimitFailsTheStoreAndLeavesTheFileWhole) {
    const int outcome = test::RunInChild([this] {
        IgnoreFileSizeSignal();
        const rlimit limit{40, 40};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 10;
        }
        try {
            FileAccess access(file);
            access.write(50, 0x01);
            access.close();
            return 1; // reported as stored
        } catch (const FileWriteError& error) {
            return error.what() == "Cannot write file " + file.string() ? 0 : 2;
        } catch (...) {
            return 3;
        }
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"SV00D.E5S"});
    EXPECT_NO_THROW(FileAccess again(file)); // the lock went with the failed step
}

} // namespace
} // namespace velk
