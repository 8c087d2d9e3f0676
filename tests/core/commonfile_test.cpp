/*
 * Checks how the common save file's flags are read and written: its first three bytes hold the
 * endings, each read as true only when it equals 1, and a catalogue of 50 read entries starts at
 * offset 24. The read helper writes given bytes and parses them through FileAccess and
 * ReadCommonFlags; the write helper applies the writes CommonFlagWrites plans through
 * test::StorePlanned and returns the file as it then stands. Clear and Complete write offsets 24
 * to 89 and so grow a short file to 90 bytes, while Keep writes only the endings. A write that
 * fails partway must leave the file unchanged.
 */
#include "childprocess.h"
#include "commonfile.h"
#include "errors.h"
#include "filewriter.h"
#include "fixture.h"
#include "planstore.h"
#include "savelayout.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace velk {
namespace {

using test::Bytes;

class CommonFileTest : public ::testing::Test {
protected:
    // Each call rewrites the same file, so calls with different bytes can follow one another in
    // one test.
    CommonFlags read(const Bytes& bytes) {
        test::WriteBytes(file, bytes);
        FileAccess access(file);
        return ReadCommonFlags(access.bytes());
    }

    Bytes write(const Bytes& bytes, const std::array<bool, 3>& endings, CatalogueAction action) {
        test::WriteBytes(file, bytes);
        test::StorePlanned(file, CommonFlagWrites(endings, action), true);
        return test::ReadBytes(file);
    }

    // With the default count this fills offsets 24 to 73, exactly the entries that are read.
    static Bytes withCatalogue(std::uint8_t value, std::size_t count = common::kCatalogueRead) {
        Bytes bytes = test::CommonFileBytes();
        std::fill_n(bytes.begin() + common::kCatalogue, count, value);
        return bytes;
    }

    test::TempFolder folder;
    std::filesystem::path file = folder / "SVCMN.E5S";
};

TEST_F(CommonFileTest, EndingIsSeenOnlyForTheValueOne) {
    Bytes bytes = test::CommonFileBytes();
    bytes[0] = 1;
    bytes[1] = 0;
    bytes[2] = 2;
    // Byte 2 holds 2, which is not 1, so that ending reads false; writing it back turns it into 0.
    EXPECT_EQ(read(bytes).endings, (std::array<bool, 3>{true, false, false}));

    Bytes expected = bytes;
    expected[2] = 0;
    EXPECT_EQ(write(bytes, read(bytes).endings, CatalogueAction::Keep), expected);
}

TEST_F(CommonFileTest, EndingsAreWrittenAsOneAndZero) {
    const Bytes bytes = test::CommonFileBytes();
    Bytes expected = bytes;
    expected[0] = 0;
    expected[1] = 1;
    expected[2] = 1;
    EXPECT_EQ(write(bytes, {false, true, true}, CatalogueAction::Keep), expected);
}

TEST_F(CommonFileTest, CatalogueIsCompleteWhenNoneOfItsFiftyEntriesIsZero) {
    EXPECT_TRUE(read(withCatalogue(1)).catalogueComplete);
    EXPECT_TRUE(read(withCatalogue(2)).catalogueComplete);
    // The first, a middle and the last entry read; a zero at any of them makes the catalogue
    // incomplete.
    for (std::size_t gap : {std::size_t{24}, std::size_t{50}, std::size_t{73}}) {
        Bytes bytes = withCatalogue(1);
        bytes[gap] = 0;
        EXPECT_FALSE(read(bytes).catalogueComplete) << gap;
    }
    Bytes beyond = withCatalogue(1);
    beyond[common::kCatalogue + common::kCatalogueRead] = 0; // offset 74 is never read
    EXPECT_TRUE(read(beyond).catalogueComplete);
    EXPECT_FALSE(read(withCatalogue(0)).catalogueComplete);
}

TEST_F(CommonFileTest, ClearAndCompleteWriteOffsets24To89Exactly) {
    const struct {
        CatalogueAction action;
        std::uint8_t entry;
    } cases[] = {{CatalogueAction::Clear, 0}, {CatalogueAction::Complete, 1}};
    for (const auto& c : cases) {
        const Bytes bytes = test::CommonFileBytes(128);
        Bytes expected = bytes;
        expected[0] = 1;
        expected[1] = 0;
        expected[2] = 0;
        // Offsets 24 to 89 are 66 bytes, more than the 50 that are read, so a write also sets the
        // 16 bytes after the read entries.
        std::fill(expected.begin() + 24, expected.begin() + 90, c.entry);
        const Bytes written = write(bytes, {true, false, false}, c.action);
        EXPECT_EQ(test::DifferingOffsets(written, expected), std::vector<std::size_t>{});
        EXPECT_EQ(read(written).catalogueComplete, c.action == CatalogueAction::Complete);
    }
}

// A short common file grows to take the whole catalogue, the bytes between staying 0.
TEST_F(CommonFileTest, AShortFileCountsMissingEntriesAsEmptyAndGrowsToTakeTheCatalogue) {
    const Bytes bytes = test::CommonFileBytes(60); // entries 60-73 missing, none of the rest 0
    EXPECT_FALSE(read(bytes).catalogueComplete);

    Bytes expected = bytes;
    expected[0] = 0;
    expected[1] = 1;
    expected[2] = 0;
    expected.resize(90);
    std::fill(expected.begin() + 24, expected.end(), 1);
    EXPECT_EQ(write(bytes, {false, true, false}, CatalogueAction::Complete), expected);

    const Bytes tiny = {1, 1};
    // Byte 2 lies past the end of the two-byte file and reads as false.
    EXPECT_EQ(read(tiny).endings, (std::array<bool, 3>{true, true, false}));
    Bytes cleared(90, 0);
    cleared[2] = 1;
    EXPECT_EQ(write(tiny, {false, false, true}, CatalogueAction::Clear), cleared);
    // Keep leaves the catalogue alone, so the file grows only to three bytes to hold the endings.
    EXPECT_EQ(write(tiny, {true, false, false}, CatalogueAction::Keep), (Bytes{1, 0, 0}));
}

// The endings and the catalogue land together or not at all.
TEST_F(CommonFileTest, AFailedWriteLeavesTheWholeFileAsItWas) {
    const Bytes bytes = withCatalogue(0);
    test::WriteBytes(file, bytes);
    // The child caps file size at 64 bytes, below the 90 bytes a Complete write needs; the
    // file-size signal is ignored so the write fails with an error instead of ending the child.
    // The child returns 10 if the cap cannot be set, 1 if the write went through and 0 if it
    // raised FileWriteError.
    const int outcome = test::RunInChild([this] {
        IgnoreFileSizeSignal();
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 10;
        }
        try {
            test::StorePlanned(
                file, CommonFlagWrites({true, true, true}, CatalogueAction::Complete), true);
            return 1;
        } catch (const FileWriteError&) {
            return 0;
        }
    });
    EXPECT_EQ(outcome, 0);
    // The endings at offsets 0 to 2 fit under the cap, so this shows they were not written without
    // the catalogue either.
    EXPECT_EQ(test::ReadBytes(file), bytes);
}

} // namespace
} // namespace velk
