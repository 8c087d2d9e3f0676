// The change list "변경 내역": what it lists is what Apply then writes, byte for byte, for random
// edits; it follows the edits as they are typed, says when nothing would change, lists a value
// Apply would refuse with the reason, and a file changed on disk as the refusal alone. Esc closes
// it, Ctrl+C and its context menu copy it, and it opens where it covers least of the main window.
#include "editwindowtest.h"

#include "changeswindow.h"
#include "savefields.h"
#include "savelayout.h"
#include "windowplace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <tuple>

namespace velk::test {
namespace {

const QString kNothingChanges = q("적용해도 파일에서 바뀌는 것이 없습니다");

struct Byte {
    QString offset, now, after;
    bool operator==(const Byte&) const = default;
};

struct Row {
    QString file, field, now, after;
    std::vector<Byte> bytes; // the row's second level
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << '{' << row.file.toStdString() << " | " << row.field.toStdString() << " | "
         << row.now.toStdString() << " | " << row.after.toStdString();
    for (const Byte& byte : row.bytes) {
        *out << " [" << byte.offset.toStdString() << ": " << byte.now.toStdString() << " -> "
             << byte.after.toStdString() << ']';
    }
    *out << '}';
}

// As "모두 복사" puts them on the clipboard.
QString CopiedText(const std::vector<Row>& rows) {
    QString text = q("파일\t항목\t지금\t적용 후\n");
    for (const Row& row : rows) {
        text += QStringList{row.file, row.field, row.now, row.after}.join('\t') + '\n';
        for (const Byte& byte : row.bytes) {
            text += QStringList{QString(), byte.offset, byte.now, byte.after}.join('\t') + '\n';
        }
    }
    return text;
}

class ChangeList : public EditWindowTest {
protected:
    void openSteadySave() { openSave(stableSave(), steadyCommon()); }

    QWidget* window() { return form().findChild<QWidget*>(QStringLiteral("ChangesWindow")); }

    // As the window shows them once the events of the edit have run.
    std::vector<Row> rows() {
        QCoreApplication::processEvents();
        auto* list = form().findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
        std::vector<Row> shown;
        for (int i = 0; list != nullptr && i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            Row row{item->text(0), item->text(1), item->text(2), item->text(3), {}};
            for (int b = 0; b < item->childCount(); ++b) {
                const QTreeWidgetItem* byte = item->child(b);
                EXPECT_TRUE(byte->text(0).isEmpty());
                row.bytes.push_back({byte->text(1), byte->text(2), byte->text(3)});
            }
            shown.push_back(row);
        }
        return shown;
    }

    // Every column but the last is as wide as Qt would make it to show its texts whole, the
    // bytes' too once the rows are open.
    void expectNoTextCut() {
        rows();
        auto* list = form().findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
        list->expandAll();
        for (int column = 0; column < 3; ++column) {
            const int shown = list->header()->sectionSize(column);
            list->resizeColumnToContents(column);
            EXPECT_GE(shown, list->header()->sectionSize(column)) << "column " << column;
            list->header()->resizeSection(column, shown);
        }
    }

    // Shown through its menu item; false when it did not open.
    bool showList() {
        named::menuItem(form(), QStringLiteral("D1"))->trigger();
        return window() != nullptr && window()->isVisible();
    }

    // (file name, offset) -> byte after, for the bytes of every row.
    std::map<std::pair<QString, std::size_t>, int> listedBytes() {
        std::map<std::pair<QString, std::size_t>, int> bytes;
        for (const Row& row : rows()) {
            for (const Byte& byte : row.bytes) {
                bytes[{row.file, byte.offset.section(' ', 1).toULongLong()}] =
                    byte.after.section(' ', 0, 0).toInt();
            }
        }
        return bytes;
    }

    QString summary() { return form().findChild<QLabel*>(QStringLiteral("ChangeSummary"))->text(); }
};

TEST_F(ChangeList, OpensWhileASaveIsOpenAndSaysWhenNothingWouldChange) {
    rememberSaveFolder();
    EXPECT_FALSE(named::menuItem(form(), QStringLiteral("D1"))->isEnabled());
    openSteadySave();
    QAction* item = named::menuItem(form(), QStringLiteral("D1"));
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
    const QString moneyNow = QString::fromStdString(GroupedNumber(text("Edit1").toULongLong()));
    replaceText(1, QStringLiteral("5"));
    // Money is three bytes, low byte first; the filler of the save differs in each.
    std::vector<Row> shown = rows();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].file, QStringLiteral("SV00D.E5S"));
    EXPECT_EQ(shown[0].field, q("소지금"));
    EXPECT_EQ(shown[0].now, moneyNow);
    EXPECT_EQ(shown[0].after, QStringLiteral("5"));
    ASSERT_EQ(shown[0].bytes.size(), 3U);
    EXPECT_EQ(shown[0].bytes[0].offset, q("위치 %1").arg(save::kMoney));
    EXPECT_EQ(shown[0].bytes[0].after, QStringLiteral("5 (05)"));
    EXPECT_EQ(summary(), q("항목 1개, 바이트 3개"));
    type(1, QStringLiteral("7"));
    type(1, QStringLiteral("000"));
    EXPECT_EQ(rows()[0].after, QStringLiteral("57,000"));
    // The rows follow the order of the fields on screen: the first page, then the officer.
    replaceText(21, QStringLiteral("300"));
    shown = rows();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0].field, q("소지금"));
    EXPECT_EQ(shown[1].field, q("조조 HP"));
    EXPECT_EQ(shown[1].after, QStringLiteral("300"));
    expectNoTextCut();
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
            named::check(form(), 2 + static_cast<int>(random() % 3))->click();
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
    EXPECT_TRUE(shown[0].bytes.empty());
    EXPECT_EQ(summary(), q("항목 0개, 바이트 0개"));
    expectNoTextCut();
}

