#include "fixture.h"
#include "fsutil.h"
#include "names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velk {
namespace {

TEST(SlotNames, FileNameCarriesTheSlotMinusOne) {
    EXPECT_EQ(SlotFileName(1), "SV00D.E5S");
    EXPECT_EQ(SlotFileName(4), "SV03D.E5S");
    EXPECT_EQ(SlotFileName(10), "SV09D.E5S");
    EXPECT_THROW(SlotFileName(0), std::out_of_range);
    EXPECT_THROW(SlotFileName(11), std::out_of_range);
}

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

TEST(FileNamesWithoutCase, NewFilesTakeTheUpperCaseName) {
    test::TempFolder folder;
    EXPECT_EQ(pathNoCase(folder.path(), "velkdir.ini"), folder / "VELKDIR.INI");
    test::WriteBytes(folder / "VelkDir.ini", {});
    EXPECT_EQ(pathNoCase(folder.path(), "VELKDIR.INI"), folder / "VelkDir.ini");
}

TEST(FileLength, OfRegularFilesOnly) {
    test::TempFolder folder;
    test::WriteBytes(folder / "SV00D.E5S", test::Bytes(21725, 0));
    EXPECT_EQ(fileLength(folder / "SV00D.E5S"), 21725u);
    EXPECT_EQ(fileLength(folder / "SV01D.E5S"), std::nullopt);
    EXPECT_EQ(fileLength(folder.path()), std::nullopt);
}

} // namespace
} // namespace velk
