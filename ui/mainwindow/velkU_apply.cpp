// Editing and writing: the input filter of the numeric fields, Apply with its checks, the save
// writer, the common-file writer and reload.
#include "velkU.h"

#include "digitsvalidator.h"
#include "textedge.h"

#include "commonfile.h"
#include "editU.h"
#include "errors.h"
#include "fieldlimits.h"
#include "fsutil.h"
#include "names.h"
#include "officer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace velk::ui {

namespace {

constexpr int kBackspace = 8;

// Digits and backspace pass the filter; every other character is dropped.
bool passesKeyFilter(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace) {
        return true;
    }
    const QString text = key.text();
    if (text.size() != 1) {
        return false;
    }
    const char16_t c = text.at(0).unicode();
    return c == kBackspace || (c >= u'0' && c <= u'9');
}

// Keys that produce no character and do not change the text (moving the cursor, modifiers,
// shortcuts with Ctrl or Alt) are not typed characters and do not reach the filter; Enter and
// Escape are characters that the filter drops.
bool isTypedCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

} // namespace

// The digit count bounds typing only: a longer value set by a load or a tool stays whole (the
// field's maximum length widens to it), and the user may shorten it.
void TForm1::setFieldText(int editNumber, const QString& text) {
    QLineEdit* field = edit(editNumber);
    const FieldLimit* limit = FindFieldLimit(editNumber);
    const int maxLength = std::max<int>(limit->digits, static_cast<int>(text.size()));
    if (field->maxLength() != maxLength) { // a new maximum lays the field's text out again
        field->setMaxLength(maxLength);
    }
    static_cast<const DigitsValidator*>(field->validator())->allow(text);
    field->setText(text);
}

void TForm1::bindNumericFields() {
    for (const FieldLimit& limit : kFieldLimits) {
        QLineEdit* field = edit(limit.edit);
        numericFields_.insert(field);
        field->installEventFilter(this);
        field->setValidator(new DigitsValidator(field, limit.digits));
        // Delete, cut and paste change the text without a typed character: an edit all the same.
        // A shortened long value gives its room back.
        connect(field, &QLineEdit::textEdited, this, [this, field, limit] {
            field->setMaxLength(
                std::max<int>(limit.digits, static_cast<int>(field->text().size())));
            markEdited(field, true);
            SetApplyPending(true);
        });
    }
}

bool TForm1::filterNumericKey(QObject* watched, QEvent* e) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr || !numericFields_.contains(field)) {
        return false;
    }
    // Only key events are seen as one; every other event reaches the filter too.
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*e);
    // Exit's Ctrl+X works from a field too: the window's shortcut comes before the field's cut.
    if (e->type() == QEvent::ShortcutOverride) {
        return key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_X);
    }
    if (!isTypedCharacter(key)) {
        return false;
    }
    SetApplyPending(true);
    if (!passesKeyFilter(key)) {
        return true;
    }
    markEdited(field, true);
    return false;
}

std::array<std::string, 39> TForm1::numericTexts() const {
    std::array<std::string, 39> texts;
    for (std::size_t i = 0; i < kFieldLimits.size(); ++i) {
        texts[i] = toStd(edit(kFieldLimits[i].edit)->text());
    }
    return texts;
}

// The save is checked first, so that an Apply on a save that changed on disk writes nothing at
// all; then the values that no bytes could hold; then, as ever, the common file before the
// empty and limit checks.
TForm1::ApplyOutcome TForm1::Button1Click() {
    const Command command(*this);
    if (!saveStillAsShown()) {
        return ApplyOutcome::Failed;
    }
    if (refuseUnstorable()) {
        return ApplyOutcome::Refused;
    }
    if (commonFileIsTheShownFolders() && !WriteCommonFlags()) {
        return ApplyOutcome::Failed;
    }
    // A record whose alive byte lay past the end of a short save shows neither option; before
    // the first officer is loaded, no record is shown at all.
    bool selectionMissing =
        shown_.officer < 0 || (!radio(1)->isChecked() && !radio(2)->isChecked());
    for (int n = 1; n <= 6; ++n) {
        selectionMissing = selectionMissing || combo(n)->currentIndex() < 0;
    }
    const std::array<std::string, 39> texts = numericTexts();
    switch (CheckApplyFields(texts, selectionMissing)) {
    case ApplyCheck::Empty:
        dialogs_.message(Dialogs::Kind::Error,
                         QStringLiteral("비어있는 항목이 있으므로 저장을 할 수 없습니다\n\r"
                                        "알맞은 데이터를 입력하세요"),
                         Dialogs::Buttons::Ok);
        SetApplyPending(false);
        return ApplyOutcome::Refused;
    case ApplyCheck::Exceeds: {
        const Dialogs::Answer answer = dialogs_.message(
            Dialogs::Kind::Confirmation,
            QStringLiteral("최대치를 넘기는 항목이 있습니다\n\r그래도 저장합니까?"),
            Dialogs::Buttons::YesNo);
        SetApplyPending(false);
        if (answer != Dialogs::Answer::Yes) {
            return ApplyOutcome::Refused;
        }
        break;
    }
    case ApplyCheck::Ok:
        break;
    }
    return WriteSave() ? ApplyOutcome::Written : ApplyOutcome::Failed;
}

