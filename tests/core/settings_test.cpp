#include "errors.h"
#include "fixture.h"
#include "settings.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class SettingsTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path file = folder / "VELKDIR.INI";
};

TEST_F(SettingsTest, WritesCodePage949LinesEachEndedByCrLf) {
    const SettingsLines lines = {"/home/user/velk", "/games/보르담/save", "third line"};
    WriteSettingsFile(file, lines);
    EXPECT_EQ(test::ReadBytes(file), bytesOf("/home/user/velk\r\n"
                                             "/games/\xBA\xB8\xB8\xA3\xB4\xE3/save\r\n"
                                             "third line\r\n"));
    EXPECT_EQ(ReadSettingsFile(file), lines);
}

// Lines after the two folders are somebody else's: their bytes survive even when they are not
// code page 949 text.
TEST_F(SettingsTest, FurtherLinesKeepTheirBytes) {
    const test::Bytes original = bytesOf("/p\r\n/s\r\nx\xFF"
                                         "Ay\r\n\xB0\xA1\r\n");
    test::WriteBytes(file, original);
    WriteSettingsFile(file, ReadSettingsFile(file));
    EXPECT_EQ(test::ReadBytes(file), original);
}

TEST_F(SettingsTest, WritingReplacesTheWholeFile) {
    WriteSettingsFile(file, {"one", "two", "three"});
    WriteSettingsFile(file, {"x"});
    EXPECT_EQ(test::ReadBytes(file), bytesOf("x\r\n"));
    WriteSettingsFile(file, {});
    EXPECT_TRUE(test::ReadBytes(file).empty());
}

TEST_F(SettingsTest, ReadingSplitsLinesWithoutAddingOne) {
    const struct {
        const char* content;
        SettingsLines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nc\r\n", {"a", "", "c"}},
        {"\r\n", {""}},
        {"a\r\nb\r\n\r\n", {"a", "b", ""}},
    };
    for (const auto& c : cases) {
        test::WriteBytes(file, bytesOf(c.content));
        EXPECT_EQ(ReadSettingsFile(file), c.lines) << c.content;
    }
}

TEST_F(SettingsTest, UnreadableOrUnwritableFileIsNamedInTheError) {
    const std::filesystem::path missing = folder / "missing" / "VELKDIR.INI";
    for (const std::filesystem::path& path : {missing, folder.path()}) {
        try {
            ReadSettingsFile(path);
            FAIL() << path;
        } catch (const FileOpenError& error) {
            EXPECT_EQ(error.what(), "Cannot open file " + path.string());
        }
    }
    EXPECT_THROW(WriteSettingsFile(missing, {"a"}), FileOpenError);
    EXPECT_THROW(WriteSettingsFile(folder.path(), {"a"}), FileOpenError);
}

TEST(SettingsLines, MissingLinesReadEmptyAndSettingFillsTheGap) {
    SettingsLines lines = {"program"};
    EXPECT_EQ(SettingsLine(lines, 1), "program");
    EXPECT_EQ(SettingsLine(lines, 2), "");
    EXPECT_EQ(SettingsLine(lines, 0), "");

    SetSettingsLine(lines, 2, "save");
    EXPECT_EQ(lines, (SettingsLines{"program", "save"}));
    SetSettingsLine(lines, 1, "other");
    EXPECT_EQ(lines, (SettingsLines{"other", "save"}));

    SettingsLines empty;
    SetSettingsLine(empty, 3, "x");
    EXPECT_EQ(empty, (SettingsLines{"", "", "x"}));
}

} // namespace
} // namespace velk
