/*
 * Checks the naming helpers: save-slot file names and numbers, and case-blind lookup of files in a
 * folder. findFileNoCase, FolderEntryNoCase and pathNoCase match a name whatever its case. When
 * several spellings exist, the exact one wins, and otherwise the first in byte order. pathNoCase
 * falls back to the upper-case spelling when nothing matches, and fileLength reports the size of a
 * regular file only.
 */
#include "fixture.h"
#include "foldernames.h"
#include "fsutil.h"
#include "names.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velk {
namespace {

// Slots run 1 to 10 and the name carries slot − 1 in two digits; 0 and 11 throw out_of_range.
TEST(SlotNames, FileNameCarriesTheSlotMinusOne) {
    EXPECT_EQ(SlotFileName(1), "SV00D.E5S");
    EXPECT_EQ(SlotFileName(4), "SV03D.E5S");
    EXPECT_EQ(SlotFileName(10), "SV09D.E5S");
    EXPECT_THROW(SlotFileName(0), std::out_of_range);
    EXPECT_THROW(SlotFileName(11), std::out_of_range);
}

// Only the fourth character counts, read as a digit plus one, whatever surrounds it. A shorter
// name or a non-digit there gives nothing. Characters are counted after decoding, so in "AB가3.VBK"
// the fourth is 3 and the slot is 4.
TEST(SlotNames, SlotNumberComesFromTheFourthCharacter) {
    const struct {
        const char* name;
        std::optional<int> slot;
    } cases[] = {
        {"SV00D.E5S", 1},
        {"SV03D.E5S", 4},
        {"SV09D.E5S", 10},
        {"SV07D.VBK", 8},
        {"sv05d.e5s", 6},
        {"ABC1", 2},
        {"BACKUP.VBK", std::nullopt},
        {"SV0", std::nullopt},
        {"", std::nullopt},
        {"SVCMN.E5S", std::nullopt},
        {"가1234.VBK", 4}, // characters, not bytes
        {"AB가3.VBK", 4},
        {"세이브", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlotNumberFromFileName(c.name), c.slot) << c.name;
    }
}

TEST(SlotNames, SlotText) {
    EXPECT_EQ(SlotText(3), "3번 세이브 파일");
    EXPECT_EQ(SlotText(10), "10번 세이브 파일");
}

// Before VELK.MNU is written, both spellings find the only file; afterwards each query returns its
// own exact spelling. A folder that does not exist gives nothing rather than throwing.
TEST(FileNamesWithoutCase, FindsAnySpellingAndPrefersTheExactOne) {
    test::TempFolder folder;
    test::WriteBytes(folder / "Velk.Mnu", {1});
    EXPECT_EQ(findFileNoCase(folder.path(), "VELK.MNU"), folder / "Velk.Mnu");
    EXPECT_EQ(findFileNoCase(folder.path(), "velk.mnu"), folder / "Velk.Mnu");
    EXPECT_EQ(findFileNoCase(folder.path(), "VELK.MN"), std::nullopt);
    EXPECT_EQ(findFileNoCase(folder / "nowhere", "VELK.MNU"), std::nullopt);

    test::WriteBytes(folder / "VELK.MNU", {2});
    EXPECT_EQ(findFileNoCase(folder.path(), "VELK.MNU"), folder / "VELK.MNU");
    EXPECT_EQ(findFileNoCase(folder.path(), "Velk.Mnu"), folder / "Velk.Mnu");
}

// A folder's names are listed once and then followed through the kernel's notices: every
// change after the first question shows in the next answer.
TEST(FileNamesWithoutCase, FollowEveryChangeToTheFolder) {
    namespace fs = std::filesystem;
    test::TempFolder place;
    const fs::path folder = place / "program";
    fs::create_directories(folder);
    for (int i = 0; i < 50; ++i) {
        test::WriteBytes(folder / ("FILE" + std::to_string(i) + ".DAT"), {});
    }
    struct Step {
        const char* change;
        std::function<void()> make;
        std::optional<std::string> found; // the spelling "MANUAL.TMP" finds afterwards
    };
    // The steps share one folder and each starts from the state the previous one left, so their
    // order matters. "Manual.tmp" wins over "manual.TMP" because 'M' (0x4D) sorts before 'm'
    // (0x6D).
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, std::nullopt},
        {"created in another spelling", [&] { test::WriteBytes(folder / "Manual.tmp", {}); },
         "Manual.tmp"},
        {"a second spelling: the first in byte order",
         [&] { test::WriteBytes(folder / "manual.TMP", {}); }, "Manual.tmp"},
        {"the first removed", [&] { fs::remove(folder / "Manual.tmp"); }, "manual.TMP"},
        {"renamed within the folder",
         [&] { fs::rename(folder / "manual.TMP", folder / "mAnUaL.tMp"); }, "mAnUaL.tMp"},
        {"renamed out of the folder",
         [&] { fs::rename(folder / "mAnUaL.tMp", place / "moved.tmp"); }, std::nullopt},
        {"moved back in", [&] { fs::rename(place / "moved.tmp", folder / "manual.tmp"); },
         "manual.tmp"},
        {"the folder replaced by another of its name",
         [&] {
             // The old folder is moved aside, not deleted, so the answer must come from the new
             // directory at the same path, not from the moved one.
             fs::rename(folder, place / "old");
             fs::create_directories(folder);
             test::WriteBytes(folder / "Manual.Tmp", {});
         },
         "Manual.Tmp"},
        {"the folder removed", [&] { fs::remove_all(folder); }, std::nullopt},
        {"made again, empty", [&] { fs::create_directories(folder); }, std::nullopt},
    };
    for (const Step& step : steps) {
        step.make();
        const std::optional<fs::path> expected =
            step.found ? std::optional<fs::path>(folder / *step.found) : std::nullopt;
        EXPECT_EQ(findFileNoCase(folder, "MANUAL.TMP"), expected) << step.change;
        // pathNoCase gives the matching file when there is one, and otherwise the name in upper
        // case.
        EXPECT_EQ(pathNoCase(folder, "manual.tmp"), expected.value_or(folder / "MANUAL.TMP"))
            << step.change;
    }
}

