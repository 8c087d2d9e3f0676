#include "fixture.h"
#include "shownsave.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// The ending controls belong to the common file of the folder on screen however that folder
// was spelled: a trailing separator or a "." names the same folder.
TEST(ShownSave, TheCommonFileIsTheShownFoldersAfterNormalising) {
    test::TempFolder folder;
    const std::filesystem::path saves = folder / "saves";
    std::filesystem::create_directories(saves);
    std::filesystem::create_directory_symlink(saves, folder / "link");
    const struct {
        std::filesystem::path shownFolder;
        bool same;
    } cases[] = {
        {saves, true},
        {saves.string() + "/", true},
        {saves.string() + "//", true},
        {folder / "." / "saves", true},
        {folder / "saves" / ".." / "saves" / "", true},
        {folder / "link", true}, // the same folder on disk
        {folder / "other", false},
        {folder.path(), false},
        {"", false},
    };
    for (const auto& c : cases) {
        ShownSave shown;
        shown.savePath = saves / "SV00D.E5S";
        shown.folder = c.shownFolder;
        shown.commonFile = saves / "SVCMN.E5S";
        EXPECT_EQ(shown.commonFileIsInFolder(), c.same) << c.shownFolder;
    }
    ShownSave unread;
    unread.folder = saves;
    EXPECT_FALSE(unread.commonFileIsInFolder());
}

TEST(ShownSave, NamesItsSlotFromTheFileName) {
    ShownSave shown;
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(shown.slot());
    shown.savePath = "/a/sv02d.e5s";
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.fileName(), "sv02d.e5s");
    EXPECT_EQ(shown.slot(), 3);
    shown.savePath = "/a/BACKUP.VBK";
    EXPECT_FALSE(shown.slot());
}

} // namespace
} // namespace velk
