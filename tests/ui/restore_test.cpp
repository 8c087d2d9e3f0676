// Restoring from a backup on the real window: a basic backup, a safety copy and a numbered full
// backup folder each go back to their files after a question that names them all; the files as
// they were are kept as safety copies first; a failure halfway replaces nothing.
#include "editwindowtest.h"

#include "failuretexts.h"
#include "injectedfailures.h"
#include "safetycopy.h"
#include "savefields.h"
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
    using Steps = std::initializer_list<std::pair<std::filesystem::path, std::filesystem::path>>;
    QString lines(Steps steps) const {
        QString text;
        for (const auto& [target, source] : steps) {
            text += QStringLiteral("\n\r") + path(target) + q("\n\r  ← ") + path(source);
        }
        return text;
    }
    // `compared`: what the restore changes in the save, as the question lists it.
    QString question(Steps steps, const QString& compared = {}) const {
        return q("다음 파일을 백업으로 바꿉니다") + lines(steps) + compared +
               q("\n\r\n\r지금 파일은 먼저 자동백업 폴더에 안전 사본으로 남깁니다\n\r\n\r"
                 "되살릴까요?");
    }
    // The lines of a restore that changes only the money of the save on screen.
    QString moneyComparedWith(const QString& restored) {
        return q("\n\r\n\r되살리면 세이브에서 항목 1개가 바뀝니다 (지금 → 백업)\n\r  소지금: ") +
               QString::fromStdString(GroupedNumber(text("Edit1").toULongLong())) + q(" → ") +
               restored;
    }
    // The question answered Yes, then what was restored from where.
    void expectRestore(Steps steps, const QString& compared = {}) {
        expectQuestion(question(steps, compared));
        expectRestored(steps);
    }
    void expectRestored(Steps steps) {
        dialogs.expectMessage(Kind::Information,
                              q("다음 파일을 백업에서 되살렸습니다") + lines(steps), Buttons::Ok,
                              Answer::Ok);
    }

    // The backup chosen in the dialog, then the prompts `expect` scripts.
    void restoreFrom(const std::filesystem::path& chosen, const std::function<void()>& expect) {
        dialogs.expectOpenFile(path(chosen));
        expect();
        named::menuItem(form(), QStringLiteral("R1"))->trigger();
        dialogs.verifyDone();
    }
    void expectQuestion(const QString& text) {
        dialogs.expectMessage(Kind::Confirmation, text, Buttons::YesNoDefaultNo, Answer::Yes);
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
    EXPECT_TRUE(named::menuItem(form(), QStringLiteral("R1"))->isEnabled());
    const Bytes save = saveBytes();
    const std::filesystem::path backup = programFolder() / "SV00D.VBK";
    stableSave().money(4321).writeTo(backup);
    const QString compared = moneyComparedWith(q("4,321")); // the save on disk, not the screen
    replaceText(1, QStringLiteral("55"));
    restoreFrom(backup, [&] {
        expectQuestion(question({{slotPath(1), backup}}, compared)
                           .replace(q("\n\r\n\r되살릴까요?"),
                                    q("\n\r화면에서 고친 값은 버려집니다\n\r\n\r되살릴까요?")));
        expectRestored({{slotPath(1), backup}});
    });
    EXPECT_EQ(saveBytes(), ReadBytes(backup));
    EXPECT_EQ(text("Edit1"), QStringLiteral("4321"));
    EXPECT_FALSE(form().editsPending());
    ASSERT_EQ(safetyCopyCount(), 1U);
    EXPECT_EQ(ReadBytes(copies() / EntryNames(copies()).front()), save);
}