// The save the fields came from must still hold what it held when they were loaded or last
// written: a game saved in the meantime is never overwritten from a stale screen.
bool TForm1::saveStillAsShown() {
    if (shown_.savePath.isEmpty()) {
        return true; // nothing loaded: the checks refuse the empty fields
    }
    std::uint64_t digest = 0;
    try {
        FileAccess save(toStd(shown_.savePath));
        digest = save.digest();
        save.close();
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    if (digest != shown_.digest) {
        reportChangedOnDisk();
        return false;
    }
    return true;
}

// Nothing was written; Yes loads the file again (the edits on screen are dropped), No keeps them.
void TForm1::reportChangedOnDisk() {
    const Dialogs::Answer answer = dialogs_.message(
        Dialogs::Kind::Warning,
        QStringLiteral("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다\n\r%1\n\r\n\r"
                       "아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?")
            .arg(shown_.savePath),
        Dialogs::Buttons::YesNo);
    if (answer != Dialogs::Answer::Yes) {
        return;
    }
    currentSavePath_ = shown_.savePath;
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(shown_.officer);
    }
    if (LoadSave()) {
        ReadCommonFlags();
    }
}

bool TForm1::refuseUnstorable() {
    const FieldLimit* field = FirstUnstorableField(numericTexts());
    if (field == nullptr) {
        return false;
    }
    const std::string_view name = FieldName(*field);
    dialogs_.message(Dialogs::Kind::Error,
                     QStringLiteral("%1 항목의 값 %2 은(는) 세이브 파일에 저장할 수 없는 "
                                    "크기입니다\n\r아무것도 저장하지 않았습니다")
                         .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                              edit(field->edit)->text()),
                     Dialogs::Buttons::Ok);
    SetApplyPending(false);
    return true;
}

OfficerFields TForm1::officerFieldsOnScreen() const {
    OfficerFields fields;
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        fields[value] = toStd(edit(OfficerValueEdit(value))->text());
    }
    fields.unitClass = combo(2)->currentIndex();
    fields.weapon = combo(3)->currentIndex();
    fields.armour = combo(4)->currentIndex();
    fields.accessory = combo(5)->currentIndex();
    fields.swapTarget = combo(6)->currentIndex();
    if (radio(1)->isChecked() || radio(2)->isChecked()) {
        fields.alive = radio(1)->isChecked();
    }
    fields.swapMode = radio(4)->isChecked()   ? SwapMode::FaceOnly
                      : radio(5)->isChecked() ? SwapMode::CharacterOnly
                                              : SwapMode::FaceAndCharacter;
    fields.swapChosen = swapChosen_;
    return fields;
}

// The general fields and the officer on screen go to the file and record they came from, in one
// step of the file: its content is checked, every byte is built before the first is written,
// and a failure at any point leaves the edits pending on screen.
bool TForm1::WriteSave() {
    const std::array<std::string, 39> texts = numericTexts();
    GeneralValues general;
    general.money = texts[0];
    std::copy(texts.begin() + 1, texts.begin() + 18, general.items.begin());
    general.unitsAllowed = toStd(edit(32)->text());
    general.meter = toStd(label(43)->text());
    const std::filesystem::path path = toStd(shown_.savePath);
    try {
        ByteWrites writes = GeneralFieldWrites(general);
        const ByteWrites record = OfficerRecordWrites(shown_.officer, officerFieldsOnScreen());
        writes.insert(writes.end(), record.begin(), record.end());
        FileAccess save(path);
        if (save.digest() != shown_.digest) {
            save.close();
            reportChangedOnDisk();
            return false;
        }
        if (save.size() < SaveWriteEnd(shown_.officer)) {
            throw FileWriteError(path); // a short save cannot take every byte
        }
        StoreWrites(save, writes);
        const std::uint64_t digest = save.digest();
        save.close();
        shown_.digest = digest;
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    } catch (const ConvertError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    for (const FieldLimit& field : kFieldLimits) {
        markEdited(edit(field.edit), false);
    }
    SetApplyPending(false);
    return true;
}

bool TForm1::WriteCommonFlags() {
    const std::array<bool, 3> endings = {check(2)->isChecked(), check(3)->isChecked(),
                                         check(4)->isChecked()};
    const CatalogueAction catalogue = radio(6)->isChecked()   ? CatalogueAction::Clear
                                      : radio(7)->isChecked() ? CatalogueAction::Complete
                                                              : CatalogueAction::Keep;
    try {
        FileAccess file(shown_.commonFile);
        velk::WriteCommonFlags(file, endings, catalogue);
        file.close();
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    return true;
}

void TForm1::ToolButton2Click() {
    const Command command(*this);
    const Dialogs::Answer answer = dialogs_.message(
        Dialogs::Kind::Warning,
        QStringLiteral("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다"),
        Dialogs::Buttons::YesCancel);
    if (answer == Dialogs::Answer::Yes) {
        {
            const Silence silence(*this);
            combo(1)->setCurrentIndex(0);
        }
        if (LoadSave()) {
            ReadCommonFlags();
        }
    }
    // After Cancel the edits stay pending and Button1 still applies them; only the tool
    // button goes off until the next edit.
    toolButton(4)->setEnabled(false);
}

} // namespace velk::ui
