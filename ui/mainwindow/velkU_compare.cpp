// Comparing the open save, as it is on disk, with another save file: another slot, a backup, a
// safety copy or a file of a numbered folder.
#include "velkU.h"

#include "comparewindow.h"
#include "errors.h"
#include "fileaccess.h"
#include "textedge.h"

namespace velk::ui {

void TForm1::M1Click() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("비교할 세이브 파일을 엽니다");
    request.filter = QStringLiteral("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|"
                                    "보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*");
    request.initialFolder = fromPath(shown_.folder);
    request.mustExist = true;
    const std::optional<QString> chosen = dialogs_.openFile(request);
    if (!chosen) {
        return;
    }
    const std::filesystem::path other = toStd(*chosen);
    try {
        const std::vector<std::uint8_t> first = ReadFileBytes(shown_.savePath, kGameFileCap);
        const std::vector<std::uint8_t> second = ReadFileBytes(other, kGameFileCap);
        const QString firstName = fromStd(shown_.fileName());
        // A copy of the same name (a numbered folder's) is told apart by its folder.
        const QString secondName = fromStd(other.filename().string()) == firstName
                                       ? fromPath(other)
                                       : fromStd(other.filename().string());
        if (compareWindow_ == nullptr) {
            compareWindow_ = new CompareWindow(this);
        }
        compareWindow_->showComparison(CompareSaves(first, second), firstName, secondName);
        compareWindow_->reveal();
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
    }
}

} // namespace velk::ui
