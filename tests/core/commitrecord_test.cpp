// The commit record and the digests it holds: what a start after a crash reads back must be
// what was written, for any path, and a digest must tell contents apart however long they are.
#include "commitrecord.h"
#include "digest.h"
#include "fixture.h"
#include "replacetogether.h"

#include <gtest/gtest.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The published SHA-256 values: the empty text, one block, and a text whose padding takes a
// second block.
TEST(ContentDigestTest, MatchesThePublishedValues) {
    const struct {
        std::string_view text;
        std::string_view digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentDigest(bytesOf(c.text)), c.digest) << c.text;
    }
    const std::vector<std::uint8_t> million(1000000, 'a');
    EXPECT_EQ(ContentDigest(million),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(CommitRecordTest, ReadsBackWhatWasWrittenAndNothingElse) {
    test::TempFolder folder;
    CommitRecord record{ReplacingCommand::Restore,
                        {{folder / "SV00D.E5S", folder / ".SV00D.E5S.velk-1-2.tmp",
                          ContentDigest(bytesOf("old")), ContentDigest(bytesOf("new"))},
                         {folder / "a name\nwith 12:colons", folder / ".t", std::nullopt, "x"}}};
    const fs::path path = WriteCommitRecord(folder.path(), record);
    const std::optional<CommitRecord> read = ReadCommitRecord(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->command, ReplacingCommand::Restore);
    ASSERT_EQ(read->files.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read->files[i].target, record.files[i].target);
        EXPECT_EQ(read->files[i].temp, record.files[i].temp);
        EXPECT_EQ(read->files[i].oldDigest, record.files[i].oldDigest);
        EXPECT_EQ(read->files[i].newDigest, record.files[i].newDigest);
    }
    // Cut anywhere, or with bytes after its end, it is no record.
    const test::Bytes whole = test::ReadBytes(path);
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, whole.size() - 1}) {
        test::WriteBytes(path, test::Bytes(whole.begin(), whole.begin() + length));
        EXPECT_FALSE(ReadCommitRecord(path).has_value()) << length;
    }
    test::Bytes longer = whole;
    longer.push_back('\n');
    test::WriteBytes(path, longer);
    EXPECT_FALSE(ReadCommitRecord(path).has_value());
    // This process is running: its record is nobody's leftover.
    test::WriteBytes(path, whole);
    EXPECT_TRUE(RecordsOfEndedProcesses(folder.path()).empty());
}

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// A damaged record left by an ended process that names files which are not the editor's own
// temporary names: the start removes the record and touches none of the files it names.
TEST(CommitRecordTest, ARecordNamingAnotherFileThanOurOwnTemporaryTouchesNothing) {
    test::TempFolder folder;
    const fs::path target = folder / "SV00D.E5S";
    const std::string dead = std::to_string(endedProcess());
    const struct {
        const char* what;
        fs::path temp;
    } cases[] = {
        {"a file of the user's", folder / "notes.txt"},
        {"our name in another folder", folder / "sub" / (".SV00D.E5S.velk-" + dead + "-1.tmp")},
    };
    for (const auto& c : cases) {
        fs::create_directories(c.temp.parent_path());
        test::WriteBytes(target, bytesOf("old"));
        test::WriteBytes(c.temp, bytesOf("new"));
        const CommitRecord record{
            ReplacingCommand::Apply,
            {{target, c.temp, ContentDigest(bytesOf("old")), ContentDigest(bytesOf("new"))}}};
        const fs::path written = WriteCommitRecord(folder.path(), record);
        fs::rename(written, folder / (".velk-commit-" + dead));
        EXPECT_TRUE(FinishInterruptedReplacements(folder.path()).empty()) << c.what;
        EXPECT_EQ(test::ReadBytes(target), bytesOf("old")) << c.what;
        EXPECT_EQ(test::ReadBytes(c.temp), bytesOf("new")) << c.what;
        EXPECT_FALSE(fs::exists(folder / (".velk-commit-" + dead))) << c.what;
    }
}

} // namespace
} // namespace velk
