#pragma once
// Window tests with a save folder beside the program folder: saves and a common file with chosen
// bytes, the settings file naming the folder, and the prompts of opening a slot scripted.
#include "windowtest.h"

#include <QString>

namespace velk::test {

class SaveWindowTest : public WindowTest {
protected:
    SaveWindowTest();

    const std::filesystem::path& saveFolder() const { return saveFolder_; }
    std::filesystem::path slotPath(int slot) const;
    std::filesystem::path commonPath() const;

    // A save for a slot: every officer record plain, unless the builder says otherwise.
    static SaveBuilder plainSave();
    void writeSlot(int slot, const SaveBuilder& save) const;
    void writeCommonFile(const Bytes& bytes) const;
    void writeManual() const; // an empty manual file, so the manual is "there"

    // VELKDIR.INI naming the program folder and the save folder, as a previous run left it.
    void rememberSaveFolder() const;

    // Opens a slot through its menu item, answering the prompts of an open: the manual's
    // absence (when there is no manual), the common file's absence (when it is missing), and
    // the closing "N번 세이브 파일을 에디팅합니다".
    void openSlot(int slot);
    // The same prompts; a dialog open reads the common file once, a slot open twice.
    void expectOpenPrompts(const QString& editingMessage, bool slotOpen);

    QString text(const char* name);           // the text of an edit, label or combo box by name
    void type(int edit, const QString& keys); // keys typed into EditN

private:
    std::filesystem::path saveFolder_;
};

} // namespace velk::test
