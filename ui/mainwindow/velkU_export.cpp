// The open save and the common file of its folder, as they are on disk, written as a CSV table
// for spreadsheet programs and for diffing two saves.
#include "velkU.h"

#include "errors.h"
#include "filewriter.h"
#include "savecsv.h"
#include "textedge.h"

namespace velk::ui {

void TForm1::T1Click() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("세이브 내용을 CSV 파일로 내보냅니다");
    request.filter = QStringLiteral("CSV 파일 (*.csv)|*.csv|모든 파일 (*.*)|*.*");
    // Exports are kept in the program folder.
    request.initialFolder = fromPath(programFolder_);
    request.fileName = fromStd(shown_.savePath.stem().string() + ".csv");
    request.defaultSuffix = QStringLiteral("csv");
    request.askBeforeReplacing = true;
    const std::optional<QString> chosen = dialogs_.saveFile(request);
    if (!chosen) {
        return;
    }
    const std::filesystem::path target = toStd(*chosen);
    const QString name = fromStd(target.filename().string());
    if (ExportWouldReplaceItsSource(shown_.savePath, target)) {
        dialogs_.message(Dialogs::Kind::Warning,
                         name +
                             QStringLiteral(" 은(는) 내보낼 세이브 파일이나 보물도감 파일입니다") +
                             QStringLiteral("\n\r내보내지 않았습니다"),
                         Dialogs::Buttons::Ok);
        return;
    }
    try {
        WriteWholeFile(target, ExportSaveCsv(shown_.savePath));
        dialogs_.message(Dialogs::Kind::Information, name + QStringLiteral(" 로 저장되었습니다"),
                         Dialogs::Buttons::Ok);
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
    }
}

} // namespace velk::ui