TEST_F(Restore, SafetyCopyGoesBackToTheFileItCopies) {
    openSave();
    const Bytes common = ReadBytes(commonPath());
    named::check(form(), 4)->click();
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
    restoreFrom(copy, [&] { expectRestore({{commonPath(), copy}}); });
    EXPECT_EQ(ReadBytes(commonPath()), common);
    EXPECT_FALSE(named::check(form(), 4)->isChecked());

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
    const QString compared = moneyComparedWith(q("777"));
    restoreFrom(folder / "SV00E.E5S", [&] {
        expectRestore({{slotPath(1), folder / "SV00D.E5S"},
                       {companion('E'), folder / "SV00E.E5S"},
                       {companion('S'), folder / "SV00S.E5S"}},
                      compared);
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
                                     {companion('S'), folder / "SV00S.E5S"}},
                                    moneyComparedWith(q("777"))));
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

// The dialog starts where a basic backup is proposed, the save's own folder, and shows all three
// kinds of source before "모든 파일".
TEST_F(Restore, DialogStartsBesideTheSaveAndShowsEveryKindOfSource) {
    openSave();
    dialogs.expectOpenFile(std::nullopt);
    named::menuItem(form(), QStringLiteral("R1"))->trigger();
    dialogs.verifyDone();
    const ui::Dialogs::FileRequest& request = dialogs.fileRequests().back();
    EXPECT_EQ(request.initialFolder, path(saveFolder()));
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_TRUE(request.filter.startsWith(q("보르담 백업 (*.VBK, 자동백업, 번호 폴더)|"
                                            "*.VBK;*.E5S.*;*.E5S|")))
        << request.filter.toStdString();
    EXPECT_TRUE(request.filter.endsWith(q("|모든 파일 (*.*)|*.*")));
}

// A source of another size is named with its size in the question, which starts on No; an
// empty source, or one larger than any save, is refused before any question.
TEST_F(Restore, SourceForTheSaveIsCheckedAsAnOpenChecksIt) {
    openSave();
    const Bytes save = saveBytes();
    const std::filesystem::path small = programFolder() / "SMALL.VBK";
    // Only the bytes both files hold are compared: of the fields there, money differs.
    Bytes head(save.begin(), save.begin() + 100);
    head.at(save::kMoney) = 9;
    head.at(save::kMoney + 1) = 0;
    head.at(save::kMoney + 2) = 0;
    WriteBytes(small, head);
    restoreFrom(small, [&] {
        dialogs.expectMessage(
            Kind::Confirmation,
            question({{slotPath(1), small}}, moneyComparedWith(q("9")))
                .replace(path(small) + q("\n\r\n\r"),
                         path(small) + q("\n\r  파일 크기가 맞지 않습니다: 100바이트 "
                                         "(세이브 파일은 21724바이트)\n\r\n\r")),
            Buttons::YesNoDefaultNo, Answer::No);
    });
    EXPECT_EQ(saveBytes(), save);

    const struct {
        const char* name;
        std::size_t size;
        FileProblem problem;
    } refused[] = {{"EMPTY.VBK", 0, FileProblem::Empty},
                   {"HUGE.VBK", (std::size_t{1} << 20) + 1, FileProblem::TooLarge}};
    for (const auto& c : refused) {
        const std::filesystem::path source = programFolder() / c.name;
        WriteBytes(source, Bytes(c.size, 1));
        restoreFrom(source, [&] {
            expectError(q("Cannot open file ") + path(source) + q("\n\r") +
                        QString::fromStdString(ProblemText(c.problem)) +
                        q("\n\r\n\r아무 파일도 바꾸지 않았습니다"));
        });
        EXPECT_EQ(saveBytes(), save) << c.name;
    }
    EXPECT_EQ(safetyCopyCount(), 0U);
}

