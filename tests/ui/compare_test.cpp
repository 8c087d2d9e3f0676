// Comparing the open save with another save file in the window "세이브 비교", and the open save
// exported as CSV: the two items of the 파일 menu, what they show and write.
#include "editwindowtest.h"

#include "failuretexts.h"
#include "savecsv.h"
#include "savelayout.h"
#include "textedge.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <set>

namespace velk::test {
namespace {

// (group, field, open save's value, other value); a group's own row has the group alone.
using Row = std::array<QString, 4>;

// Fixture helpers that read the compare window back through object names. window() is null until a
// compare has succeeded, so rows(), headers() and note() assume a compare window is already shown.
class CompareTest : public EditWindowTest {
protected:
    QWidget* window() { return form().findChild<QWidget*>(QStringLiteral("CompareWindow")); }

    // Scripts the open-file dialog to answer with the other file, triggers the compare item M1,
    // then checks that every scripted dialog was consumed.
    void compareWith(const std::filesystem::path& other) {
        dialogs.expectOpenFile(ui::fromPath(other));
        named::menuItem(form(), QStringLiteral("M1"))->trigger();
        dialogs.verifyDone();
    }

    // Flattens the two-level tree into rows. Each top-level group gives a row with only its name,
    // followed by one row per child carrying the group, field and both value columns; a group with
    // two changed fields yields three rows.
    std::vector<Row> rows() {
        auto* list = window()->findChild<QTreeWidget*>(QStringLiteral("CompareList"));
        std::vector<Row> shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* group = list->topLevelItem(i);
            shown.push_back({group->text(0), {}, {}, {}});
            for (int j = 0; j < group->childCount(); ++j) {
                const QTreeWidgetItem* field = group->child(j);
                shown.push_back({group->text(0), field->text(0), field->text(1), field->text(2)});
            }
        }
        return shown;
    }

    // Column 0 labels the item, column 1 names the open save and column 2 names the other file.
    QStringList headers() {
        const QTreeWidgetItem* header =
            window()->findChild<QTreeWidget*>(QStringLiteral("CompareList"))->headerItem();
        return {header->text(0), header->text(1), header->text(2)};
    }

    QLabel* note() { return window()->findChild<QLabel*>(QStringLiteral("CompareNote")); }
};

// Before any save is open, both items are disabled yet already carry a status tip; openSave
// enables them.
TEST_F(CompareTest, ItemsOfTheFileMenuEnabledWhileASaveIsOpen) {
    rememberSaveFolder();
    const std::pair<const char*, const char*> items[] = {{"M1", "다른 세이브와 비교(&M)..."},
                                                         {"T1", "세이브 내용 내보내기(&T)..."}};
    for (const auto& [name, caption] : items) {
        EXPECT_EQ(named::menuItem(form(), q(name))->text(), q(caption));
        EXPECT_FALSE(named::menuItem(form(), q(name))->isEnabled()) << name;
        EXPECT_FALSE(named::menuItem(form(), q(name))->statusTip().isEmpty()) << name;
    }
    openSave();
    for (const auto& [name, caption] : items) {
        EXPECT_TRUE(named::menuItem(form(), q(name))->isEnabled()) << name;
    }
    // Collects the uppercased letter after the first '&' of each 파일 menu action. insert reports
    // false on a repeat, so two actions sharing a mnemonic fail with that action's text.
    std::set<QChar> mnemonics;
    for (const QAction* action : form().findChild<QMenu*>(q("F1"))->actions()) {
        const qsizetype at = action->text().indexOf(QLatin1Char('&'));
        if (at >= 0) {
            EXPECT_TRUE(mnemonics.insert(action->text().at(at + 1).toUpper()).second)
                << action->text().toStdString();
        }
    }
}

TEST_F(CompareTest, ListsTheFieldsThatDifferGroupedWithBothValues) {
    openSave();
    SaveBuilder other = stableSave();
    // Money, officer 5's attack and weapon, and one item stock are changed, so the changes fall
    // into two groups. Two group rows plus four field rows give the six rows asserted below.
    other.money(99999).officerByte(5, officer::kAttack, 99).officerByte(5, officer::kWeapon, 19);
    other.set(save::kItemStock + 2, 7);
    writeSlot(2, other);
    // The open save's bytes are taken before comparing, so the later check can show that the
    // compare only read them.
    const Bytes open = saveBytes();
    compareWith(slotPath(2));

    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), q("세이브 비교"));
    // The window is modeless: no modal widget is active and the main form stays enabled while it
    // is up.
    EXPECT_FALSE(window()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form().isEnabled());
    EXPECT_EQ(headers(), QStringList({q("항목"), q("SV00D.E5S"), q("SV01D.E5S")}));
    const std::vector<Row> shown = rows();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], (Row{q("일반"), {}, {}, {}}));
    // Money is shown with a thousands separator, so 99999 appears as "99,999".
    EXPECT_EQ(shown[1][1], q("소지금"));
    EXPECT_EQ(shown[1][3], q("99,999"));
    EXPECT_EQ(shown[2][1], q("회복의 복숭아"));
    EXPECT_EQ(shown[2][3], q("7"));
    EXPECT_EQ(shown[3], (Row{q("조인"), {}, {}, {}}));
    EXPECT_EQ(shown[4], (Row{q("조인"), q("공격력"), q("40"), q("99")}));
    EXPECT_EQ(shown[5], (Row{q("조인"), q("무기"), q("단검"), q("구리보검")}));
    EXPECT_TRUE(note()->isHidden());
    EXPECT_EQ(saveBytes(), open); // only read
    EXPECT_TRUE(named::menuItem(form(), QStringLiteral("O1"))->isEnabled());
}

