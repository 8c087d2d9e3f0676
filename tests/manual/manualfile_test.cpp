// The manual file: bytes reversed on disk, read once and written all or nothing, with the
// progress told in a bounded number of steps.
#include "manual.h"

#include "childprocess.h"
#include "errors.h"
#include "filewriter.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "restrictions.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace velk {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes reversed(const std::string& s) {
    return Bytes(s.rbegin(), s.rend());
}

class ManualFileTest : public ::testing::Test {
protected:
    std::filesystem::path manual() const { return folder / "VELK.MNU"; }
    std::filesystem::path temp() const { return folder / "MANUAL.TMP"; }
    bool exists(const std::filesystem::path& p) const { return std::filesystem::exists(p); }
    // Everything in the folder but the manual and its temporary file.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name != "VELK.MNU" && name != "MANUAL.TMP") {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder folder;
};

TEST_F(ManualFileTest, TextIsStoredWithItsBytesReversed) {
    SaveManual(manual(), ManualDocument("S00\r\nP\r\nE00\r\n"));
    EXPECT_EQ(ReadBytes(manual()), (Bytes{0x0A, 0x0D, 0x30, 0x30, 0x45, 0x0A, 0x0D, 0x50, 0x0A,
                                          0x0D, 0x30, 0x30, 0x53}));
    EXPECT_FALSE(exists(temp()));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ManualFileTest, LoadReversesTheFileAndAddsOneLineBreak) {
    WriteBytes(manual(), reversed("S00\r\n\xB0\xA1\r\nE00"));
    const ManualDocument document = LoadManual(manual());
    EXPECT_EQ(document.text(), "S00\r\n\xB0\xA1\r\nE00\r\n");
    EXPECT_EQ(document.FindManualSection(0), (ManualSectionBody{1, 1}));
}

// The bytes are turned around in place and the line breaks found several at a time: every
// length up to a few such steps, with breaks (and lone CR and LF) falling anywhere in them, comes
// back as the whole file in reading order and as the lines between its CR LF pairs.
TEST_F(ManualFileTest, EveryLengthOfFileIsReversedWholeAndSplitAtEachLineBreak) {
    const std::string pattern = "S05\r\nab\rc\nd\r\n\r\nefghijklm\r\r\n\n";
    for (std::size_t length = 0; length <= 2 * pattern.size(); ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += pattern[i % pattern.size()];
        }
        WriteBytes(manual(), reversed(text));
        const ManualDocument document = LoadManual(manual());
        ASSERT_EQ(document.text(), text + "\r\n") << length;
        std::vector<std::string_view> lines;
        const std::string_view whole = document.text();
        for (std::size_t from = 0; from < whole.size();) {
            const std::size_t end = whole.find("\r\n", from);
            lines.push_back(whole.substr(from, end - from));
            from = end + 2;
        }
        ASSERT_EQ(document.lineCount(), lines.size()) << length;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(document.line(i), lines[i]) << length << " line " << i;
        }
        // Stored again, turned around eight bytes at a time: the file it came from, with its
        // last line ended.
        SaveManual(manual(), document);
        const bool ended = text.empty() || text.ends_with("\r\n");
        ASSERT_EQ(ReadBytes(manual()), reversed(ended ? text : text + "\r\n")) << length;
    }
}

// A manual stored in several steps, each turned around on its own, is the text reversed as a
// whole, whatever its length.
TEST_F(ManualFileTest, AManualOfManyStepsIsStoredReversedAsAWhole) {
    for (const std::size_t length : {std::size_t{3 << 20} + 5, std::size_t{(16 << 10) * 3 + 13}}) {
        std::string text(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char>(i * 31 % 251 + 1);
        }
        text += "\r\n";
        SaveManual(manual(), ManualDocument(text));
        ASSERT_EQ(ReadBytes(manual()), reversed(text)) << length;
    }
}

