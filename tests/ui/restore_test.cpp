// Restoring from a backup on the real window: a basic backup, a safety copy and a numbered full
// backup folder each go back to their files after a question that names them all; the files as
// they were are kept as safety copies first; a failure halfway replaces nothing.
#include "editwindowtest.h"

#include "failuretexts.h"
#include "injectedfailures.h"
#include "safetycopy.h"
#include "savelayout.h"

#include <QAction>
#include <QCheckBox>
#include <functional>

namespace velk::test {
namespace {

class Restore : public EditWindowTest {
protected:
    QString path(const std::filesystem::path& file) const {
        return QString::fromStdString(file.string());
    }
    std::filesystem::path copies() const {
        return programFolder() / std::string(kSafetyFolderName);
    }

    // Each step: the file replaced, and the backup it is replaced with.
    QString question(std::initializer_list<std::pair<std::filesystem::path, std::filesystem::path>>
                         steps) const {
        QString text = q("다음 파일을 백업으로 바꿉니다");
        for (const auto& [target, source] : steps) {
            text += QStringLiteral("\n\r") + path(target) + q("\n\r  ← ") + path(source);
        }
        return text + q("\n\r\n\r지금 파일은 먼저 자동백업 폴더에 안전 사본으로 남깁니다\n\r\n\r"
                        "되살릴까요?");
    }

    // The backup chosen in the dialog, then the prompts `expect` scripts.
    void restoreFrom(const std::filesystem::path& chosen, const std::function<void()>& expect) {
        dialogs.expectOpenFile(path(chosen));
        expect();
        form().menuItem(QStringLiteral("R1"))->trigger();
        dialogs.verifyDone();
    }
    void expectQuestion(const QString& text) {
        dialogs.expectMessage(Kind::Confirmation, text, Buttons::YesNo, Answer::Yes);
    }

    std::filesystem::path companion(char kind) const {
        return saveFolder() / (std::string("SV00") + kind + ".E5S");
    }

    // Folder 1 with the slot's three files, each unlike the file in the save folder.
    std::filesystem::path fullBackupFolder() const {
        const std::filesystem::path folder = programFolder() / "1";
        std::filesystem::create_directories(folder);
        stableSave().money(777).writeTo(folder / "SV00D.E5S");
        WriteBytes(folder / "SV00E.E5S", {1, 1, 1});
        WriteBytes(folder / "SV00S.E5S", {2, 2});
        WriteBytes(companion('E'), {9});
        WriteBytes(companion('S'), {8, 8, 8, 8});
        return folder;
    }

    std::size_t safetyCopyCount() const {
        return std::filesystem::exists(copies()) ? EntryNames(copies()).size() : 0;
    }
};

TEST_F(Restore, BasicBackupGoesBackToTheOpenSave) {
    openSave();
    EXPECT_TRUE(form().menuItem(QStringLiteral("R1"))->isEnabled());
    const Bytes save = saveBytes();
    const std::filesystem::path backup = programFolder() / "SV00D.VBK";
    stableSave().money(4321).writeTo(backup);
    replaceText(1, QStringLiteral("55"));
    restoreFrom(backup, [&] {
        expectQuestion(question({{slotPath(1), backup}})
                           .replace(q("\n\r\n\r되살릴까요?"),
                                    q("\n\r화면에서 고친 값은 버려집니다\n\r\n\r되살릴까요?")));
    });
    EXPECT_EQ(saveBytes(), ReadBytes(backup));
    EXPECT_EQ(text("Edit1"), QStringLiteral("4321"));
    EXPECT_FALSE(form().applyPending());
    ASSERT_EQ(safetyCopyCount(), 1U);
    EXPECT_EQ(ReadBytes(copies() / EntryNames(copies()).front()), save);
}

TEST_F(Restore, SafetyCopyGoesBackToTheFileItCopies) {
    openSave();
    const Bytes common = ReadBytes(commonPath());
    form().check(4)->click();
    apply(); // keeps the safety copies, then writes the common file
    dialogs.verifyDone();
    ASSERT_NE(ReadBytes(commonPath()), common);
    std::filesystem::path copy;
    for (const std::string& name : EntryNames(copies())) {
        if (name.starts_with("SVCMN.E5S.")) {
            copy = copies() / name;
        }
    }
    ASSERT_FALSE(copy.empty());
    restoreFrom(copy, [&] { expectQuestion(question({{commonPath(), copy}})); });
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_FALSE(form().check(4)->isChecked());

    // A copy of another file is not one of the open save's.
    const std::filesystem::path other =
        copies() / SafetyCopyName("SV05D.E5S", {2026, 1, 1, 0, 0, 0});
    WriteBytes(other, {0});
    restoreFrom(other, [&] {
        expectError(q("이 사본은 열려 있는 세이브의 파일이 아닙니다: SV05D.E5S\n\r\n\r"
                      "아무 파일도 바꾸지 않았습니다"));
    });
}

TEST_F(Restore, NumberedFolderGivesBackTheSlotsThreeFiles) {
    openSave();
    const std::filesystem::path folder = fullBackupFolder();
    // Any file of the folder stands for it.
    restoreFrom(folder / "SV00E.E5S", [&] {
        expectQuestion(question({{slotPath(1), folder / "SV00D.E5S"},
                                 {companion('E'), folder / "SV00E.E5S"},
                                 {companion('S'), folder / "SV00S.E5S"}}));
    });
    EXPECT_EQ(saveBytes(), ReadBytes(folder / "SV00D.E5S"));
    EXPECT_EQ(ReadBytes(companion('E')), (Bytes{1, 1, 1}));
    EXPECT_EQ(ReadBytes(companion('S')), (Bytes{2, 2}));
    EXPECT_EQ(text("Edit1"), QStringLiteral("777"));
    EXPECT_EQ(safetyCopyCount(), 3U);
}

// The safety copies take three renames; the second file's replacement, the fifth, fails.
TEST_F(Restore, FailureHalfwayReplacesNothing) {
    openSave();
    const std::filesystem::path folder = fullBackupFolder();
    const Bytes save = saveBytes();
    {
        // the three safety copies, the commit record, the save, then the companion
        const InjectedFailure sixthRename(Call::Rename, 6);
        restoreFrom(folder / "SV00D.E5S", [&] {
            expectQuestion(question({{slotPath(1), folder / "SV00D.E5S"},
                                     {companion('E'), folder / "SV00E.E5S"},
                                     {companion('S'), folder / "SV00S.E5S"}}));
            expectError(WriteFailure(companion('E'), ProblemOfErrno(EIO)) +
                        q("\n\r\n\r아무 파일도 바꾸지 않았습니다"));
        });
    }
    EXPECT_EQ(saveBytes(), save);
    EXPECT_EQ(ReadBytes(companion('E')), (Bytes{9}));
    EXPECT_EQ(ReadBytes(companion('S')), (Bytes{8, 8, 8, 8}));
    EXPECT_EQ(EntryNames(saveFolder()),
              (std::vector<std::string>{"SV00D.E5S", "SV00E.E5S", "SV00S.E5S", "SVCMN.E5S"}));
}

} // namespace
} // namespace velk::test
