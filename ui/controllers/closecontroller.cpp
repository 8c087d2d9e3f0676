#include "closecontroller.h"

#include "errors.h"
#include "fsutil.h"
#include "manualpage.h"
#include "names.h"

#include <QWidget>

namespace velk::ui {

// An Apply that writes nothing (an empty field, a refused limit, a file that cannot be opened)
// keeps the window open, so that pending edits are never lost behind an error box; so does a
// manual that could not be saved, with the edited text still in its box.
bool CloseController::mayClose() {
    if (!e_.controls.manualEditor->isHidden() &&
        e_.dialogs.message(Dialogs::Kind::Confirmation,
                           QStringLiteral("매뉴얼 파일의 변경사항을 저장할까요?"),
                           Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes &&
        !e_.manual.endEditing(true)) {
        return false;
    }
    if (e_.session.editsPending()) {
        switch (e_.dialogs.message(Dialogs::Kind::Confirmation,
                                   QStringLiteral("변경사항을 저장한 후 프로그램을 끝냅니까?"),
                                   Dialogs::Buttons::YesNoCancel)) {
        case Dialogs::Answer::Yes:
            return apply_.apply() == ApplyController::Outcome::Written;
        case Dialogs::Answer::No:
            return true;
        default:
            return false;
        }
    }
    return e_.dialogs.message(Dialogs::Kind::Confirmation, QStringLiteral("종료하시겠습니까?"),
                              Dialogs::Buttons::YesCancel) == Dialogs::Answer::Yes;
}

void CloseController::finishClosing() {
    // The help viewer's index is a file it made; a link or a folder of that name is the user's.
    if (const auto index = findFileNoCase(e_.session.programFolder(), kHelpIndexFileName)) {
        std::error_code ignored;
        if (std::filesystem::symlink_status(*index, ignored).type() ==
            std::filesystem::file_type::regular) {
            std::filesystem::remove(*index, ignored);
        }
    }
    try {
        open_.writeSettingsFile();
    } catch (const FileOpenError& error) {
        e_.showError(QString::fromStdString(error.what()));
    }
}

} // namespace velk::ui