TEST_F(ManualFileTest, AnEmptyFileIsOneEmptyLineAndSavesEmpty) {
    WriteBytes(manual(), {});
    const ManualDocument document = LoadManual(manual());
    EXPECT_EQ(document.lineCount(), 1u);
    EXPECT_EQ(document.line(0), "");
    SaveManual(manual(), document);
    EXPECT_EQ(ReadBytes(manual()), Bytes{});
}

TEST_F(ManualFileTest, LoadAndSaveKeepEveryByteOfATextEndingWithCrLf) {
    struct Case {
        const char* name;
        std::string text;  // in reading order, as the file holds it reversed
        std::string saved; // what the file holds after a load and a save, in reading order
    };
    const Case cases[] = {
        {"ends with CR LF", "S01\r\nG\r\n\xC1\xA6\xB8\xF1\r\nE01\r\n",
         "S01\r\nG\r\n\xC1\xA6\xB8\xF1\r\nE01\r\n"},
        {"ends with two CR LF", "A\r\n\r\n", "A\r\n\r\n"},
        {"gains a CR LF", "A\r\nB", "A\r\nB\r\n"},
        {"lone CR and LF, a byte no character starts with", "A\rB\nC\xFF\x80\r\n",
         "A\rB\nC\xFF\x80\r\n"},
        {"just CR LF", "\r\n", "\r\n"},
    };
    for (const Case& c : cases) {
        WriteBytes(manual(), reversed(c.text));
        SaveManual(manual(), LoadManual(manual()));
        EXPECT_EQ(ReadBytes(manual()), reversed(c.saved)) << c.name;
    }
}

TEST_F(ManualFileTest, SavingDropsOnlyOneOfSeveralEmptyLastLines) {
    SaveManual(manual(), ManualDocument("A\r\n\r\n\r\n"));
    EXPECT_EQ(ReadBytes(manual()), reversed("A\r\n\r\n"));
}

TEST_F(ManualFileTest, ProgressRunsFromZeroToTheWholeFileInAboutAHundredSteps) {
    const std::string text(3'000'000, 'x');
    for (const bool loading : {true, false}) {
        std::vector<std::pair<std::size_t, std::size_t>> steps;
        const ManualProgress progress = [&](std::size_t done, std::size_t total) {
            steps.emplace_back(done, total);
        };
        if (loading) {
            WriteBytes(manual(), bytesOf(text));
            LoadManual(manual(), progress);
        } else {
            SaveManual(manual(), ManualDocument(text), progress);
        }
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), std::make_pair(std::size_t{0}, text.size())) << loading;
        EXPECT_EQ(steps.back(), std::make_pair(text.size(), text.size())) << loading;
        EXPECT_GE(steps.size(), 50u) << loading;
        EXPECT_LE(steps.size(), 110u) << loading;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GT(steps[i].first, steps[i - 1].first) << loading;
        }
    }
}

TEST_F(ManualFileTest, LoadRefusesWhatIsNoManualNamingTheFile) {
    std::filesystem::create_directory(folder / "folder");
    ::mkfifo((folder / "pipe").c_str(), 0644);
    for (const char* name : {"missing", "folder", "pipe"}) {
        try {
            LoadManual(folder / name);
            ADD_FAILURE() << name << " was loaded";
        } catch (const FileOpenError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Cannot open file " +
                                                          (folder / name).string() + "\n\r"))
                << e.what();
        }
    }
}

TEST_F(ManualFileTest, AManualLargerThan64MiBIsRefused) {
    WriteBytes(manual(), {});
    std::filesystem::resize_file(manual(), kManualFileCap + 1);
    try {
        LoadManual(manual());
        ADD_FAILURE() << "a huge manual was loaded";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + manual().string() + "\n\r" +
                                ProblemText(FileProblem::TooLarge));
    }
    std::filesystem::resize_file(manual(), kManualFileCap);
    EXPECT_EQ(LoadManual(manual()).text().size(), kManualFileCap + 2);
}

