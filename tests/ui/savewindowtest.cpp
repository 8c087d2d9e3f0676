/*
 * Implements the SaveWindowTest helpers. The constructor makes a saves folder under the program
 * folder, and slotPath and commonPath name files inside it. The write helpers put chosen bytes at
 * those paths. expectOpenPrompts looks at what is on disk at the moment it is called to decide
 * which prompts an open will show, so tests must write their files before calling openSlot. text
 * and type reach the form's controls by name.
 */
#include "savewindowtest.h"

#include "names.h"
#include "savelayout.h"
#include "settings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <strings.h>

namespace velk::test {

namespace {

// The information message expected when no file in the program folder is named VELK.MNU in any
// letter case.
const QString kManualMissing = QStringLiteral(
    "매뉴얼 파일인 VELK.MNU 파일을 찾을 수 없습니다.\n\r\n\r매뉴얼 기능은 작동하지 않습니다.\n\r"
    "매뉴얼 기능을 작동시키려면 매뉴얼 파일을 에디터가 있는 경로에 복사하십시오.");
// The error expected each time the common file is missing from the save folder; a slot open
// expects it twice.
const QString kCommonMissing = QStringLiteral("현재 폴더에서 보물도감 파일을 찾을 수 없습니다");

} // namespace

// Created up front so the writers have an existing folder to write into.
SaveWindowTest::SaveWindowTest() : saveFolder_(programFolder() / "saves") {
    std::filesystem::create_directories(saveFolder_);
}

std::filesystem::path SaveWindowTest::slotPath(int slot) const {
    return saveFolder_ / SlotFileName(slot);
}

std::filesystem::path SaveWindowTest::commonPath() const {
    return saveFolder_ / std::string(kCommonFileName);
}

SaveBuilder SaveWindowTest::plainSave() {
    SaveBuilder save;
    // Every index from 0 to kOfficerCount - 1 is made plain, so no officer record keeps the
    // builder's defaults.
    for (int i = 0; i < save::kOfficerCount; ++i) {
        save.plainOfficer(i);
    }
    return save;
}

void SaveWindowTest::writeSlot(int slot, const SaveBuilder& save) const {
    save.writeTo(slotPath(slot));
}

void SaveWindowTest::writeCommonFile(const Bytes& bytes) const {
    WriteBytes(commonPath(), bytes);
}

void SaveWindowTest::writeManual() const {
    // An empty file is enough, because expectOpenPrompts only looks for the name.
    WriteBytes(programFolder() / "VELK.MNU", {});
}

void SaveWindowTest::rememberSaveFolder() const {
    WriteSettingsFile(programFolder() / std::string(kSettingsFileName),
                      {programFolder().string(), saveFolder_.string()});
}

// The prompts are scripted in the order the open shows them, since the scripted dialogs answer
// them in that order.
void SaveWindowTest::expectOpenPrompts(const QString& editingMessage, bool slotOpen) {
    const auto expect = [this](ui::Dialogs::Kind kind, const QString& text) {
        dialogs.expectMessage(kind, text, ui::Dialogs::Buttons::Ok, ui::Dialogs::Answer::Ok);
    };
    // Checked once, when this is called, so both common-file prompts follow the disk as it is now.
    const bool commonMissing = !std::filesystem::exists(commonPath());
    // A slot open reads the common file once before the manual and once after it.
    if (slotOpen && commonMissing) {
        expect(ui::Dialogs::Kind::Error, kCommonMissing);
    }
    // The manual is looked for in any letter case.
    const std::vector<std::string> programFiles = EntryNames(programFolder());
    // strcasecmp ignores ASCII case, so a file named velk.mnu also counts as the manual.
    if (std::ranges::none_of(programFiles, [](const std::string& name) {
            return strcasecmp(name.c_str(), "VELK.MNU") == 0;
        })) {
        expect(ui::Dialogs::Kind::Information, kManualMissing);
    }
    if (commonMissing) {
        expect(ui::Dialogs::Kind::Error, kCommonMissing);
    }
    // The editing message always comes last, whichever prompts come before it.
    expect(ui::Dialogs::Kind::Information, editingMessage);
}

void SaveWindowTest::openSlot(int slot) {
    expectOpenPrompts(QStringLiteral("%1번 세이브 파일을 에디팅합니다").arg(slot), true);
    // The menu item's name is slot * 10 + 1; for example, slot 2 triggers N21.
    named::menuItem(form(), QStringLiteral("N%1").arg(slot * 10 + 1))->trigger();
}

// Tries a line edit, a label and a combo box in turn. A widget of any other kind adds a non-fatal
// failure and returns an empty string.
QString SaveWindowTest::text(const char* name) {
    QWidget* w = named::control(form(), QString::fromLatin1(name));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text();
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        return c->currentText();
    }
    ADD_FAILURE() << "no text control named " << name;
    return {};
}

void SaveWindowTest::type(int edit, const QString& keys) {
    QLineEdit* field = named::edit(form(), edit);
    for (const QChar c : keys) {
        // A character with code 8 is sent as a Backspace key press. Every other character is typed
        // as a single key click of its own.
        if (c == QChar(8)) {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, QString(c));
        }
    }
}

} // namespace velk::test
