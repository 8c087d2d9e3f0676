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
#include "writeplan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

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

// Apply executes the write plan of the values on screen: nothing is written while either file
// changed on disk or a value cannot be stored, nor before the run's first Apply to this save has
// kept its safety copies; an empty field leaves the save alone and the common file is still
// written, as is the answer No to the limit question.
TForm1::ApplyOutcome TForm1::Button1Click() {
    const Command command(*this);
    finishInterruptedReplacements();
    const WritePlan plan = writePlan();
    if (!filesStillAsShown(plan)) {
        return ApplyOutcome::Failed;
    }
    if (plan.refuses(Refusal::Unstorable)) {
        refuseUnstorable(plan);
        return ApplyOutcome::Refused;
    }
    if (!keepSafetyCopiesBeforeApply()) {
        return ApplyOutcome::Failed;
    }
    if (plan.refuses(Refusal::Empty)) {
        if (!storePlanned(plan, false)) {
            return ApplyOutcome::Failed;
        }
        dialogs_.message(Dialogs::Kind::Error,
                         QStringLiteral("비어있는 항목이 있으므로 저장을 할 수 없습니다\n\r"
                                        "알맞은 데이터를 입력하세요"),
                         Dialogs::Buttons::Ok);
        SetApplyPending(false);
        return ApplyOutcome::Refused;
    }
    if (!plan.overLimit.empty()) {
        const Dialogs::Answer answer = dialogs_.message(
            Dialogs::Kind::Confirmation,
            QStringLiteral("최대치를 넘기는 항목이 있습니다\n\r그래도 저장합니까?"),
            Dialogs::Buttons::YesNo);
        if (answer != Dialogs::Answer::Yes) {
            const bool stored = storePlanned(plan, false);
            SetApplyPending(false);
            return stored ? ApplyOutcome::Refused : ApplyOutcome::Failed;
        }
    }
    if (!storePlanned(plan, true)) {
        return ApplyOutcome::Failed;
    }
    for (const FieldLimit& field : kFieldLimits) {
        markEdited(edit(field.edit), false);
    }
    SetApplyPending(false);
    return ApplyOutcome::Written;
}

ApplyInputs TForm1::applyInputs() const {
    ApplyInputs in;
    in.savePath = shown_.savePath;
    in.officer = shown_.officer;
    const std::array<std::string, 39> texts = numericTexts();
    in.general.money = texts[0];
    std::copy(texts.begin() + 1, texts.begin() + 18, in.general.items.begin());
    in.general.unitsAllowed = toStd(edit(32)->text());
    in.general.meter = toStd(label(43)->text());
    in.officerFields = officerFieldsOnScreen();
    if (commonFileIsTheShownFolders()) {
        const CatalogueAction catalogue = radio(6)->isChecked()   ? CatalogueAction::Clear
                                          : radio(7)->isChecked() ? CatalogueAction::Complete
                                                                  : CatalogueAction::Keep;
        in.common = ApplyInputs::Common{
            shown_.commonFile,
            {check(2)->isChecked(), check(3)->isChecked(), check(4)->isChecked()},
            catalogue,
            shown_.commonContent};
    }
    return in;
}

WritePlan TForm1::writePlan() const {
    return PlanApply(applyInputs());
}

// Both files must still hold what they held when the fields were loaded or last written: a game
// saved in the meantime is never overwritten from a stale screen.
void TForm1::requireFilesAsShown(const WritePlan& plan) const {
    if (!shown_.empty()) {
        RequireUnchanged(shown_.savePath, shown_.saveContent);
    }
    if (plan.file(shown_.commonFile) != nullptr) {
        RequireUnchanged(shown_.commonFile, shown_.commonContent);
    }
}

bool TForm1::filesStillAsShown(const WritePlan& plan) {
    try {
        requireFilesAsShown(plan);
    } catch (const FileOpenError& e) {
        reportApplyFailure(e);
        return false;
    }
    return true;
}

// The plan's files, or its common file alone, replaced together; a failure changes neither.
bool TForm1::storePlanned(const WritePlan& plan, bool withSave) {
    std::vector<FilePlan> files;
    std::vector<std::vector<std::uint8_t>*> known;
    for (const FilePlan& file : plan.files) {
        const bool isCommon = file.path == shown_.commonFile;
        if (isCommon || withSave) {
            files.push_back(file);
            known.push_back(isCommon ? &shown_.commonContent : &shown_.saveContent);
        }
    }
    std::vector<AppliedFile> applied;
    for (std::size_t i = 0; i < files.size(); ++i) {
        applied.push_back({files[i].path, *known[i], {}});
    }
    try {
        StorePlan(files, known, programFolder_);
    } catch (const FileOpenError& e) {
        reportApplyFailure(e);
        return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        applied[i].written = *known[i];
    }
    lastApply_ = std::move(applied);
    return true;
}

void TForm1::reportApplyFailure(const FileOpenError& e) {
    if (e.problem() == FileProblem::Changed) {
        reportChangedOnDisk(e.path());
        return;
    }
    showError(fromStd(e.what()) + QStringLiteral("\n\r\n\r아무 파일도 바뀌지 않았습니다"));
}

// Nothing was written; Yes loads the files again (the edits on screen are dropped), No keeps them.
QString TForm1::changedSinceShown(const std::filesystem::path& file) const {
    return file == shown_.commonFile
               ? QStringLiteral("보물도감 파일이 에디터가 불러온 뒤에 바뀌었습니다")
               : QStringLiteral("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다");
}

void TForm1::reportChangedOnDisk(const std::filesystem::path& file) {
    const Dialogs::Answer answer = dialogs_.message(
        Dialogs::Kind::Warning,
        QStringLiteral("%1\n\r%2\n\r\n\r아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?")
            .arg(changedSinceShown(file), fromStd(file.string())),
        Dialogs::Buttons::YesNo);
    if (answer == Dialogs::Answer::Yes) {
        reloadShown(shown_.officer);
    }
}

void TForm1::refuseUnstorable(const WritePlan& plan) {
    const auto refused = std::ranges::find(plan.refused, Refusal::Unstorable, &RefusedValue::kind);
    const std::string_view name = FieldName(refused->edit);
    dialogs_.message(Dialogs::Kind::Error,
                     QStringLiteral("%1 항목의 값 %2 은(는) 세이브 파일에 저장할 수 없는 "
                                    "크기입니다\n\r아무것도 저장하지 않았습니다")
                         .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                              edit(refused->edit)->text()),
                     Dialogs::Buttons::Ok);
    SetApplyPending(false);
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
