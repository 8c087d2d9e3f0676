#include "errors.h"
#include "fileaccess.h"
#include "fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {
namespace {

using test::Bytes;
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

} // namespace
} // namespace velk
