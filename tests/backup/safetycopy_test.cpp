// Safety copies: their names, the newest ten kept per file name, and a copy that cannot be made
// leaving nothing of its own behind.
#include "errors.h"
#include "fixture.h"
#include "safetycopy.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;
using test::EntryNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr Timestamp kTime{2026, 12, 17, 10, 15, 30};

TEST(SafetyCopyName, NamesTheFileAndTheTime) {
    EXPECT_EQ(SafetyCopyName("SV00D.E5S", kTime), "SV00D.E5S.20261217-101530");
    EXPECT_EQ(SafetyCopyName("SVCMN.E5S", {2027, 1, 2, 3, 4, 5}, 3), "SVCMN.E5S.20270102-030405-3");
}

TEST(SafetyCopyName, ReadsBackOnlyItsOwnNames) {
    struct Case {
        const char* entry;
        bool ours;
        const char* fileName;
        const char* time;
        int sequence;
    };
    const Case cases[] = {
        {"SV00D.E5S.20261217-101530", true, "SV00D.E5S", "20261217-101530", 1},
        {"SV00D.E5S.20261217-101530-12", true, "SV00D.E5S", "20261217-101530", 12},
        {"my.save.20261217-101530", true, "my.save", "20261217-101530", 1},
        {"SV00D.E5S", false, "", "", 0},
        {"SV00D.E5S.20261217-1015", false, "", "", 0},
        {"SV00D.E5S.2026121x-101530", false, "", "", 0},
        {"SV00D.E5S.20261217-101530-", false, "", "", 0},
        {"SV00D.E5S.20261217-101530-1", false, "", "", 0},
        {".20261217-101530", false, "", "", 0},
        {"3", false, "", "", 0},
        // Only a real date and time, and a sequence as the editor writes it.
        {"SV00D.E5S.20240229-235959", true, "SV00D.E5S", "20240229-235959", 1},
        {"SV00D.E5S.00000000-000000", false, "", "", 0},
        {"SV00D.E5S.20230229-101530", false, "", "", 0},
        {"SV00D.E5S.20261317-101530", false, "", "", 0},
        {"SV00D.E5S.20261131-101530", false, "", "", 0},
        {"SV00D.E5S.20261217-241530", false, "", "", 0},
        {"SV00D.E5S.20261217-106030", false, "", "", 0},
        {"SV00D.E5S.20261217-101560", false, "", "", 0},
        {"SV00D.E5S.20000101-000000-02", false, "", "", 0},
        {"SV00D.E5S.20000101-000000-0", false, "", "", 0},
        {"SV00D.E5S.20000101-000000-+3", false, "", "", 0},
        {"SV00D.E5S.20000101-000000-99999999999", false, "", "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<SafetyCopyOf> copy = ParseSafetyCopyName(c.entry);
        ASSERT_EQ(copy.has_value(), c.ours) << c.entry;
        if (copy) {
            EXPECT_EQ(copy->fileName, c.fileName) << c.entry;
            EXPECT_EQ(copy->time, c.time) << c.entry;
            EXPECT_EQ(copy->sequence, c.sequence) << c.entry;
        }
    }
}

class SafetyCopies : public ::testing::Test {
protected:
    SafetyCopies() : saves(folder / "saves"), program(folder / "program") {
        std::filesystem::create_directories(saves);
        std::filesystem::create_directories(program);
        WriteBytes(saves / "SV00D.E5S", {1, 2, 3});
        WriteBytes(saves / "SVCMN.E5S", {4, 5});
    }
    std::filesystem::path copies() const { return program / std::string(kSafetyFolderName); }

    TempFolder folder;
    std::filesystem::path saves;
    std::filesystem::path program;
};

TEST_F(SafetyCopies, CopiesEachFileUnderItsNameAndTime) {
    MakeSafetyCopies(program, {saves / "SV00D.E5S", saves / "SVCMN.E5S"}, kTime);
    EXPECT_EQ(EntryNames(copies()),
              (std::vector<std::string>{"SV00D.E5S.20261217-101530", "SVCMN.E5S.20261217-101530"}));
    EXPECT_EQ(ReadBytes(copies() / "SV00D.E5S.20261217-101530"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(copies() / "SVCMN.E5S.20261217-101530"), (Bytes{4, 5}));
    // The same second again: a copy beside the first, which stays as it was.
    WriteBytes(saves / "SVCMN.E5S", {6});
    MakeSafetyCopies(program, {saves / "SVCMN.E5S"}, kTime);
    EXPECT_EQ(ReadBytes(copies() / "SVCMN.E5S.20261217-101530"), (Bytes{4, 5}));
    EXPECT_EQ(ReadBytes(copies() / "SVCMN.E5S.20261217-101530-2"), (Bytes{6}));
}

// The oldest go, by time and by sequence within a second; other names and files that are no
// safety copy stay.
TEST_F(SafetyCopies, KeepsTheNewestTenOfEachName) {
    std::filesystem::create_directories(copies());
    for (int day = 1; day <= 9; ++day) {
        WriteBytes(copies() / SafetyCopyName("SV00D.E5S", {2026, 1, day, 0, 0, 0}), {0});
    }
    WriteBytes(copies() / SafetyCopyName("SV00D.E5S", {2026, 1, 9, 0, 0, 0}, 2), {0});
    WriteBytes(copies() / SafetyCopyName("SV01D.E5S", {2020, 1, 1, 0, 0, 0}), {0});
    WriteBytes(copies() / "notes.txt", {0});
    MakeSafetyCopies(program, {saves / "SV00D.E5S"}, kTime);
    MakeSafetyCopies(program, {saves / "SV00D.E5S"}, kTime);
    std::vector<std::string> expected;
    for (int day = 3; day <= 9; ++day) {
        expected.push_back(SafetyCopyName("SV00D.E5S", {2026, 1, day, 0, 0, 0}));
    }
    expected.push_back("SV00D.E5S.20260109-000000-2");
    expected.push_back("SV00D.E5S.20261217-101530");
    expected.push_back("SV00D.E5S.20261217-101530-2");
    expected.push_back("SV01D.E5S.20200101-000000");
    expected.push_back("notes.txt");
    EXPECT_EQ(EntryNames(copies()), expected);
}

// Entries the editor never made stay, even under names like its own: a link, a folder, names
// whose time is no time or whose sequence it never writes.
TEST_F(SafetyCopies, PrunesOnlyRegularFilesItCouldHaveMade) {
    std::filesystem::create_directories(copies());
    const std::filesystem::path outside = folder / "outside";
    WriteBytes(outside, {9});
    std::filesystem::create_symlink(outside, copies() / "SV00D.E5S.19990101-000001");
    std::filesystem::create_directory(copies() / "SV00D.E5S.19990101-000002");
    WriteBytes(copies() / "SV00D.E5S.00000000-000000", {0});
    WriteBytes(copies() / "SV00D.E5S.20000101-000000-02", {0});
    for (int day = 1; day <= 12; ++day) {
        WriteBytes(copies() / SafetyCopyName("SV00D.E5S", {2026, 1, day, 0, 0, 0}), {0});
    }
    MakeSafetyCopies(program, {saves / "SV00D.E5S"}, kTime);
    std::vector<std::string> expected{"SV00D.E5S.00000000-000000", "SV00D.E5S.19990101-000001",
                                      "SV00D.E5S.19990101-000002", "SV00D.E5S.20000101-000000-02"};
    for (int day = 4; day <= 12; ++day) {
        expected.push_back(SafetyCopyName("SV00D.E5S", {2026, 1, day, 0, 0, 0}));
    }
    expected.push_back("SV00D.E5S.20261217-101530");
    EXPECT_EQ(EntryNames(copies()), expected);
    EXPECT_EQ(ReadBytes(outside), (Bytes{9}));
}

// Many copies within one second: each takes a sequence above the highest of that second, never
// a name pruning freed, so the newest ten are always the last ten made. A copy made while the
// clock stands before the copies kept is kept too.
TEST_F(SafetyCopies, TheCopyJustMadeIsNeverTheOnePruned) {
    for (int run = 1; run <= 15; ++run) {
        WriteBytes(saves / "SV00D.E5S", {static_cast<std::uint8_t>(run)});
        const std::vector<std::filesystem::path> made =
            MakeSafetyCopies(program, {saves / "SV00D.E5S"}, kTime);
        ASSERT_EQ(made.size(), 1U);
        EXPECT_EQ(made.front().filename(), SafetyCopyName("SV00D.E5S", kTime, run));
        EXPECT_EQ(ReadBytes(made.front()), (Bytes{static_cast<std::uint8_t>(run)}));
    }
    EXPECT_EQ(EntryNames(copies()).size(), kSafetyCopiesKept);
    EXPECT_FALSE(std::filesystem::exists(copies() / SafetyCopyName("SV00D.E5S", kTime, 5)));

    const std::vector<std::filesystem::path> earlier =
        MakeSafetyCopies(program, {saves / "SV00D.E5S"}, {2001, 1, 1, 0, 0, 0});
    EXPECT_TRUE(std::filesystem::exists(earlier.front()));
    EXPECT_EQ(EntryNames(copies()).size(), kSafetyCopiesKept);
    EXPECT_FALSE(std::filesystem::exists(copies() / SafetyCopyName("SV00D.E5S", kTime, 6)));
}

// 자동백업 as a link to a folder elsewhere: said, and nothing is written there.
TEST_F(SafetyCopies, RefusesAFolderThatIsALink) {
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, copies());
    try {
        MakeSafetyCopies(program, {saves / "SV00D.E5S"}, kTime);
        ADD_FAILURE() << "copied through a link";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.path(), copies());
        EXPECT_EQ(e.problem(), FileProblem::SymbolicLink);
        EXPECT_EQ(std::string(e.what()), "Cannot copy into folder " + copies().string() +
                                             "\n\r다른 곳을 가리키는 링크입니다");
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST_F(SafetyCopies, FailureNamesTheFileAndLeavesNoCopyOfItsOwn) {
    try {
        MakeSafetyCopies(program, {saves / "SV00D.E5S", saves / "MISSING.E5S"}, kTime);
        ADD_FAILURE() << "a missing file was copied";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.path(), saves / "MISSING.E5S");
    }
    EXPECT_TRUE(EntryNames(copies()).empty());

    // A file where the folder should be: the folder is named.
    std::filesystem::remove(copies());
    WriteBytes(copies(), {0});
    try {
        MakeSafetyCopies(program, {saves / "SV00D.E5S"}, kTime);
        ADD_FAILURE() << "copied into a file";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.path(), copies());
    }
}

} // namespace
} // namespace velk
