/*
 * Implements the helpers that every controller shares: the error box, the values Apply takes from
 * the pages, and two warnings.
 */
#include "editor.h"

#include "endingsbox.h"
#include "errors.h"
#include "givenfile.h"
#include "itemspage.h"
#include "officerpage.h"
#include "textedge.h"

namespace velk::ui {

void Editor::showError(const QString& text) const {
    dialogs.message(Dialogs::Kind::Error, text, Dialogs::Buttons::Ok);
}

ApplyValues Editor::valuesOnScreen() const {
    // Items and officer values come from their pages; the endings and the catalogue both come from
    // the endings box.
    return {items.values(), officer.values(), endings.endings(), endings.catalogue()};
}

void Editor::reportSafetyCopyFailure(const FileOpenError& error) const {
    showError(QStringLiteral("자동백업 폴더에 안전 사본을 만들 수 없습니다\n\r%1\n\r\n\r"
                             "아무것도 저장하지 않았습니다")
                  .arg(fromStd(error.what())));
}

bool Editor::nameLostInTheDialog(const QString& chosen) const {
    const std::optional<std::filesystem::path> entry = EntryShownAs(toStd(chosen));
    // Only a chosen name that EntryShownAs maps to an entry gets the warning naming that entry.
    // Otherwise nothing is shown and the caller goes on.
    if (entry) {
        dialogs.message(Dialogs::Kind::Warning,
                        QStringLiteral("파일 대화상자로는 이름을 나타낼 수 없는 파일입니다\n\r%1"
                                       "\n\r\n\r파일을 창에 끌어다 놓거나 명령줄에서 "
                                       "이름을 주어 여십시오")
                            .arg(fromPath(*entry)),
                        Dialogs::Buttons::Ok);
    }
    return entry.has_value();
}

} // namespace velk::ui