// A save, or a companion, that became a link to a file elsewhere is never written through; nor
// is a save the game rewrote since the editor read it.
TEST_F(Restore, ReplacesOnlyTheRegularFilesItReadAsTheyWere) {
    openSave();
    const std::filesystem::path folder = fullBackupFolder();
    const std::filesystem::path outside = programFolder() / "outside.bin";
    const Bytes save = saveBytes();
    const struct {
        const char* what;
        std::function<std::filesystem::path()> spoil; // the file refused
        std::function<QString(const std::filesystem::path&)> reason;
    } cases[] = {
        {"save is a link",
         [&] {
             WriteBytes(outside, save);
             std::filesystem::remove(slotPath(1));
             std::filesystem::create_symlink(outside, slotPath(1));
             return slotPath(1);
         },
         [&](const std::filesystem::path& file) {
             return q("Cannot replace file ") + path(file) + q("\n\r다른 곳을 가리키는 링크입니다");
         }},
        {"companion is a link",
         [&] {
             WriteBytes(outside, {5});
             std::filesystem::remove(companion('S'));
             std::filesystem::create_symlink(outside, companion('S'));
             return companion('S');
         },
         [&](const std::filesystem::path& file) {
             return q("Cannot replace file ") + path(file) + q("\n\r다른 곳을 가리키는 링크입니다");
         }},
        {"save rewritten by the game",
         [&] {
             Bytes changed = save;
             changed.at(save::kMoney) ^= 1;
             WriteBytes(slotPath(1), changed);
             return slotPath(1);
         },
         [&](const std::filesystem::path& file) {
             return q("Cannot replace file ") + path(file) +
                    q("\n\r에디터가 읽은 뒤에 파일이 바뀌었습니다");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path refused = c.spoil();
        const Bytes outsideBefore = std::filesystem::exists(outside) ? ReadBytes(outside) : Bytes{};
        restoreFrom(folder / "SV00D.E5S", [&] {
            expectError(c.reason(refused) + q("\n\r\n\r아무 파일도 바꾸지 않았습니다"));
        });
        EXPECT_EQ(ReadBytes(outside), outsideBefore);
        EXPECT_EQ(safetyCopyCount(), 0U);
        // Put back as the editor read it.
        std::filesystem::remove(refused);
        WriteBytes(slotPath(1), save);
        WriteBytes(companion('S'), {8, 8, 8, 8});
    }
}

} // namespace
} // namespace velk::test

namespace velk::test {
namespace {

// The question lists what the restore brings back: nothing for a copy of the save on disk, the
// first five fields and how many more for a backup that differs in seven.
TEST_F(Restore, QuestionListsWhatTheRestoreChangesInTheSave) {
    openSave();
    const std::filesystem::path same = programFolder() / "SAME.VBK";
    WriteBytes(same, saveBytes());
    restoreFrom(same, [&] {
        dialogs.expectMessage(Kind::Confirmation,
                              question({{slotPath(1), same}}, q("\n\r\n\r두 세이브가 같습니다")),
                              Buttons::YesNoDefaultNo, Answer::No);
    });

    // Money and the first six items; the save's items are 1 after the stable save.
    SaveBuilder seven = stableSave();
    seven.money(5);
    for (std::size_t i = 0; i < 6; ++i) {
        seven.set(save::kItemStock + i, static_cast<std::uint8_t>(20 + i));
    }
    const std::filesystem::path backup = programFolder() / "SEVEN.VBK";
    seven.writeTo(backup);
    const auto item = [&](int edit) { return text(("Edit" + std::to_string(edit)).c_str()); };
    const QString compared =
        q("\n\r\n\r되살리면 세이브에서 항목 7개가 바뀝니다 (지금 → 백업)\n\r  소지금: ") +
        QString::fromStdString(GroupedNumber(text("Edit1").toULongLong())) + q(" → 5") +
        q("\n\r  회복의 콩: ") + item(2) + q(" → 20") + q("\n\r  회복의 쌀: ") + item(3) +
        q(" → 21") + q("\n\r  회복의 복숭아: ") + item(4) + q(" → 22") + q("\n\r  신비로운 물: ") +
        item(5) + q(" → 23") + q("\n\r  그 밖에 2개");
    restoreFrom(backup, [&] {
        dialogs.expectMessage(Kind::Confirmation, question({{slotPath(1), backup}}, compared),
                              Buttons::YesNoDefaultNo, Answer::No);
    });
}

} // namespace
} // namespace velk::test
