// The officer search dialog: as it is built, the commands that open it, finding officers and
// swap targets, its history, and the main window staying usable beside it.
#include "editwindowtest.h"

#include "officersearchdialog.h"
#include "savelayout.h"
#include "statusline.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace velk::test {
namespace {

using ui::OfficerSearchDialog;

// The text the name field is left holding after a lookup that matches no officer; the tests
// compare the field against it rather than expecting a message box.
const QString kNotFound = q("그런 애는 없는데요...");

// Each helper reaches the dialog through form(), so every call looks the child up again by object
// name instead of keeping a pointer between steps.
class SearchTest : public EditWindowTest {
protected:
    OfficerSearchDialog& search() { return *form().searchDialog(); }
    // This is null if the dialog has no child of that name, and the helpers dereference it without
    // a check.
    QComboBox* nameField() { return search().findChild<QComboBox*>(q("ComboBox1")); }
    // option(1) is the officer-data mode and option(2) the swap-target mode, matching RadioButton1
    // and RadioButton2 in the layout table below.
    QRadioButton* option(int n) {
        return search().findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n));
    }
    // The name typed into the field, then Enter.
    void find(const QString& name) {
        // setEditText only replaces the text; the history list grows only when a search finds a
        // name, as HistoryHoldsEachFoundNameOnceInSortedOrder shows.
        nameField()->setEditText(name);
        pressEnter();
    }
    // The list has the focus; its text field gets the keys from it.
    void pressEnter() { QTest::keyClick(nameField(), Qt::Key_Return); }
    // The items are read in list order, so the result shows the sorting and de-duplication the
    // dialog applies.
    QStringList history() {
        QStringList names;
        for (int i = 0; i < nameField()->count(); ++i) {
            names << nameField()->itemText(i);
        }
        return names;
    }
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failed load.
    void openAtOfficer(int officerIndex) {
        openSave();
        chooseOfficer(officerIndex);
        ASSERT_EQ(form().loadedOfficer(), officerIndex);
    }
};

TEST_F(SearchTest, IsBuiltHiddenBesideTheMainWindow) {
    OfficerSearchDialog& dialog = search();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.windowTitle(), q("장수 검색"));
    EXPECT_EQ(dialog.statusTip(), q("장수 검색 윈도우 입니다"));
    // With the minimum equal to the maximum, the 278 by 76 size is fixed and the user cannot
    // resize it.
    EXPECT_EQ(dialog.size(), QSize(278, 76));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog.parentWidget(), &form()); // stays above the main window
    EXPECT_TRUE(dialog.isWindow());
    // With no close, minimize or maximize button, Button2 is the only way to hide it (see
    // OnlyItsCloseButtonHidesIt).
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Without a title bar no window manager can put buttons on it (openbox:
    // tests/ui/ontop_test.sh).
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(dialog.font().pixelSize(), 11);

    // Each row checks one control; a zero width or height skips that dimension, so ComboBox1
    // checks only its width of 177 and leaves its height to the style.
    const struct {
        const char* name;
        QPoint place;
        QSize size; // empty: only the place is given
        const char* caption;
        const char* hint;
    } controls[] = {
        {"ComboBox1", {8, 8}, {177, 0}, "", "검색할 장수의 이름을 입력합니다"},
        {"Button1", {192, 8}, {75, 25}, "찾기(&F)", "장수를 찾습니다 (Enter)"},
        {"Button2", {192, 40}, {75, 25}, "닫기(&C)", "장수 검색창을 닫습니다 (Alt+C)"},
        {"RadioButton1",
         {8, 36},
         {},
         "장수 데이터 검색",
         "장수 검색창을 장수 데이터 검색 모드로 전환 합니다"},
        {"RadioButton2",
         {8, 56},
         {},
         "교환할 장수 검색",
         "장수 검색창을 교환할 장수 검색 모드로 전환 합니다"},
    };
    for (const auto& c : controls) {
        QWidget* w = named::control(dialog, QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->pos(), c.place) << c.name;
        if (c.size.width() > 0) {
            EXPECT_EQ(w->width(), c.size.width()) << c.name;
        }
        if (c.size.height() > 0) {
            EXPECT_EQ(w->height(), c.size.height()) << c.name;
        }
        // The dialog's last pixel column is 277 and its last row is 75, so every control must lie
        // inside it; for example, Button1 at x 192 with width 75 ends at 266.
        EXPECT_LE(w->geometry().right(), 277) << c.name;
        EXPECT_LE(w->geometry().bottom(), 75) << c.name;
        // Only buttons carry a caption; the combo box is not a QAbstractButton, so its empty
        // caption is never compared.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(button->text(), q(c.caption)) << c.name;
        }
        EXPECT_EQ(w->statusTip(), q(c.hint)) << c.name;
        EXPECT_EQ(w->font().pixelSize(), 13) << c.name;
    }
    EXPECT_TRUE(nameField()->isEditable());
    // With no completer, typing does not fill in names from the history.
    EXPECT_EQ(nameField()->completer(), nullptr);
    EXPECT_EQ(nameField()->count(), 0);
    EXPECT_FALSE(option(1)->isChecked());
    EXPECT_FALSE(option(2)->isChecked());
}

