/*
 * Shows how the open save on disk differs from a chosen file, or writes the save out as CSV.
 * compare reads both files whole, up to kGameFileCap, and hands the result of CompareSaves to a
 * single CompareWindow. That window is made on first use with window_ as its parent and is reused
 * afterwards. exportCsv proposes a target in the program folder, refuses one that is its own
 * source, and writes the table in one call.
 */
#include "savefilescontroller.h"

#include "comparewindow.h"
#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "savecompare.h"
#include "savecsv.h"
#include "textedge.h"

namespace velk::ui {

void SaveFilesController::compare() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("비교할 세이브 파일을 엽니다");
    request.filter = QStringLiteral("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|"
                                    "보르담 세이브 백업 (*.VBK)|*.VBK|모든 파일 (*.*)|*.*");
    request.initialFolder = fromPath(e_.session.shown().folder);
    request.mustExist = true;
    const std::optional<QString> chosen = e_.dialogs.openFile(request);
    if (!chosen) {
        return;
    }
    const std::filesystem::path other = toStd(*chosen);
    try {
        // Both files are read before the window exists, so a read error shows only the error box.
        const std::vector<std::uint8_t> first =
            ReadFileBytes(e_.session.shown().savePath, kGameFileCap);
        const std::vector<std::uint8_t> second = ReadFileBytes(other, kGameFileCap);
        const QString firstName = fromStd(e_.session.shown().fileName());
        // A copy of the same name (a numbered folder's) is told apart by its folder.
        const QString secondName = fromStd(other.filename().string()) == firstName
                                       ? fromPath(other)
                                       : fromStd(other.filename().string());
        // The window is created once; each later comparison replaces what it shows.
        if (compareWindow_ == nullptr) {
            compareWindow_ = new CompareWindow(&window_);
        }
        compareWindow_->showComparison(CompareSaves(first, second), firstName, secondName);
        compareWindow_->reveal();
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()));
    }
}

void SaveFilesController::exportCsv() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("세이브 내용을 CSV 파일로 내보냅니다");
    request.filter = QStringLiteral("CSV 파일 (*.csv)|*.csv|모든 파일 (*.*)|*.*");
    // Exports are kept in the program folder.
    request.initialFolder = fromPath(e_.session.programFolder());
    // The proposed name is the save's stem with .csv, so SV01D.E5S becomes SV01D.csv.
    request.fileName = fromStd(e_.session.shown().savePath.stem().string() + ".csv");
    request.defaultSuffix = QStringLiteral("csv");
    request.askBeforeReplacing = true;
    const std::optional<QString> chosen = e_.dialogs.saveFile(request);
    if (!chosen) {
        return;
    }
    const std::filesystem::path target = toStd(*chosen);
    const QString name = fromStd(target.filename().string());
    // This is checked before anything is written: a target that is the save or the common file it
    // reads is refused with a warning.
    if (ExportWouldReplaceItsSource(e_.session.shown().savePath, target)) {
        e_.dialogs.message(
            Dialogs::Kind::Warning,
            name + QStringLiteral(" 은(는) 내보낼 세이브 파일이나 보물도감 파일입니다") +
                QStringLiteral("\n\r내보내지 않았습니다"),
            Dialogs::Buttons::Ok);
        return;
    }
    try {
        WriteWholeFile(target, ExportSaveCsv(e_.session.shown().savePath));
        e_.dialogs.message(Dialogs::Kind::Information, name + QStringLiteral(" 로 저장되었습니다"),
                           Dialogs::Buttons::Ok);
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()));
    }
}

} // namespace velk::ui