// With no exact match, "vELK.MNU" finds VELK.mnu, first of the three in byte order since 'E'
// (0x45) sorts before 'e' (0x65).
TEST(FileNamesWithoutCase, AnExactSpellingWinsAmongOthers) {
    test::TempFolder folder;
    for (const char* name : {"Velk.Mnu", "velk.mnu", "VELK.mnu"}) {
        test::WriteBytes(folder / name, {});
    }
    EXPECT_EQ(FolderEntryNoCase(folder.path(), "velk.mnu"), "velk.mnu");
    EXPECT_EQ(FolderEntryNoCase(folder.path(), "vELK.MNU"), "VELK.mnu");
    EXPECT_EQ(FolderEntryNoCase(folder.path(), "velk.mn"), std::nullopt);
    EXPECT_EQ(FolderEntryNoCase(folder / "nowhere", "velk.mnu"), std::nullopt);
}

TEST(FileNamesWithoutCase, NewFilesTakeTheUpperCaseName) {
    test::TempFolder folder;
    EXPECT_EQ(pathNoCase(folder.path(), "velkdir.ini"), folder / "VELKDIR.INI");
    test::WriteBytes(folder / "VelkDir.ini", {});
    EXPECT_EQ(pathNoCase(folder.path(), "VELKDIR.INI"), folder / "VelkDir.ini");
}

// A missing file and a directory both give nothing; only a regular file reports its length.
TEST(FileLength, OfRegularFilesOnly) {
    test::TempFolder folder;
    test::WriteBytes(folder / "SV00D.E5S", test::Bytes(21725, 0));
    EXPECT_EQ(fileLength(folder / "SV00D.E5S"), 21725u);
    EXPECT_EQ(fileLength(folder / "SV01D.E5S"), std::nullopt);
    EXPECT_EQ(fileLength(folder.path()), std::nullopt);
}

} // namespace
} // namespace velk
