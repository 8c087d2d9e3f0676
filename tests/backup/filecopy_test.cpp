// Whole-file copies: every byte, the earlier copy kept until the new one is complete, every
// failure naming its file, the progress in bounded steps.
#include "errors.h"
#include "filecopy.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "restrictions.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velk {
namespace {

using test::Bytes;
using test::EntryNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Progress callback that ignores both counts, for tests that check only bytes or errors.
const CopyProgress kQuiet = [](std::uintmax_t, std::uintmax_t) {};

// Values run from 1 to 253, so no byte is zero, and seeds 1 and 2 give different contents of equal
// length; i=0 with seed 7 gives (0+7)%253+1 = 8.
Bytes pattern(std::size_t size, std::uint8_t seed = 7) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 31 + seed) % 253 + 1);
    }
    return bytes;
}

// Each test gets a fresh temporary folder, holding a slot's save as the source and its .VBK name
// as the target.
class FileCopy : public ::testing::Test {
protected:
    std::filesystem::path source() const { return folder / "SV03D.E5S"; }
    std::filesystem::path target() const { return folder / "SV03D.VBK"; }
    TempFolder folder;
};

TEST_F(FileCopy, HoldsEveryByteOfItsSource) {
    // The sizes include three close neighbours, an empty file and 3 MiB, and each copy overwrites
    // the target left by the one before.
    for (std::size_t size : {std::size_t{21724}, std::size_t{21727}, std::size_t{21725},
                             std::size_t{0}, std::size_t{3 << 20}}) {
        const Bytes bytes = pattern(size);
        WriteBytes(source(), bytes);
        CopyWholeFile(source(), target(), kQuiet);
        EXPECT_EQ(ReadBytes(target()), bytes) << size;
    }
    // Only source and target remain after five copies, so no helper file made beside the target
    // survives.
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK"}));
}

