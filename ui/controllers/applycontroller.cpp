#include "applycontroller.h"

#include "endingsbox.h"
#include "errors.h"
#include "interrupted.h"
#include "itemspage.h"
#include "officerpage.h"
#include "textedge.h"
#include "windowstate.h"

#include <QToolButton>
#include <algorithm>
#include <utility>

namespace velk::ui {

WritePlan ApplyController::writePlan() const {
    return e_.session.planApply(e_.valuesOnScreen());
}

ChangeRows ApplyController::changesApplyWouldMake() const {
    if (!e_.session.editsPending()) {
        return {};
    }
    WritePlan plan = writePlan();
    try {
        e_.session.requireUnchangedUnlessQuiet(plan);
    } catch (const FileOpenError& error) {
        const QString why = error.problem() == FileProblem::Changed
                                ? changedSinceShown(error.path())
                                : fromStd(error.what());
        return {{}, {{fromPath(error.path().filename()), why}}};
    }
    return ChangeRowsOf(std::move(plan), e_.session.shown().savePath, e_.session.conflicts());
}

// Apply executes the write plan of the values on screen: nothing is written while either file
// changed on disk or a value cannot be stored, nor before the run's first Apply to this save has
// kept its safety copies; an empty field leaves the save alone and the common file is still
// written, as is the answer No to the limit question.
ApplyController::Outcome ApplyController::apply() {
    const WindowState::Command command(e_.state);
    FinishInterruptedReplacements(e_);
    const WritePlan plan = writePlan();
    if (!filesStillAsShown(plan)) {
        return Outcome::Failed;
    }
    if (plan.refuses(Refusal::Unstorable)) {
        refuseUnstorable(plan);
        return Outcome::Refused;
    }
    if (!overwriteConflicts(plan)) {
        return Outcome::Refused;
    }
    if (!keepSafetyCopiesBeforeApply()) {
        return Outcome::Failed;
    }
    if (plan.refuses(Refusal::Empty)) {
        if (!storePlanned(plan, false)) {
            return Outcome::Failed;
        }
        e_.showError(QStringLiteral("비어있는 항목이 있으므로 저장을 할 수 없습니다\n\r"
                                    "알맞은 데이터를 입력하세요"));
        e_.state.setEditsPending(false);
        return Outcome::Refused;
    }
    if (!plan.overLimit.empty()) {
        const Dialogs::Answer answer = e_.dialogs.message(
            Dialogs::Kind::Confirmation,
            QStringLiteral("최대치를 넘기는 항목이 있습니다\n\r그래도 저장합니까?"),
            Dialogs::Buttons::YesNo);
        if (answer != Dialogs::Answer::Yes) {
            const bool stored = storePlanned(plan, false);
            e_.state.setEditsPending(false);
            return stored ? Outcome::Refused : Outcome::Failed;
        }
    }
    if (!storePlanned(plan, true)) {
        return Outcome::Failed;
    }
    markWritten();
    return Outcome::Written;
}

// Fields the game changed too after the user's edits were kept over its save: one question names
// them all with both values; No writes nothing and leaves the edits on screen.
bool ApplyController::overwriteConflicts(const WritePlan& plan) {
    const std::vector<const FieldChange*> conflicts = e_.session.conflictsIn(plan);
    if (conflicts.empty()) {
        return true;
    }
    QString question = QStringLiteral("게임도 바꾼 항목이 있습니다 (게임이 저장한 값 → 편집한 값)");
    for (const FieldChange* change : conflicts) {
        question += QStringLiteral("\n\r%1: %2 → %3")
                        .arg(fromStd(change->label), fromStd(change->now), fromStd(change->after));
    }
    question += QStringLiteral("\n\r\n\r편집한 값으로 저장할까요?\n\r"
                               "아니요를 누르면 아무것도 저장하지 않습니다");
    return e_.dialogs.message(Dialogs::Kind::Confirmation, question,
                              Dialogs::Buttons::YesNoDefaultNo) == Dialogs::Answer::Yes;
}

void ApplyController::markWritten() {
    e_.items.clearMarks();
    e_.officer.clearMarks();
    e_.state.setEditsPending(false);
}

bool ApplyController::filesStillAsShown(const WritePlan& plan) {
    try {
        e_.session.requireUnchanged(plan);
    } catch (const FileOpenError& error) {
        reportApplyFailure(error);
        return false;
    }
    return true;
}

bool ApplyController::storePlanned(const WritePlan& plan, bool withSave) {
    try {
        e_.session.store(plan, withSave);
    } catch (const FileOpenError& error) {
        reportApplyFailure(error);
        return false;
    }
    return true;
}

bool ApplyController::keepSafetyCopiesBeforeApply() {
    try {
        e_.session.keepSafetyCopiesBeforeApply();
    } catch (const FileOpenError& error) {
        e_.reportSafetyCopyFailure(error);
        return false;
    }
    return true;
}

void ApplyController::reportApplyFailure(const FileOpenError& error) {
    if (error.problem() == FileProblem::Changed) {
        reportChangedOnDisk(error.path());
        return;
    }
    e_.showError(fromStd(error.what()) + QStringLiteral("\n\r\n\r아무 파일도 바뀌지 않았습니다"));
}

QString ApplyController::changedSinceShown(const std::filesystem::path& file) const {
    return file == e_.session.shown().commonFile
               ? QStringLiteral("보물도감 파일이 에디터가 불러온 뒤에 바뀌었습니다")
               : QStringLiteral("세이브 파일이 에디터가 불러온 뒤에 바뀌었습니다");
}

// Nothing was written; Yes loads the files again (the edits on screen are dropped), No keeps them.
void ApplyController::reportChangedOnDisk(const std::filesystem::path& file) {
    const Dialogs::Answer answer = e_.dialogs.message(
        Dialogs::Kind::Warning,
        QStringLiteral("%1\n\r%2\n\r\n\r아무것도 저장하지 않았습니다\n\r파일을 다시 불러올까요?")
            .arg(changedSinceShown(file), fromStd(file.string())),
        Dialogs::Buttons::YesNo);
    if (answer == Dialogs::Answer::Yes) {
        loader_.reloadShown();
    }
}

void ApplyController::refuseUnstorable(const WritePlan& plan) {
    const auto refused = std::ranges::find(plan.refused, Refusal::Unstorable, &RefusedValue::kind);
    const std::string_view name = refused->name;
    e_.showError(QStringLiteral("%1 항목의 값 %2 은(는) 세이브 파일에 저장할 수 없는 "
                                "크기입니다\n\r아무것도 저장하지 않았습니다")
                     .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          fromStd(refused->value)));
    e_.state.setEditsPending(false);
}

void ApplyController::cancelEdits() {
    const WindowState::Command command(e_.state);
    if (!e_.session.editsPending() ||
        e_.dialogs.message(Dialogs::Kind::Confirmation, QStringLiteral("초기 데이터로 돌아갑니다"),
                           Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return;
    }
    if (loader_.loadShown()) {
        loader_.readCommonFlags();
    }
}

void ApplyController::reload() {
    const WindowState::Command command(e_.state);
    const Dialogs::Answer answer = e_.dialogs.message(
        Dialogs::Kind::Warning,
        QStringLiteral("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다"),
        Dialogs::Buttons::YesCancel);
    if (answer == Dialogs::Answer::Yes) {
        e_.officer.selectOfficer(0);
        if (loader_.loadShown()) {
            loader_.readCommonFlags();
        }
    }
    // After Cancel the edits stay pending and Button1 still applies them; only the tool
    // button goes off until the next edit.
    e_.controls.applyTool->setEnabled(false);
}

} // namespace velk::ui
