/*
 * Helpers for window tests that work on an open save. They build a save and a common file that an
 * unchanged Apply writes back as they were, open slot 1 from them, and drive the form's edits,
 * roster combo, Apply button and menu items by index or name. The dialog helpers only queue an
 * expected message with its answer. Each one must therefore be queued before the action that
 * raises it, and the `dialogs.verifyDone()` call that follows checks that every queued message was
 * met.
 */
#include "editwindowtest.h"

#include "savelayout.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velk::test {

// Starts from `plainSave()` and sets only the units-allowed byte and officer 0's mirrored level,
// both to 10.
SaveBuilder EditWindowTest::stableSave() {
    constexpr std::uint8_t kPlainLevel = 10;
    constexpr std::uint8_t kUnitsWithinLimit = 10;
    SaveBuilder save = plainSave();
    save.set(save::kUnitsAllowed, kUnitsWithinLimit).set(save::kOfficer0LevelMirror, kPlainLevel);
    return save;
}

// Sets four bytes of the stock common file (0, 1, 2 and 30) to fixed values so that tests start
// from a known common file.
Bytes EditWindowTest::steadyCommon() {
    Bytes common = CommonFileBytes();
    common[0] = 1;
    common[1] = 0;
    common[2] = 1;
    common[30] = 0;
    return common;
}

// Every file is written before `openSlot(1)`, because the open reads them. Passing `std::nullopt`
// as `common` leaves the common file unwritten.
void EditWindowTest::openSave(const SaveBuilder& save, const std::optional<Bytes>& common) {
    rememberSaveFolder();
    writeManual();
    writeSlot(1, save);
    if (common) {
        writeCommonFile(*common);
    }
    openSlot(1);
    dialogs.verifyDone();
}

// Compares against pure `Qt::red` exactly, so a red lightened for a dark palette would not count
// as red here.
bool EditWindowTest::isRed(int edit) {
    return named::edit(form(), edit)->palette().color(QPalette::Text) == QColor(Qt::red);
}

// Ctrl+A selects the whole field first. With no keys, Backspace clears the selection and leaves
// the field empty.
void EditWindowTest::replaceText(int edit, const QString& keys) {
    QTest::keyClick(named::edit(form(), edit), Qt::Key_A, Qt::ControlModifier);
    if (keys.isEmpty()) {
        QTest::keyClick(named::edit(form(), edit), Qt::Key_Backspace);
        return;
    }
    type(edit, keys);
}

void EditWindowTest::typeLetter(int edit) {
    type(edit, QStringLiteral("x"));
}

void EditWindowTest::chooseOfficer(int officerIndex) {
    named::combo(form(), 1)->setCurrentIndex(officerIndex);
}

void EditWindowTest::apply() {
    named::button(form(), 1)->click();
}

void EditWindowTest::expectQuestion(const QString& text, Buttons buttons, Answer answer) {
    dialogs.expectMessage(ui::Dialogs::Kind::Confirmation, text, buttons, answer);
}

void EditWindowTest::expectInformation(const QString& text) {
    dialogs.expectMessage(ui::Dialogs::Kind::Information, text, Buttons::Ok, Answer::Ok);
}

// Menu items are looked up first; only when no menu item has that name is it taken as a control's
// name.
bool EditWindowTest::enabled(const char* command) {
    if (QAction* item = named::menuItem(form(), QString::fromLatin1(command))) {
        return item->isEnabled();
    }
    return named::control(form(), QString::fromLatin1(command))->isEnabled();
}

void EditWindowTest::expectError(const QString& text) {
    dialogs.expectMessage(ui::Dialogs::Kind::Error, text, Buttons::Ok, Answer::Ok);
}

} // namespace velk::test