TEST_F(CompareTest, SaysWhenTheSavesAreTheSameAndNamesAFileOfTheWrongSize) {
    openSave();
    // A byte-identical copy with the same file name sits in another folder. The list then shows a
    // single "same" row, and the third header gives the full path rather than the bare name.
    const auto copy = programFolder() / "SV00D.E5S";
    WriteBytes(copy, saveBytes());
    compareWith(copy);
    EXPECT_EQ(rows(), std::vector<Row>({Row{q("두 세이브가 같습니다"), {}, {}, {}}}));
    // The same name is told apart by its folder.
    EXPECT_EQ(headers()[2], ui::fromPath(copy));

    Bytes shorter = saveBytes();
    // A money byte is flipped before the file is cut to 9000 bytes, so one difference lies inside
    // the compared prefix. The result is a group row plus the 소지금 row, and the note reports both
    // sizes.
    shorter[save::kMoney] ^= 0xFF;
    shorter.resize(9000);
    const auto cut = programFolder() / "cut.E5S";
    WriteBytes(cut, shorter);
    compareWith(cut);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1][1], q("소지금"));
    EXPECT_TRUE(note()->isVisibleTo(window()));
    EXPECT_EQ(note()->text(), q("cut.E5S의 크기가 9,000바이트입니다 (세이브 파일은 21,724바이트)\n"
                                "두 파일에 모두 있는 앞의 9,000바이트만 비교했습니다"));
}

TEST_F(CompareTest, AFileThatCannotBeReadIsNamedAndCancelDoesNothing) {
    openSave();
    // A nullopt answer stands for a cancelled dialog: no window appears. The request also shows
    // that the dialog started in the remembered save folder.
    dialogs.expectOpenFile(std::nullopt);
    named::menuItem(form(), QStringLiteral("M1"))->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(dialogs.fileRequests().back().initialFolder, ui::fromPath(saveFolder()));

    // A directory is picked as the other file; the expected error names it as not a regular file,
    // and no window is created.
    const auto folder = programFolder() / "folder";
    std::filesystem::create_directory(folder);
    dialogs.expectOpenFile(ui::fromPath(folder));
    expectError(OpenFailure(folder, FileProblem::NotRegular));
    named::menuItem(form(), QStringLiteral("M1"))->trigger();
    dialogs.verifyDone();
    EXPECT_EQ(window(), nullptr);
}

TEST_F(CompareTest, ExportWritesTheCsvOfTheSaveAndItsCommonFile) {
    openSave();
    // The save dialog is cancelled first so its request can be inspected: the default name comes
    // from the save's stem with .csv, it starts in the program folder and asks before replacing,
    // and nothing is written.
    dialogs.expectSaveFile(std::nullopt);
    named::menuItem(form(), QStringLiteral("T1"))->trigger();
    dialogs.verifyDone();
    const Dialogs::FileRequest& request = dialogs.fileRequests().back();
    EXPECT_EQ(request.fileName, q("SV00D.csv"));
    EXPECT_EQ(request.initialFolder, ui::fromPath(programFolder()));
    EXPECT_EQ(request.defaultSuffix, q("csv"));
    EXPECT_TRUE(request.askBeforeReplacing);
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "SV00D.csv"));

    // Answered with no suffix, yet the file is expected at SV00D.csv. Its bytes must equal
    // ExportSaveCsv of slot 1 and include the common file's 보물도감 row.
    dialogs.expectSaveFile(ui::fromPath(programFolder() / "SV00D"));
    expectInformation(q("SV00D.csv 로 저장되었습니다"));
    named::menuItem(form(), QStringLiteral("T1"))->trigger();
    dialogs.verifyDone();
    const Bytes written = ReadBytes(programFolder() / "SV00D.csv");
    const std::string csv = ExportSaveCsv(slotPath(1));
    EXPECT_EQ(std::string(written.begin(), written.end()), csv);
    EXPECT_NE(csv.find("공통 파일,,보물도감,"), std::string::npos);
}

TEST_F(CompareTest, ExportNeverReplacesTheSaveOrTheCommonFile) {
    openSave();
    const Bytes save = saveBytes();
    const Bytes common = ReadBytes(commonPath());
    // Choosing either the open save or its common file as the export target brings a warning and
    // writes nothing; the bytes read beforehand are compared after both tries.
    for (const auto& [target, name] :
         {std::pair{slotPath(1), "SV00D.E5S"}, std::pair{commonPath(), "SVCMN.E5S"}}) {
        dialogs.expectSaveFile(ui::fromPath(target));
        dialogs.expectMessage(Kind::Warning,
                              q(name) + q(" 은(는) 내보낼 세이브 파일이나 보물도감 파일입니다\n\r"
                                          "내보내지 않았습니다"),
                              Buttons::Ok, Answer::Ok);
        named::menuItem(form(), QStringLiteral("T1"))->trigger();
        dialogs.verifyDone();
    }
    EXPECT_EQ(saveBytes(), save);
    EXPECT_EQ(ReadBytes(commonPath()), common);
}

} // namespace
} // namespace velk::test