// With nothing edited Apply is off and nothing would change, also where the common file holds
// endings other than 0 and 1; an edit lists its bytes and none of the endings nobody turned.
TEST_F(ChangeList, EndingsNobodyTurnedAreNeverListed) {
    Bytes common = CommonFileBytes();
    common[0] = 7;
    common[1] = 2;
    common[2] = 1;
    common[30] = 0; // the catalogue not complete, so that Apply leaves it alone
    openSave(stableSave(), common);
    ASSERT_TRUE(showList());
    ASSERT_EQ(rows().size(), 1U);
    EXPECT_EQ(rows()[0].file, kNothingChanges);

    replaceText(1, QStringLiteral("5"));
    named::check(form(), 3)->click(); // the 2 read as unseen, turned on
    std::map<std::pair<QString, std::size_t>, int> expected;
    for (const auto& [at, after] : listedBytes()) {
        if (at.first == QStringLiteral("SVCMN.E5S")) {
            expected[at] = after;
        }
    }
    EXPECT_EQ(expected, (std::map<std::pair<QString, std::size_t>, int>{
                            {{QStringLiteral("SVCMN.E5S"), 1}, 1}}));
    apply();
    dialogs.verifyDone();
    Bytes after = ReadBytes(commonPath());
    EXPECT_EQ(after[0], 7);
    EXPECT_EQ(after[1], 1);
    EXPECT_EQ(after[2], 1);
}

// After a change on disk Apply writes nothing: the list says so and lists no byte, until the
// file holds again what the editor read.
TEST_F(ChangeList, AFileChangedOnDiskIsTheRefusalAlone) {
    openSteadySave();
    ASSERT_TRUE(showList());
    replaceText(1, QStringLiteral("5"));
    const Bytes read = saveBytes();
    Bytes game = read;
    game.at(save::kMoney) ^= 1;
    {
        std::fstream out(slotPath(1), std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(game.data()),
                  static_cast<std::streamsize>(game.size()));
    }
    type(1, QStringLiteral("7"));
    std::vector<Row> shown = rows();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].field, QStringLiteral("SV00D.E5S"));
    EXPECT_EQ(shown[0].after, q("적용할 수 없음: 세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다"));
    EXPECT_TRUE(shown[0].bytes.empty());

    WriteBytes(slotPath(1), read);
    type(1, QStringLiteral("0"));
    shown = rows();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].after, QStringLiteral("570"));
    ASSERT_FALSE(shown[0].bytes.empty());
    EXPECT_EQ(shown[0].bytes[0].after, QStringLiteral("58 (3A)")); // 570 is 0x23A
}

TEST_F(ChangeList, EscClosesItAndCopyTakesEveryRow) {
    openSteadySave();
    ASSERT_TRUE(showList());
    replaceText(1, QStringLiteral("5"));
    replaceText(21, QStringLiteral("300"));
    const std::vector<Row> shown = rows();
    ASSERT_EQ(shown.size(), 2U);
    const QString expected = CopiedText(shown);
    auto* list = form().findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    // The context menu holds the same command.
    QApplication::clipboard()->clear();
    ASSERT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_EQ(list->actions()[0]->text(), q("모두 복사(&C)"));
    list->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(window()->isVisible());
}

