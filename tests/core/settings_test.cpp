#include "childprocess.h"
#include "cp949.h"
#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "fixture.h"
#include "settings.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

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
    SettingsLines lines;
    SetSettingsFolder(lines, 1, "/home/user/velk");
    SetSettingsFolder(lines, 2, "/games/보르담/save");
    SetSettingsLine(lines, 3, "third line");
    WriteSettingsFile(file, lines);
    EXPECT_EQ(test::ReadBytes(file), bytesOf("/home/user/velk\r\n"
                                             "/games/\xBA\xB8\xB8\xA3\xB4\xE3/save\r\n"
                                             "third line\r\n"));
    EXPECT_EQ(ReadSettingsFile(file), lines);
    EXPECT_EQ(SettingsFolder(lines, 2), "/games/보르담/save");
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

// An update replaces the file only when its bytes differ: the same file (inode) stays when it
// holds them already, even where a replacement could not be written.
TEST_F(SettingsTest, UpdatingLeavesAFileThatHoldsTheLinesAlone) {
    struct stat before {};
    struct stat after {};
    const struct {
        const char* name;
        const char* content; // nullptr: no file
        bool written;
    } cases[] = {
        {"missing", nullptr, true},
        {"same bytes", "/p\r\n/s\r\n", false},
        {"other folder", "/q\r\n/s\r\n", true},
        {"ended by LF", "/p\n/s\n", true},
        {"a line more", "/p\r\n/s\r\nx\r\n", true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        if (c.content != nullptr) {
            test::WriteBytes(file, bytesOf(c.content));
            ASSERT_EQ(stat(file.c_str(), &before), 0);
        }
        EXPECT_EQ(UpdateSettingsFile(file, {"/p", "/s"}), c.written) << c.name;
        EXPECT_EQ(test::ReadBytes(file), bytesOf("/p\r\n/s\r\n")) << c.name;
        ASSERT_EQ(stat(file.c_str(), &after), 0);
        if (c.content != nullptr) {
            EXPECT_EQ(after.st_ino == before.st_ino, !c.written) << c.name;
        }
    }
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_THROW(UpdateSettingsFile(file, {"/p"}), FileOpenError) << "a folder under the name";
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

// A folder name code page 949 cannot spell is kept as its own bytes behind a byte order mark;
// one it can spell stays in code page 949. Bytes that are no code page 949 character, in either
// form, are the folder's own bytes: such a folder is still found, never turned into "?".
TEST_F(SettingsTest, FolderNamesComeBackAsTheNamesTheyWere) {
    const struct {
        std::string line;
        std::string folder;
    } read[] = {
        {Utf8ToCp949("/게임/saves"), "/게임/saves"},
        {"/x\xA2\xE8", "/x\xA2\xE8"},                     // a pair code page 949 leaves empty
        {"/saves/\xFF\xFE\x80", "/saves/\xFF\xFE\x80"},   // no character at all
        {"/a\xB0\xA1\xC9\xA1\xA4", "/a가\xC9\xA1\xA4"},   // a user-defined pair, a lone lead byte
        {"\xEF\xBB\xBF/a\xB9\xE9\xBB", "/a\xB9\xE9\xBB"}, // marked, but not UTF-8
    };
    for (const auto& c : read) {
        EXPECT_EQ(SettingsFolder({"", c.line}, 2), c.folder) << c.line;
    }
    const std::string unspelled = "/게임/saves-\xC3\xA9\xE7\xAE\x80"; // é and 简
    for (const std::string& folder :
         {std::string("/게임/saves"), unspelled, std::string("/x\xA2\xE8"),
          std::string("/saves/\xFF\xFE\x80"), std::string("/\xEF\x9E\x80") /* U+F780 */}) {
        SettingsLines lines;
        SetSettingsFolder(lines, 2, folder);
        EXPECT_EQ(SettingsFolder(lines, 2), folder) << folder;
    }
    SettingsLines lines;
    SetSettingsFolder(lines, 1, unspelled);
    SetSettingsFolder(lines, 2, "/게임");
    EXPECT_EQ(lines, (SettingsLines{"\xEF\xBB\xBF" + unspelled, Utf8ToCp949("/게임")}));
    EXPECT_EQ(SettingsFolder({"x"}, 2), "");
}

// Random settings files of random bytes, loaded, one line changed, stored: every other byte is
// as it was.
TEST_F(SettingsTest, ALineNobodyChangedKeepsEveryByte) {
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> original(1 + random() % 5);
        for (std::string& line : original) {
            line.resize(random() % 24);
            for (char& byte : line) {
                byte = static_cast<char>(random() % 256);
                if (byte == '\n' || byte == '\r') {
                    byte = static_cast<char>(0x80 + random() % 128);
                }
            }
        }
        std::string content;
        for (const std::string& line : original) {
            content += line + "\r\n";
        }
        test::WriteBytes(file, bytesOf(content));
        SettingsLines lines = ReadSettingsFile(file);
        ASSERT_EQ(lines, original);
        const int changed = 1 + static_cast<int>(random() % 2);
        SetSettingsFolder(lines, changed, "/새 폴더/" + std::to_string(round));
        UpdateSettingsFile(file, lines);
        std::vector<std::string> expected = original;
        expected.resize(std::max<std::size_t>(expected.size(), changed));
        expected[changed - 1] = Utf8ToCp949("/새 폴더/" + std::to_string(round));
        std::string expectedContent;
        for (const std::string& line : expected) {
            expectedContent += line + "\r\n";
        }
        ASSERT_EQ(test::ReadBytes(file), bytesOf(expectedContent)) << round;
    }
}

TEST_F(SettingsTest, UnreadableOrUnwritableFileIsNamedInTheError) {
    const std::filesystem::path missing = folder / "missing" / "VELKDIR.INI";
    const struct {
        std::filesystem::path path;
        FileProblem problem;
    } cases[] = {{missing, FileProblem::Missing}, {folder.path(), FileProblem::NotRegular}};
    for (const auto& c : cases) {
        try {
            ReadSettingsFile(c.path);
            FAIL() << c.path;
        } catch (const FileOpenError& error) {
            EXPECT_EQ(error.what(),
                      "Cannot open file " + c.path.string() + "\n\r" + ProblemText(c.problem));
        }
    }
    EXPECT_THROW(WriteSettingsFile(missing, {"a"}), FileOpenError);
    EXPECT_THROW(WriteSettingsFile(folder.path(), {"a"}), FileOpenError);
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// The settings file is replaced in one step: it keeps its permissions, a link to it stays a
// link, and a new one gets the permissions any new file gets.
TEST_F(SettingsTest, WritingReplacesTheFileInOneStepKeepingItsPermissions) {
    const mode_t mask = umask(022);
    WriteSettingsFile(file, {"a"});
    EXPECT_EQ(ModeOf(file), 0644u);
    umask(mask);

    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    const std::filesystem::path link = folder / "link.INI";
    std::filesystem::create_symlink(file, link);
    WriteSettingsFile(link, {"b", "c"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(test::ReadBytes(file), bytesOf("b\r\nc\r\n"));
}

TEST_F(SettingsTest, AFileSizeLimitLeavesTheOldSettingsWhole) {
    WriteSettingsFile(file, {"/program", "/saves"});
    const test::Bytes before = test::ReadBytes(file);
    const int outcome = test::RunInChild([this] {
        IgnoreFileSizeSignal();
        const rlimit limit{8, 8};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 10;
        }
        try {
            WriteSettingsFile(file, {"/a/longer/program/folder", "/saves"});
            return 1;
        } catch (const FileWriteError& error) {
            return error.what() == "Cannot write file " + file.string() + "\n\r" +
                                       ProblemText(FileProblem::SizeLimit)
                       ? 0
                       : 2;
        }
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(test::ReadBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A pipe under the settings file's name would hold the start-up for ever, waiting for a
// writer (or, when written, for a reader): it is refused at once, naming the file, and stays.
TEST_F(SettingsTest, APipeOrADeviceUnderTheNameIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    for (const std::filesystem::path& path : {file, std::filesystem::path("/dev/null")}) {
        const int outcome = test::RunInChild(
            [&path] {
                try {
                    ReadSettingsFile(path);
                    return 1;
                } catch (const FileOpenError& error) {
                    if (error.what() != "Cannot open file " + path.string() + "\n\r" +
                                            ProblemText(FileProblem::NotRegular)) {
                        return 2;
                    }
                }
                try {
                    WriteSettingsFile(path, {"a"});
                    return 3;
                } catch (const FileOpenError& error) {
                    return error.problem() == FileProblem::NotRegular ? 0 : 4;
                }
            },
            5);
        EXPECT_EQ(outcome, 0) << path << (outcome == -SIGALRM ? " hung" : "");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file));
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