TEST_F(FileCopy, ReplacesAnEarlierCopyOnlyWhenComplete) {
    const Bytes earlier = pattern(21724, 1);
    // The earlier copy's 0640 mode lets the end of the test check that the replacement keeps the
    // earlier file's permission bits.
    WriteBytes(target(), earlier);
    ::chmod(target().c_str(), 0640);
    const Bytes bytes = pattern(21724, 2);
    WriteBytes(source(), bytes);

    std::vector<Bytes> seenDuringCopy;
    // Each progress report reads the target as it stands at that moment.
    CopyWholeFile(source(), target(), [&](std::uintmax_t, std::uintmax_t) {
        seenDuringCopy.push_back(ReadBytes(target()));
    });
    // With at least two reports the loop below checks one or more before the last.
    ASSERT_GE(seenDuringCopy.size(), 2U);
    // Until its last step the copy is made beside the earlier one, which stays whole.
    for (std::size_t i = 0; i + 1 < seenDuringCopy.size(); ++i) {
        EXPECT_EQ(seenDuringCopy[i], earlier) << "step " << i;
    }
    EXPECT_EQ(ReadBytes(target()), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(target().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640U);
}

TEST_F(FileCopy, StoppedHalfWayLeavesTheEarlierCopyAndNothingBesideIt) {
    const Bytes earlier = pattern(1000, 1);
    WriteBytes(target(), earlier);
    WriteBytes(source(), pattern(2 << 20, 2));
    int steps = 0;
    // The third progress report throws during a 2 MiB copy, standing for a write that fails
    // midway.
    EXPECT_THROW(CopyWholeFile(source(), target(),
                               [&](std::uintmax_t, std::uintmax_t) {
                                   if (++steps == 3) {
                                       throw FileWriteError(target(), FileProblem::Unknown);
                                   }
                               }),
                 FileWriteError);
    // The failed copy must leave the earlier target byte for byte and no partial file beside it.
    EXPECT_EQ(ReadBytes(target()), earlier);
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK"}));
}

TEST_F(FileCopy, FailuresNameTheirFile) {
    // This target must still hold its own bytes after every failing case below.
    WriteBytes(target(), pattern(100, 1));
    const std::filesystem::path missing = folder / "NONE.E5S";
    const std::filesystem::path folderAsSource = folder / "SV05D.E5S";
    std::filesystem::create_directory(folderAsSource);
    WriteBytes(source(), pattern(100, 2));
    const std::filesystem::path intoMissingFolder = folder / "none" / "X.VBK";
    const std::filesystem::path folderAsTarget = folder / "TAKEN.VBK";
    std::filesystem::create_directory(folderAsTarget);

    // Each message is the action, the path, "\n\r" and the problem text; even the write-side cases
    // are caught as FileOpenError.
    const struct {
        std::filesystem::path from;
        std::filesystem::path to;
        std::string error;
    } cases[] = {
        {missing, target(),
         "Cannot open file " + missing.string() + "\n\r" + ProblemText(FileProblem::Missing)},
        {folderAsSource, target(),
         "Cannot open file " + folderAsSource.string() + "\n\r" +
             ProblemText(FileProblem::NotRegular)},
        {source(), intoMissingFolder,
         "Cannot write file " + intoMissingFolder.string() + "\n\r" +
             ProblemText(FileProblem::Missing)},
        {source(), folderAsTarget,
         "Cannot write file " + folderAsTarget.string() + "\n\r" +
             ProblemText(FileProblem::NotRegular)},
    };
    for (const auto& c : cases) {
        try {
            CopyWholeFile(c.from, c.to, kQuiet);
            // Reached only when the copy returned instead of throwing.
            ADD_FAILURE() << "no error copying " << c.from << " to " << c.to;
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    EXPECT_EQ(ReadBytes(target()), pattern(100, 1));
    // Only the two folders created as obstacles join the source and target; no case creates
    // anything.
    EXPECT_EQ(EntryNames(folder.path()),
              (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK", "SV05D.E5S", "TAKEN.VBK"}));
}

TEST_F(FileCopy, IntoAReadOnlyFolderFailsNamingTheTarget) {
    WriteBytes(source(), pattern(100));
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    // While this guard lives the folder is read-only, so the copy must fail with NoPermission
    // naming the target, not the source.
    const test::ReadOnlyFolder readOnly(locked);
    try {
        CopyWholeFile(source(), locked / "SV03D.VBK", kQuiet);
        ADD_FAILURE() << "copied into a read-only folder";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.what(), "Cannot write file " + (locked / "SV03D.VBK").string() + "\n\r" +
                                ProblemText(FileProblem::NoPermission));
    }
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

// The first write step is the kernel's move of the first bytes. Where it cannot move them, or
// fails for a reason that may be either file's, the bytes go through the process and every one
// arrives; a full disk or the size limit is the target's, and the copy stops.
TEST_F(FileCopy, BytesTheKernelCannotMoveStillArriveUnlessTheTargetIsFull) {
    // Nullopt means the copy must still finish through the fallback; a problem means it must throw
    // with that problem's text.
    const struct {
        int error;
        std::optional<FileProblem> problem;
    } cases[] = {
        {EXDEV, std::nullopt},          {EOPNOTSUPP, std::nullopt},
        {EINVAL, std::nullopt},         {EIO, std::nullopt},
        {ENOSPC, FileProblem::NoSpace}, {EFBIG, FileProblem::SizeLimit},
        {EDQUOT, FileProblem::NoSpace},
    };
    const Bytes earlier = pattern(100, 1);
    const Bytes bytes = pattern(3 << 20, 2);
    WriteBytes(source(), bytes);
    for (const auto& c : cases) {
        WriteBytes(target(), earlier);
        try {
            // Fails only the first write call, with this case's errno.
            const test::InjectedFailure once(test::Call::Write, 1, c.error);
            CopyWholeFile(source(), target(), kQuiet);
            // A no-space or size-limit errno that returned normally is a failure.
            EXPECT_FALSE(c.problem) << "a copy onto a full disk was reported as made, " << c.error;
            EXPECT_EQ(ReadBytes(target()), bytes) << c.error;
        } catch (const FileWriteError& e) {
            // A fallback errno that throws anyway is still checked against the Unknown text.
            EXPECT_EQ(e.what(), "Cannot write file " + target().string() + "\n\r" +
                                    ProblemText(c.problem.value_or(FileProblem::Unknown)))
                << c.error;
            // Any thrown error leaves the earlier 100-byte copy unchanged.
            EXPECT_EQ(ReadBytes(target()), earlier) << c.error;
        }
        // Each errno, whether it threw or not, leaves only the source and target.
        EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK"}));
    }
}

// A source cut short by another program while it is copied: the copy ends where the file ended,
// and so does the progress.
TEST_F(FileCopy, ASourceThatShrinksWhileCopiedEndsWhereItEnded) {
    const Bytes bytes = pattern(3 << 20);
    WriteBytes(source(), bytes);
    constexpr off_t kLeft = 100'000;
    // Before the second write step the source shrinks from 3145728 bytes to 100000.
    const test::BeforeWriteStep cut(
        2, [this] { ASSERT_EQ(::truncate(source().c_str(), kLeft), 0); }, test::Call::Write);
    std::pair<std::uintmax_t, std::uintmax_t> last;
    CopyWholeFile(source(), target(), [&](std::uintmax_t done, std::uintmax_t total) {
        last = {done, total};
    });
    ASSERT_TRUE(cut.ran());
    EXPECT_EQ(ReadBytes(target()), Bytes(bytes.begin(), bytes.begin() + kLeft));
    // Both counts of the last report end at 100000, so the total follows the shrunken source.
    EXPECT_EQ(last, std::make_pair(std::uintmax_t{kLeft}, std::uintmax_t{kLeft}));
}

TEST_F(FileCopy, ReportsProgressInBoundedStepsEndingAtTheFullLength) {
    // Zero, 21724 bytes and 64 MiB check that the report count stays bounded whatever the size.
    for (std::size_t size : {std::size_t{0}, std::size_t{21724}, std::size_t{64} << 20}) {
        WriteBytes(source(), Bytes(size, 1));
        std::vector<std::pair<std::uintmax_t, std::uintmax_t>> steps;
        CopyWholeFile(source(), target(), [&](std::uintmax_t done, std::uintmax_t total) {
            steps.emplace_back(done, total);
        });
        ASSERT_FALSE(steps.empty());
        // At most 102 reports, even for 64 MiB.
        EXPECT_LE(steps.size(), 102U) << size;
        // The first report comes before any byte moves and the last at the full length; for an
        // empty file both are (0, 0).
        EXPECT_EQ(steps.front(), std::make_pair(std::uintmax_t{0}, std::uintmax_t{size}));
        EXPECT_EQ(steps.back(), std::make_pair(std::uintmax_t{size}, std::uintmax_t{size}));
        // The done count never decreases between reports.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_LE(steps[i - 1].first, steps[i].first) << size;
        }
    }
}

} // namespace
} // namespace velk