TEST_F(SearchTest, CommandsWaitForALoadedSave) {
    rememberSaveFolder();
    // F2 is a menu item while Button8 and Button9 are controls, so the loop falls back to the
    // control when no menu item has that name.
    for (const char* command : {"F2", "Button8", "Button9"}) {
        QAction* item = named::menuItem(form(), QString::fromLatin1(command));
        EXPECT_FALSE(item ? item->isEnabled() : named::control(form(), q(command))->isEnabled())
            << command;
    }
    openSave();
    EXPECT_TRUE(named::menuItem(form(), q("F2"))->isEnabled());
    EXPECT_TRUE(named::button(form(), 8)->isEnabled());
    EXPECT_TRUE(named::button(form(), 9)->isEnabled());
}

TEST_F(SearchTest, CommandsShowItCentredOverTheMainWindowInTheirMode) {
    const struct {
        const char* command;
        int checkedOption; // 0: neither
    } cases[] = {{"F2", 0}, {"Button8", 1}, {"Button9", 2}, {"F2", 2}};
    openSave();
    shownForm();
    for (const auto& c : cases) {
        if (QAction* item = named::menuItem(form(), q(c.command))) {
            item->trigger();
        } else {
            qobject_cast<QPushButton*>(named::control(form(), q(c.command)))->click();
        }
        EXPECT_TRUE(search().isVisible()) << c.command;
        EXPECT_EQ(option(1)->isChecked(), c.checkedOption == 1) << c.command;
        EXPECT_EQ(option(2)->isChecked(), c.checkedOption == 2) << c.command;
        // The 2-pixel tolerance in Manhattan distance allows for rounding when a centre falls on a
        // half pixel.
        EXPECT_LE((search().geometry().center() - form().geometry().center()).manhattanLength(), 2)
            << c.command;
    }
    // The mode buttons hand the focus to the name field.
    named::control(search(), q("Button2"))->setFocus();
    ASSERT_EQ(search().focusWidget(), named::control(search(), q("Button2")));
    // Clicking Button9 while the dialog is already open still moves the focus into the name field.
    named::button(form(), 9)->click();
    EXPECT_EQ(search().focusWidget(), nameField());
}

TEST_F(SearchTest, OnlyItsCloseButtonHidesIt) {
    openSave();
    named::button(form(), 8)->click();
    // close() returns false because the close is refused, and the dialog stays visible.
    EXPECT_FALSE(search().close());
    EXPECT_TRUE(search().isVisible());
    find(q("하후돈")); // a search never closes it
    EXPECT_TRUE(search().isVisible());
    qobject_cast<QPushButton*>(named::control(search(), q("Button2")))->click();
    EXPECT_TRUE(search().isHidden());
}

TEST_F(SearchTest, OfficerModeChoosesTheOfficerByItsWholeName) {
    openAtOfficer(3);
    named::button(form(), 8)->click();
    // Part of a name matches nothing; only a whole name selects an officer, and officer 3 stays
    // loaded.
    find(q("하후"));
    EXPECT_EQ(nameField()->currentText(), kNotFound);
    EXPECT_EQ(form().loadedOfficer(), 3);
    // After a failure the field text is selected, so typing replaces it, and a second Enter looks
    // up kNotFound itself.
    pressEnter(); // the text now in the field is looked up, and fails again
    EXPECT_EQ(nameField()->currentText(), kNotFound);
    EXPECT_EQ(nameField()->lineEdit()->selectedText(), kNotFound);

    find(q("조조"));
    // Combo 1 is the main window's officer list; the found officer's index becomes current and is
    // loaded.
    EXPECT_EQ(named::combo(form(), 1)->currentIndex(), 0);
    EXPECT_EQ(form().loadedOfficer(), 0);
    EXPECT_EQ(nameField()->currentText(), q("조조"));
    EXPECT_EQ(nameField()->lineEdit()->selectedText(), q("조조"));
}

