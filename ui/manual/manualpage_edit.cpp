// The manual page's editing mode: the raw text in the editing box, the forward search, finish
// (the text written back to the manual file) and cancel (the edited text stays in memory).
#include "manualpage.h"

#include "busycursor.h"
#include "errors.h"
#include "textedge.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace velk::ui {

using commands::Command;

namespace {

QString unstorableMessage(const UnstorableManualCharacter& refused) {
    const char32_t character = refused.character;
    return QStringLiteral("%1번째 줄의 문자 '%2' (U+%3) 은(는) 매뉴얼 파일에 저장할 수 없습니다\n\r"
                          "이 문자를 지우거나 다른 문자로 바꾼 뒤 다시 저장하세요\n\r"
                          "아무것도 저장하지 않았습니다")
        .arg(refused.line + 1)
        .arg(QString::fromUcs4(&character, 1))
        .arg(QString::number(static_cast<uint>(character), 16)
                 .toUpper()
                 .rightJustified(4, QLatin1Char('0')));
}

std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

bool ManualPage::editing() const {
    return !controls_.manualEditor->isHidden();
}

// In the editing mode the box holds the document: what the user changed there is the text
// every manual operation reads. The box's text is taken only when it changed, so an unchanged
// document keeps every byte, also those that are no code page 949 text.
void ManualPage::syncDocument() {
    if (editing() && boxChanged_) {
        setDocument(ManualFromEditText(toStd(editBox()->toPlainText())).document);
        boxChanged_ = false;
    }
}

const ManualDocument& ManualPage::document() {
    syncDocument();
    return document_;
}

// Open, reload, the exports and stepping wait while the manual is edited.
void ManualPage::setEditingCommandsAvailable(bool on) {
    commands_.set({Command::Open, Command::Reload}, on);
    const int section = sectionList()->currentRow();
    setExportsAvailable(on && section >= 0);
    if (on) {
        window_.applySectionBounds(section >= 0 ? section : stageSection_);
        return;
    }
    commands_.set({Command::PreviousSection, Command::NextSection}, false);
}

// A manual that cannot be read leaves the mode off and the commands as they were.
void ManualPage::startEditing() {
    if (editing()) {
        dialogs_.message(Dialogs::Kind::Information, QStringLiteral("이미 실행중 입니다"),
                         Dialogs::Buttons::Ok);
        return;
    }
    if (dialogs_.message(Dialogs::Kind::Confirmation, QStringLiteral("VELK.MNU 파일을 수정합니까?"),
                         Dialogs::Buttons::YesCancel) != Dialogs::Answer::Yes) {
        return;
    }
    window_.showManualTab();
    setEditingCommandsAvailable(false);
    if (!loadManual()) {
        setEditingCommandsAvailable(true);
        return;
    }
    QPlainTextEdit* box = editBox();
    const BusyCursor busy; // a long manual takes a while to fill the box
    box->setPlainText(fromStd(ManualEditText(document_)));
    boxChanged_ = false;
    box->moveCursor(QTextCursor::Start);
    box->show();
    controls_.manualEditor->show();
}

// From the end of the selection (or the caret) to the end of the text, with case; nothing
// found changes nothing.
void ManualPage::searchForward() {
    QPlainTextEdit* box = editBox();
    const QString needle = controls_.manualSearchText->text();
    const QString text = box->toPlainText();
    QTextCursor cursor = box->textCursor();
    const std::optional<std::size_t> found =
        FindManualText(utf16(text), utf16(needle), static_cast<std::size_t>(cursor.selectionEnd()));
    if (!found) {
        return;
    }
    box->setFocus();
    cursor.setPosition(static_cast<int>(*found));
    cursor.setPosition(static_cast<int>(*found) + static_cast<int>(needle.size()),
                       QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// A finish that cannot write, or whose text holds a character that code page 949 cannot store,
// keeps the mode on with the user's text in the box. The view keeps what it showed until a
// section is shown again.
bool ManualPage::endEditing(bool finish) {
    if (finish && !takeStorableBox()) {
        return false;
    }
    {
        const BusyCursor busy; // a long manual takes a while to take back from the box
        syncDocument();
    }
    if (finish && !saveManual()) {
        return false;
    }
    const BusyCursor busy;
    editBox()->hide();
    controls_.manualEditor->hide();
    editBox()->clear();
    setEditingCommandsAvailable(true);
    return true;
}

// The box's text becomes the document only when every character has its bytes; the first one
// without is named with its line, and nothing is written.
bool ManualPage::takeStorableBox() {
    ManualFromBox box = ManualFromEditText(toStd(editBox()->toPlainText()));
    if (box.refused) {
        dialogs_.message(Dialogs::Kind::Error, unstorableMessage(*box.refused),
                         Dialogs::Buttons::Ok);
        return false;
    }
    setDocument(std::move(box.document));
    boxChanged_ = false;
    return true;
}

bool ManualPage::saveManual() {
    ProgressGauge shown = gauge();
    try {
        SaveManual(manualFile(), document_, shown.progress());
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    return true;
}

} // namespace velk::ui
