// Writing: Apply with its checks, the save writer, the common-file writer and reload.
#include "velkU.h"

#include "endingsbox.h"
#include "itemspage.h"
#include "officerpage.h"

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

// Apply executes the write plan of the values on screen: nothing is written while either file
// changed on disk or a value cannot be stored, nor before the run's first Apply to this save has
// kept its safety copies; an empty field leaves the save alone and the common file is still
// written, as is the answer No to the limit question.
TForm1::ApplyOutcome TForm1::Button1Click() {
    const Command command(*this);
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
    itemsPage_->clearMarks();
    officerPage_->clearMarks();
    SetApplyPending(false);
    return ApplyOutcome::Written;
}

ApplyValues TForm1::applyValues() const {
    return {itemsPage_->values(), officerPage_->values(), endingsBox_->endings(),
            endingsBox_->catalogue()};
}

WritePlan TForm1::writePlan() const {
    return session_.planApply(applyValues());
}

bool TForm1::filesStillAsShown(const WritePlan& plan) {
    try {
        session_.requireUnchanged(plan);
    } catch (const FileOpenError& e) {
        reportApplyFailure(e);
        return false;
    }
    return true;
}

bool TForm1::storePlanned(const WritePlan& plan, bool withSave) {
    try {
        session_.store(plan, withSave);
    } catch (const FileOpenError& e) {
        reportApplyFailure(e);
        return false;
    }
    return true;
}

bool TForm1::keepSafetyCopiesBeforeApply() {
    try {
        session_.keepSafetyCopiesBeforeApply();
    } catch (const FileOpenError& e) {
        reportSafetyCopyFailure(e);
        return false;
    }
    return true;
}

void TForm1::reportSafetyCopyFailure(const FileOpenError& e) {
    showError(QStringLiteral("자동백업 폴더에 안전 사본을 만들 수 없습니다\n\r%1\n\r\n\r"
                             "아무것도 저장하지 않았습니다")
                  .arg(fromStd(e.what())));
}

void TForm1::reportApplyFailure(const FileOpenError& e) {
    if (e.problem() == FileProblem::Changed) {
        reportChangedOnDisk(e.path());
        return;
    }
    showError(fromStd(e.what()) + QStringLiteral("\n\r\n\r아무 파일도 바뀌지 않았습니다"));
}

// Nothing was written; Yes loads the files again (the edits on screen are dropped), No keeps them.
void TForm1::reportChangedOnDisk(const std::filesystem::path& file) {
    const QString what = file == shown().commonFile
                             ? QStringLiteral("보물도감 파일이 에디터가 불러온 뒤에 바뀌었습니다")
                             : QStringLiteral("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다");
    const Dialogs::Answer answer = dialogs_.message(
        Dialogs::Kind::Warning,
        QStringLiteral("%1\n\r%2\n\r\n\r아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?")
            .arg(what, fromStd(file.string())),
        Dialogs::Buttons::YesNo);
    if (answer == Dialogs::Answer::Yes) {
        reloadShown();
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

void TForm1::ToolButton2Click() {
    const Command command(*this);
    const Dialogs::Answer answer = dialogs_.message(
        Dialogs::Kind::Warning,
        QStringLiteral("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다"),
        Dialogs::Buttons::YesCancel);
    if (answer == Dialogs::Answer::Yes) {
        officerPage_->selectOfficer(0);
        if (LoadSave()) {
            ReadCommonFlags();
        }
    }
    // After Cancel the edits stay pending and Button1 still applies them; only the tool
    // button goes off until the next edit.
    toolButton(4)->setEnabled(false);
}

} // namespace velk::ui
