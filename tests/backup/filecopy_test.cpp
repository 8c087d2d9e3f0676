// Whole-file copies: every byte, the earlier copy kept until the new one is complete, every
// failure naming its file, the progress in bounded steps.
#include "errors.h"
#include "filecopy.h"
#include "fixture.h"
#include "restrictions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace velk {
namespace {

using test::Bytes;
using test::EntryNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const CopyProgress kQuiet = [](std::uintmax_t, std::uintmax_t) {};

Bytes pattern(std::size_t size, std::uint8_t seed = 7) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 31 + seed) % 253 + 1);
    }
    return bytes;
}

class FileCopy : public ::testing::Test {
protected:
    std::filesystem::path source() const { return folder / "SV03D.E5S"; }
    std::filesystem::path target() const { return folder / "SV03D.VBK"; }
    TempFolder folder;
};

TEST_F(FileCopy, HoldsEveryByteOfItsSource) {
    for (std::size_t size : {std::size_t{21724}, std::size_t{21727}, std::size_t{21725},
                             std::size_t{0}, std::size_t{3 << 20}}) {
        const Bytes bytes = pattern(size);
        WriteBytes(source(), bytes);
        CopyWholeFile(source(), target(), kQuiet);
        EXPECT_EQ(ReadBytes(target()), bytes) << size;
    }
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK"}));
}

TEST_F(FileCopy, ReplacesAnEarlierCopyOnlyWhenComplete) {
    const Bytes earlier = pattern(21724, 1);
    WriteBytes(target(), earlier);
    ::chmod(target().c_str(), 0640);
    const Bytes bytes = pattern(21724, 2);
    WriteBytes(source(), bytes);

    std::vector<Bytes> seenDuringCopy;
    CopyWholeFile(source(), target(), [&](std::uintmax_t, std::uintmax_t) {
        seenDuringCopy.push_back(ReadBytes(target()));
    });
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
    EXPECT_THROW(CopyWholeFile(source(), target(),
                               [&](std::uintmax_t, std::uintmax_t) {
                                   if (++steps == 3) {
                                       throw FileWriteError(target(), FileProblem::Unknown);
                                   }
                               }),
                 FileWriteError);
    EXPECT_EQ(ReadBytes(target()), earlier);
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK"}));
}

TEST_F(FileCopy, FailuresNameTheirFile) {
    WriteBytes(target(), pattern(100, 1));
    const std::filesystem::path missing = folder / "NONE.E5S";
    const std::filesystem::path folderAsSource = folder / "SV05D.E5S";
    std::filesystem::create_directory(folderAsSource);
    WriteBytes(source(), pattern(100, 2));
    const std::filesystem::path intoMissingFolder = folder / "none" / "X.VBK";
    const std::filesystem::path folderAsTarget = folder / "TAKEN.VBK";
    std::filesystem::create_directory(folderAsTarget);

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
            ADD_FAILURE() << "no error copying " << c.from << " to " << c.to;
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    EXPECT_EQ(ReadBytes(target()), pattern(100, 1));
    EXPECT_EQ(EntryNames(folder.path()),
              (std::vector<std::string>{"SV03D.E5S", "SV03D.VBK", "SV05D.E5S", "TAKEN.VBK"}));
}

TEST_F(FileCopy, IntoAReadOnlyFolderFailsNamingTheTarget) {
    WriteBytes(source(), pattern(100));
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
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

TEST_F(FileCopy, ReportsProgressInBoundedStepsEndingAtTheFullLength) {
    for (std::size_t size : {std::size_t{0}, std::size_t{21724}, std::size_t{64} << 20}) {
        WriteBytes(source(), Bytes(size, 1));
        std::vector<std::pair<std::uintmax_t, std::uintmax_t>> steps;
        CopyWholeFile(source(), target(), [&](std::uintmax_t done, std::uintmax_t total) {
            steps.emplace_back(done, total);
        });
        ASSERT_FALSE(steps.empty());
        EXPECT_LE(steps.size(), 102U) << size;
        EXPECT_EQ(steps.front(), std::make_pair(std::uintmax_t{0}, std::uintmax_t{size}));
        EXPECT_EQ(steps.back(), std::make_pair(std::uintmax_t{size}, std::uintmax_t{size}));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_LE(steps[i - 1].first, steps[i].first) << size;
        }
    }
}

} // namespace
} // namespace velk
