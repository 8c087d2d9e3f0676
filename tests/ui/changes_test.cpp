// The change list "변경 내역": what it lists is what Apply then writes, byte for byte, for random
// edits; it follows the edits as they are typed, says when nothing would change, and lists a
// value Apply would refuse with the reason.
#include "editwindowtest.h"

#include "savelayout.h"

#include <QAction>
#include <QCheckBox>
#include <QTreeWidget>
#include <map>
#include <random>
#include <tuple>

namespace velk::test {
namespace {

const QString kNothingChanges = q("적용해도 파일에서 바뀌는 것이 없습니다");

struct Row {
    QString file, field, offset, onDisk, after;
};

class ChangeList : public EditWindowTest {
protected:
    // Endings of 0 or 1 and a catalogue that is not complete: an Apply without edits writes
    // every byte of the common file back as it was.
    static Bytes steadyCommon() {
        Bytes common = CommonFileBytes();
        common[0] = 1;
        common[1] = 0;
        common[2] = 1;
        common[30] = 0;
        return common;
    }
    void openSteadySave() { openSave(stableSave(), steadyCommon()); }

    QWidget* window() { return form().findChild<QWidget*>(QStringLiteral("ChangesWindow")); }

    std::vector<Row> rows() {
        auto* list = form().findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
        std::vector<Row> shown;
        for (int i = 0; list != nullptr && i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            shown.push_back(
                {item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)});
        }
        return shown;
    }

    // Shown through its menu item; false when it did not open.
    bool showList() {
        form().menuItem(QStringLiteral("D1"))->trigger();
        return window() != nullptr && window()->isVisible();
    }

    // (file name, offset) -> byte after, for the rows that are bytes.
    std::map<std::pair<QString, std::size_t>, int> listedBytes() {
        std::map<std::pair<QString, std::size_t>, int> bytes;
        for (const Row& row : rows()) {
            if (!row.offset.isEmpty()) {
                bytes[{row.file, row.offset.toULongLong()}] = row.after.section(' ', 0, 0).toInt();
            }
        }
        return bytes;
    }
};

TEST_F(ChangeList, OpensWhileASaveIsOpenAndSaysWhenNothingWouldChange) {
    rememberSaveFolder();
    EXPECT_FALSE(form().menuItem(QStringLiteral("D1"))->isEnabled());
    openSteadySave();
    QAction* item = form().menuItem(QStringLiteral("D1"));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), q("변경 내역 보기(&D)"));
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    ASSERT_TRUE(showList());
    EXPECT_EQ(window()->windowTitle(), q("변경 내역"));
    EXPECT_FALSE(window()->isModal());
    ASSERT_EQ(rows().size(), 1U);
    EXPECT_EQ(rows()[0].file, kNothingChanges);
}

TEST_F(ChangeList, FollowsTheEditsAsTheyAreTyped) {
    openSteadySave();
    ASSERT_TRUE(showList());
    replaceText(1, QStringLiteral("5"));
    // Money is three bytes, low byte first; the filler of the save differs in each.
    std::vector<Row> shown = rows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].file, QStringLiteral("SV00D.E5S"));
    EXPECT_EQ(shown[0].field, q("소지금"));
    EXPECT_EQ(shown[0].offset, QString::number(save::kMoney));
    EXPECT_EQ(shown[0].after, QStringLiteral("5 (05)"));
    type(1, QStringLiteral("7"));
    EXPECT_EQ(rows()[0].after, QStringLiteral("57 (39)"));
    replaceText(21, QStringLiteral("300"));
    bool hp = false;
    for (const Row& row : rows()) {
        hp = hp || row.field == q("조조 HP");
    }
    EXPECT_TRUE(hp);
}

TEST_F(ChangeList, ListsExactlyTheBytesApplyThenWrites) {
    std::mt19937 random(20261217);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        openSave();
        ASSERT_TRUE(showList());
        replaceText(1, QString::number(random() % 1000000));
        for (int n = 0; n < 3; ++n) {
            replaceText(2 + static_cast<int>(random() % 17), QString::number(random() % 256));
        }
        replaceText(21, QString::number(random() % 501));
        replaceText(22, QString::number(random() % 256));
        if (random() % 2 == 0) {
            form().check(2 + static_cast<int>(random() % 3))->click();
        }
        const auto listed = listedBytes();
        const Bytes save = saveBytes();
        const Bytes common = ReadBytes(commonPath());
        apply();
        dialogs.verifyDone();
        std::map<std::pair<QString, std::size_t>, int> written;
        const auto compare = [&](const QString& name, const Bytes& before, const Bytes& after) {
            for (std::size_t offset : DifferingOffsets(before, after)) {
                written[{name, offset}] = after.at(offset);
            }
        };
        compare(QStringLiteral("SV00D.E5S"), save, saveBytes());
        compare(QStringLiteral("SVCMN.E5S"), common, ReadBytes(commonPath()));
        EXPECT_EQ(listed, written);
        EXPECT_EQ(rows().size(), 1U) << "after Apply nothing is left to change";
    }
}

// An item count its byte cannot hold: Apply writes nothing at all, so no byte is listed.
TEST_F(ChangeList, ValueApplyWouldRefuseIsListedWithTheReason) {
    openSteadySave();
    ASSERT_TRUE(showList());
    replaceText(2, QStringLiteral("300"));
    std::vector<Row> shown = rows();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].field, q("회복의 콩"));
    EXPECT_TRUE(shown[0].after.startsWith(q("적용할 수 없음: ")));
    EXPECT_TRUE(shown[0].offset.isEmpty());
}

} // namespace
} // namespace velk::test