TEST_F(ManualFileTest, AReadOnlyFolderKeepsTheOldManual) {
    WriteBytes(manual(), reversed("old\r\n"));
    {
        const test::ReadOnlyFolder readOnly(folder.path());
        EXPECT_THROW(SaveManual(manual(), ManualDocument("new\r\n")), FileWriteError);
    }
    EXPECT_EQ(ReadBytes(manual()), reversed("old\r\n"));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ManualFileTest, AWriteThatFailsHalfWayKeepsTheOldManual) {
    WriteBytes(manual(), reversed("old\r\n"));
    const std::string text(200'000, 'x');
    try {
        const test::FileSizeLimit limit(100'000);
        SaveManual(manual(), ManualDocument(text));
        ADD_FAILURE() << "a write past the limit was reported as done";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file " + temp().string() + "\n\r" +
                                             ProblemText(FileProblem::SizeLimit));
    }
    EXPECT_EQ(ReadBytes(manual()), reversed("old\r\n"));
    EXPECT_FALSE(exists(temp()));
    EXPECT_TRUE(strayFiles().empty());

    const std::filesystem::path target = folder / "OTHER.TXT";
    WriteBytes(target, bytesOf("old"));
    try {
        const test::FileSizeLimit limit(100'000);
        WriteWholeFile(target, text);
        ADD_FAILURE() << "a write past the limit was reported as done";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file " + target.string() + "\n\r" +
                                             ProblemText(FileProblem::SizeLimit));
    }
    EXPECT_EQ(ReadBytes(target), bytesOf("old"));
}

// MANUAL.TMP stands only while the manual is stored: a manual that cannot be replaced (here a
// folder under its name, or a failed rename) leaves it as it was and no MANUAL.TMP behind.
TEST_F(ManualFileTest, AManualThatCannotBeReplacedLeavesNoTemporaryFile) {
    std::filesystem::create_directories(manual() / "inside");
    EXPECT_THROW(SaveManual(manual(), ManualDocument("new\r\n")), FileWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(manual() / "inside"));
    EXPECT_FALSE(exists(temp()));
    EXPECT_TRUE(strayFiles().empty());

    std::filesystem::remove_all(manual());
    WriteBytes(manual(), reversed("old\r\n"));
    {
        const test::InjectedFailure failure(test::Call::Rename, 2); // the manual's own rename
        EXPECT_THROW(SaveManual(manual(), ManualDocument("new\r\n")), FileWriteError);
    }
    EXPECT_EQ(ReadBytes(manual()), reversed("old\r\n"));
    EXPECT_FALSE(exists(temp()));
    EXPECT_TRUE(strayFiles().empty());
}

// A pipe named MANUAL.TMP is never opened (the store would wait for a reader for ever), and a
// link named MANUAL.TMP never has the text written into the file it names: either is replaced
// by the editor's own file, which is then removed.
TEST_F(ManualFileTest, APipeOrALinkNamedLikeTheTemporaryFileIsNeverWrittenThrough) {
    const std::filesystem::path other = folder / "OTHER.TXT";
    WriteBytes(other, bytesOf("mine"));
    const std::function<void()> plant[] = {
        [&] { ASSERT_EQ(::mkfifo(temp().c_str(), 0644), 0); },
        [&] { std::filesystem::create_symlink(other, temp()); },
    };
    for (const auto& make : plant) {
        WriteBytes(manual(), reversed("old\r\n"));
        make();
        const int outcome = test::RunInChild(
            [this] {
                SaveManual(manual(), ManualDocument("new\r\n"));
                return 0;
            },
            5);
        EXPECT_EQ(outcome, 0) << (outcome == -SIGALRM ? "hung" : "failed");
        EXPECT_EQ(ReadBytes(manual()), reversed("new\r\n"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp())));
        EXPECT_EQ(ReadBytes(other), bytesOf("mine"));
        EXPECT_EQ(strayFiles(), std::vector<std::string>{"OTHER.TXT"});
    }
}

TEST_F(ManualFileTest, AReplacedFileKeepsItsPermissions) {
    WriteBytes(manual(), reversed("old\r\n"));
    std::filesystem::permissions(manual(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write |
                                               std::filesystem::perms::group_read);
    SaveManual(manual(), ManualDocument("new\r\n"));
    EXPECT_EQ(std::filesystem::status(manual()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

} // namespace
} // namespace velk
