// Safety copies on the real window: the first Apply of a run that writes a save keeps the save
// and its common file as they were, once per save, the newest ten per name; a copy that cannot
// be made stops Apply before anything is written.
#include "editwindowtest.h"

#include "errors.h"
#include "safetycopy.h"
#include "savelayout.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

namespace velk::test {
namespace {

class SafetyCopy : public EditWindowTest {
protected:
    std::filesystem::path copies() const {
        return programFolder() / std::string(kSafetyFolderName);
    }

    // The copies of one file name, oldest first.
    std::vector<std::string> copiesOf(const std::string& fileName) const {
        std::vector<std::string> names;
        for (const std::string& name : EntryNames(copies())) {
            const std::optional<SafetyCopyOf> copy = ParseSafetyCopyName(name);
            if (copy && copy->fileName == fileName) {
                names.push_back(name);
            }
        }
        return names;
    }

    void applyMoney(const QString& money) {
        replaceText(1, money);
        apply();
        dialogs.verifyDone();
    }
};

TEST_F(SafetyCopy, FirstApplyOfEachSaveKeepsItsFilesAsTheyWere) {
    openSave();
    writeSlot(2, stableSave().money(2222));
    const Bytes slot1 = saveBytes(1);
    const Bytes common = ReadBytes(commonPath());
    applyMoney(QStringLiteral("111"));
    applyMoney(QStringLiteral("112"));
    ASSERT_EQ(copiesOf("SV00D.E5S").size(), 1U);
    ASSERT_EQ(copiesOf("SVCMN.E5S").size(), 1U);
    EXPECT_EQ(ReadBytes(copies() / copiesOf("SV00D.E5S").front()), slot1);
    EXPECT_EQ(ReadBytes(copies() / copiesOf("SVCMN.E5S").front()), common);

    // Another save: its own copy, and the common file once more.
    openSlot(2);
    const Bytes slot2 = saveBytes(2);
    applyMoney(QStringLiteral("113"));
    ASSERT_EQ(copiesOf("SV01D.E5S").size(), 1U);
    EXPECT_EQ(ReadBytes(copies() / copiesOf("SV01D.E5S").front()), slot2);
    EXPECT_EQ(copiesOf("SVCMN.E5S").size(), 2U);
    EXPECT_EQ(copiesOf("SV00D.E5S").size(), 1U);
    // The numbered backup folders are another thing.
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "1"));
}

TEST_F(SafetyCopy, KeepsTheNewestTen) {
    std::filesystem::create_directories(copies());
    std::vector<std::string> old;
    for (int day = 1; day <= 10; ++day) {
        old.push_back(SafetyCopyName("SV00D.E5S", {2025, 3, day, 12, 0, 0}));
        WriteBytes(copies() / old.back(), {0});
    }
    openSave();
    applyMoney(QStringLiteral("111"));
    const std::vector<std::string> kept = copiesOf("SV00D.E5S");
    ASSERT_EQ(kept.size(), 10U);
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 9),
              std::vector<std::string>(old.begin() + 1, old.end()));
    EXPECT_EQ(ReadBytes(copies() / kept.back()).size(), save::kFileSize);
}

TEST_F(SafetyCopy, CopyThatCannotBeMadeStopsApplyBeforeAnyWrite) {
    openSave();
    WriteBytes(copies(), {0}); // a file where the folder should be
    const Bytes slot1 = saveBytes(1);
    const Bytes common = ReadBytes(commonPath());
    replaceText(1, QStringLiteral("111"));
    named::check(form(), 2)->click();
    expectError(
        q("자동백업 폴더에 안전 사본을 만들 수 없습니다\n\r%1\n\r\n\r"
          "아무것도 저장하지 않았습니다")
            .arg(QString::fromStdString(FileOpenError(copies(),
                                                      "Cannot create folder " + copies().string() +
                                                          " (같은 이름의 파일이 있습니다)",
                                                      FileProblem::Unknown)
                                            .what())));
    apply();
    dialogs.verifyDone();
    EXPECT_EQ(saveBytes(1), slot1);
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_TRUE(form().editsPending());

    // Once the folder can be made, the next Apply keeps the copies and writes.
    std::filesystem::remove(copies());
    apply();
    dialogs.verifyDone();
    EXPECT_EQ(copiesOf("SV00D.E5S").size(), 1U);
    EXPECT_EQ(ReadBytes(copies() / copiesOf("SV00D.E5S").front()), slot1);
    EXPECT_EQ(saveBytes(1).at(save::kMoney), 111);
}

} // namespace
} // namespace velk::test
