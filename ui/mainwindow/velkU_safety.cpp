// Safety copies: the first Apply of a run that writes a save keeps the save and its common file,
// as they were, in the program folder's 자동백업 folder; a copy that cannot be made stops the
// command before anything is written.
#include "velkU.h"

#include "errors.h"
#include "safetycopy.h"
#include "textedge.h"

#include <QDateTime>

namespace velk::ui {

namespace {

Timestamp now() {
    const QDateTime at = QDateTime::currentDateTime();
    return {at.date().year(), at.date().month(),  at.date().day(),
            at.time().hour(), at.time().minute(), at.time().second()};
}

} // namespace

bool TForm1::keepSafetyCopiesBeforeApply() {
    if (shown_.empty() || safetyCopied_.contains(fromPath(shown_.savePath))) {
        return true;
    }
    std::vector<std::filesystem::path> files{shown_.savePath};
    if (commonFileIsTheShownFolders()) {
        files.push_back(shown_.commonFile);
    }
    if (!keepSafetyCopies(files)) {
        return false;
    }
    safetyCopied_.insert(fromPath(shown_.savePath));
    return true;
}

bool TForm1::keepSafetyCopies(const std::vector<std::filesystem::path>& files) {
    try {
        MakeSafetyCopies(programFolder_, files, now());
    } catch (const FileOpenError& e) {
        showError(QStringLiteral("자동백업 폴더에 안전 사본을 만들 수 없습니다\n\r%1\n\r\n\r"
                                 "아무것도 저장하지 않았습니다")
                      .arg(fromStd(e.what())));
        return false;
    }
    return true;
}

} // namespace velk::ui
