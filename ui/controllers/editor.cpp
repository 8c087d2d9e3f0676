#include "editor.h"

#include "errors.h"
#include "textedge.h"

namespace velk::ui {

void Editor::showError(const QString& text) const {
    dialogs.message(Dialogs::Kind::Error, text, Dialogs::Buttons::Ok);
}

void Editor::reportSafetyCopyFailure(const FileOpenError& error) const {
    showError(QStringLiteral("자동백업 폴더에 안전 사본을 만들 수 없습니다\n\r%1\n\r\n\r"
                             "아무것도 저장하지 않았습니다")
                  .arg(fromStd(error.what())));
}

} // namespace velk::ui
