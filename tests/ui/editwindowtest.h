#pragma once
// Window tests that edit an open save: slot 1 opened from a save whose every field passes Apply as
// it was loaded, with the manual and the common file beside it, so that comparing the whole file
// shows exactly what an edit wrote.
#include "savewindowtest.h"

#include <QString>
#include <optional>

namespace velk::test {

inline const QString kEmptyFieldError =
    QStringLiteral("비어있는 항목이 있으므로 저장을 할 수 없습니다\n\r알맞은 데이터를 입력하세요");
inline const QString kExceedsQuestion =
    QStringLiteral("최대치를 넘기는 항목이 있습니다\n\r그래도 저장합니까?");
inline const QString kSaveEditsQuestion = QStringLiteral("변경사항을 저장합니까?");

class EditWindowTest : public SaveWindowTest {
protected:
    using Answer = ui::Dialogs::Answer;
    using Buttons = ui::Dialogs::Buttons;

    // Plain officers, units allowed within their limit and officer 0's level mirrored at offset
    // 1: an Apply without edits writes every byte back as it was.
    static SaveBuilder stableSave();
    // Slot 1 from the save, with a manual, and with the common file unless it is left out.
    void openSave(const SaveBuilder& save = stableSave(),
                  const std::optional<Bytes>& common = CommonFileBytes());

    Bytes saveBytes(int slot = 1) const { return ReadBytes(slotPath(slot)); }
    bool isRed(int edit);
    void replaceText(int edit, const QString& keys); // Ctrl+A, then the keys typed
    void typeLetter(int edit);                       // a dropped key: nothing changes but Apply
    void chooseOfficer(int officerIndex);            // as the user picks it in the roster
    void apply();                                    // a click on Button1

    void expectQuestion(const QString& text, Buttons buttons, Answer answer);
    void expectError(const QString& text);
    void expectInformation(const QString& text); // answered OK
    // A command by its control's or menu item's name, enabled?
    bool enabled(const char* command);
};

} // namespace velk::test