// Each edit refreshes the list from what it showed: a row whose field stays keeps its texts and
// bytes, a changed one shows its new ones, rows and notes come and go around the others, and a
// state reached again shows as it did the first time, its count below and its copy too.
TEST_F(ChangeList, EveryRowStaysRightAsRowsChangeComeAndGo) {
    openSteadySave();
    ASSERT_TRUE(showList());
    const QString itemRead = text("Edit3");
    const QString itemEdited = QString::number((itemRead.toInt() + 1) % 100);
    const QString hpRead = text("Edit21");
    const QString beansRead = text("Edit2");
    replaceText(1, QStringLiteral("5"));
    rows();
    replaceText(3, itemEdited);
    rows();
    replaceText(21, QStringLiteral("300"));
    const std::vector<Row> all = rows();
    ASSERT_EQ(all.size(), 3U);
    ASSERT_EQ(all[0].field, q("소지금"));
    ASSERT_EQ(all[2].field, q("조조 HP"));
    ASSERT_EQ(all[0].bytes.size(), 3U);
    const Row& money5 = all[0];
    const Row& item = all[1];
    const Row& hp = all[2];
    Row money7 = money5;
    money7.after = QStringLiteral("7");
    money7.bytes[0].after = QStringLiteral("7 (07)");

    const struct {
        const char* what;
        int edit;
        QString keys;
        std::vector<Row> shown;
    } steps[] = {
        {"money changes, the others stay", 1, QStringLiteral("7"), {money7, item, hp}},
        {"the item as read: the middle row goes", 3, itemRead, {money7, hp}},
        {"the item again: its row comes back between", 3, itemEdited, {money7, item, hp}},
        {"HP as read: the last row goes", 21, hpRead, {money7, item}},
        {"money as before", 1, QStringLiteral("5"), {money5, item}},
        {"the item as read: one row left", 3, itemRead, {money5}},
        {"HP again: a row of two bytes after one of three",
         21,
         QStringLiteral("300"),
         {money5, hp}},
        {"the item again: all as they were", 3, itemEdited, all},
    };
    const auto expectShown = [this](const std::vector<Row>& shown) {
        EXPECT_EQ(rows(), shown);
        std::size_t bytes = 0;
        for (const Row& row : shown) {
            bytes += row.bytes.size();
        }
        EXPECT_EQ(summary(), q("항목 %1개, 바이트 %2개").arg(shown.size()).arg(bytes));
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        replaceText(step.edit, step.keys);
        expectShown(step.shown);
    }

    // A value Apply would refuse keeps every byte from being written: its note is the list
    // alone, and once it is gone the rows are back as they were.
    replaceText(2, QStringLiteral("300"));
    const std::vector<Row> refused = rows();
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_EQ(refused[0].field, q("회복의 콩"));
    EXPECT_TRUE(refused[0].after.startsWith(q("적용할 수 없음: ")));
    EXPECT_TRUE(refused[0].bytes.empty());
    EXPECT_EQ(summary(), q("항목 0개, 바이트 0개"));
    replaceText(2, beansRead);
    expectShown(all);

    auto* list = form().findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), CopiedText(all));
    expectNoTextCut();
}

// The covered area of the main window, against the least any place on the screen gives.
int Covered(const QRect& window, const QRect& main) {
    const QRect both = window.intersected(main);
    return both.isEmpty() ? 0 : both.width() * both.height();
}

int LeastCoverable(const QRect& screen, const QRect& main, const QSize& size) {
    int least = Covered(QRect(screen.topLeft(), size), main);
    for (int x = screen.left(); x + size.width() <= screen.right() + 1; x += 4) {
        for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += 4) {
            least = std::min(least, Covered(QRect(QPoint(x, y), size), main));
        }
    }
    return least;
}

TEST_F(ChangeList, OpensBesideTheMainWindowOrWhereItCoversLeast) {
    const QSize size(520, 360);
    const struct {
        const char* what;
        QRect screen, main;
        std::optional<QPoint> at; // where a free place beside it is
    } cases[] = {
        {"room on the right", {0, 0, 1920, 1080}, {100, 100, 800, 600}, QPoint(908, 100)},
        {"room on the left only", {0, 0, 1920, 1080}, {1000, 50, 800, 600}, QPoint(472, 50)},
        {"room below only", {0, 0, 1280, 900}, {1, 1, 900, 500}, QPoint(1, 509)},
        {"no room anywhere", {0, 0, 800, 600}, {80, 60, 640, 480}, std::nullopt},
        {"the main window over the edge", {0, 0, 800, 600}, {-100, 200, 700, 500}, std::nullopt},
    };
    for (const auto& c : cases) {
        const QPoint at = ui::PlaceBeside(c.screen, c.main, size);
        const QRect placed(at, size);
        EXPECT_TRUE(c.screen.contains(placed)) << c.what;
        EXPECT_EQ(Covered(placed, c.main), LeastCoverable(c.screen, c.main, size)) << c.what;
        if (c.at) {
            EXPECT_EQ(at, *c.at) << c.what;
        }
    }

    openSteadySave();
    ASSERT_TRUE(showList());
    const QRect screen = form().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window()->frameGeometry()));
    EXPECT_EQ(Covered(window()->frameGeometry(), form().frameGeometry()),
              LeastCoverable(screen, form().frameGeometry(), window()->frameGeometry().size()));
}

} // namespace
} // namespace velk::test
