#pragma once
// The texts of the window's failure messages: the file named on the first line, the reason in
// Korean on the second, and after a failed Apply the word that no file changed.
#include "errors.h"

#include <QString>
#include <filesystem>

namespace velk::test {

inline QString OpenFailure(const std::filesystem::path& path, FileProblem problem) {
    return QString::fromStdString(FileOpenError(path, problem).what());
}

inline QString WriteFailure(const std::filesystem::path& path, FileProblem problem) {
    return QString::fromStdString(FileWriteError(path, problem).what());
}

// A failed Apply: the failure, then that neither file changed.
inline QString ApplyFailure(const QString& failure) {
    return failure + QStringLiteral("\n\r\n\r아무 파일도 바뀌지 않았습니다");
}

} // namespace velk::test