TEST_F(SearchTest, OfficerModeAsksAboutPendingEditsFirst) {
    openAtOfficer(3);
    type(19, q("5"));
    ASSERT_TRUE(form().editsPending());
    // Answering No drops the pending edit, so the save bytes stay unchanged while officer 1 loads.
    const Bytes before = saveBytes();
    named::button(form(), 8)->click();
    expectQuestion(kSaveEditsQuestion, Buttons::YesNo, Answer::No);
    find(q("하후돈"));
    EXPECT_EQ(form().loadedOfficer(), 1);
    EXPECT_FALSE(form().editsPending());
    EXPECT_EQ(saveBytes(), before);
}

TEST_F(SearchTest, SwapModeSetsTheTargetAndLeavesTheSwapModesAlone) {
    // Officer 3 shows a face-only target: only the face swap is open to it. Choosing target 0
    // in the list would open the other modes again; the search does not.
    constexpr std::uint8_t kFaceOnlyTarget = 210;
    openSave(stableSave().officerByte(3, officer::kFace, kFaceOnlyTarget));
    chooseOfficer(3);
    // This records the checked and enabled state of radios 3 to 5, so the comparison after the
    // search catches any change to the swap modes.
    const auto swapModes = [this] {
        std::vector<std::pair<bool, bool>> states;
        for (int n = 3; n <= 5; ++n) {
            states.emplace_back(named::radio(form(), n)->isChecked(),
                                named::radio(form(), n)->isEnabled());
        }
        return states;
    };
    const auto before = swapModes();
    ASSERT_TRUE(named::radio(form(), 4)->isChecked());
    ASSERT_FALSE(form().editsPending());

    named::button(form(), 9)->click();
    find(q("웃는조조"));
    // Combo 6 takes the found target at index 0, and button 1 and tool button 4 become enabled,
    // while the loaded officer stays 3.
    EXPECT_EQ(named::combo(form(), 6)->currentIndex(), 0);
    EXPECT_TRUE(named::button(form(), 1)->isEnabled());
    EXPECT_TRUE(named::toolButton(form(), 4)->isEnabled());
    EXPECT_EQ(swapModes(), before);
    EXPECT_EQ(form().loadedOfficer(), 3);
}

TEST_F(SearchTest, BeforeAnyModeWasChosenItFindsSwapTargets) {
    openAtOfficer(2);
    // Opening through F2 leaves neither mode checked, and a search then acts as a swap-target
    // search.
    named::menuItem(form(), q("F2"))->trigger(); // F3
    find(q("웃는조조"));
    EXPECT_EQ(named::combo(form(), 6)->currentIndex(), 0);
    EXPECT_EQ(form().loadedOfficer(), 2);
    // Setting the target is itself an edit, so edits are pending without any field having been
    // typed in.
    EXPECT_TRUE(form().editsPending());
}

TEST_F(SearchTest, HistoryHoldsEachFoundNameOnceInSortedOrder) {
    openSave();
    named::button(form(), 8)->click();
    // The partial name fails and is not added, the repeated name is kept only once, and the list
    // ends up in the sorted order given below.
    for (const char* name : {"하후돈", "조조", "하후", "하후돈", "관우"}) {
        find(q(name));
    }
    EXPECT_EQ(history(), (QStringList{q("관우"), q("조조"), q("하후돈")}));
    EXPECT_EQ(form().loadedOfficer(), 3); // 관우
}

TEST_F(SearchTest, AClickInTheNameFieldSelectsItsText) {
    openSave();
    named::button(form(), 8)->click();
    nameField()->setEditText(q("하후돈"));
    // The text is deselected first, so any selection afterwards comes from the click alone.
    nameField()->lineEdit()->deselect();
    QTest::mouseClick(nameField()->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(nameField()->lineEdit()->selectedText(), q("하후돈"));
}

TEST_F(SearchTest, MainWindowStaysUsableBesideIt) {
    openSave();
    shownForm();
    named::button(form(), 8)->click();
    ASSERT_TRUE(search().isVisible());
    // No modal widget is active, so the main window keeps taking input while the dialog is shown.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    type(19, q("7"));
    EXPECT_TRUE(isRed(19));
    EXPECT_TRUE(form().editsPending());
    EXPECT_TRUE(search().isVisible());
}

TEST_F(SearchTest, ItsHintsShowInTheMainStatusLine) {
    openSave();
    named::button(form(), 8)->click();
    QWidget* findButton = named::control(search(), q("Button1"));
    // The enter event goes straight to the button, and its hint must appear in panel 0 of the main
    // window's status line rather than in the dialog.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(findButton, &enter);
    EXPECT_EQ(named::statusBar(form(), 1)->panelText(0), q("장수를 찾습니다 (Enter)"));
}

} // namespace
} // namespace velk::test
